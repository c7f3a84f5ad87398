// What every skinned control keeps to follow the theme: the application whose theme it reads, found
// through the main window, and the theme number that it applied last. The check runs at every paint and
// costs one comparison unless the number changed.
#pragma once

namespace zelk {

class CZelkCPLApp;

class SkinFollower {
  public:
    // True once after each change of the theme number, which it records; false while no application
    // can be reached (no main window yet), so the control keeps its colours and asks again later.
    bool ThemeChanged();
    CZelkCPLApp* App() const { return m_pApp; }

  private:
    CZelkCPLApp* m_pApp = nullptr;
    int m_nSkinTheme = -1;
};

}  // namespace zelk

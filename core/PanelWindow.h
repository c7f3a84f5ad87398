// What core and the pages ask of the main window, which they never include: the main window
// implements this, and the start-up hands it to the application object.
#pragma once

namespace zelk {

class IPanelWindow {
  public:
    // Makes the layout current through the jack map page, as a choice in its list would; false when the
    // jack map page has no window.
    virtual bool SelectJackLayout(int layout) = 0;
    // Rebuilds the navigation tree, which selects the section's remembered device, and shows its pages.
    virtual void ShowRememberedDevice() = 0;
    // A jack or the speaker configuration was changed from within the panel: the tree follows a device
    // that now plays through headphones or speakers, and the pages shown read the driver again.
    virtual void JacksChanged() = 0;

    // Takes the active theme again: background, frame pictures and colours, then repaints the whole
    // window with every control in it.
    virtual void ReapplySkin() = 0;

    // Brings the window to the front for a question that concerns it, restored when it was minimised.
    virtual void BringToFront() = 0;

  protected:
    ~IPanelWindow() = default;
};

}  // namespace zelk

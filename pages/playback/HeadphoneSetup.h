// The headphone set-up page: the headphones with an "L" and an "R" mark, a short balance track between
// them whose marker shifts the balance of the two channels, a test of either side by clicking it, and
// "Test Speakers" for left then right. The configuration list is kept in step with the driver but never
// shown.
#pragma once

#include "core/App.h"
#include "pages/playback/SetupPage.h"
#include "res/UiIds.h"
#include "ui/drawing/BitmapEx.h"

namespace zelk {

class CHeadphoneSetup : public CSetupPage {
  public:
    static constexpr UINT kTemplate = IDD_HEADPHONE_SETUP;
    CHeadphoneSetup();

    BOOL OnSetActive() override;
    void DrawBalance(const CDC& dc);
    // The marker from the levels of the two channels.
    void PositionBalanceHandle() override;

    // What the page shows, for its tests.
    const RECT& Track() const { return m_track; }

  protected:
    bool OnInitDialog() override;

  private:
    void OnPaint();
    Answer OnLButtonDown(WPARAM, LPARAM point);
    Answer OnMouseMove(WPARAM, LPARAM point);
    Answer OnRButtonDown(WPARAM, LPARAM point);
    void OnSelchangeConfig();
    LRESULT OnControlChange(WPARAM endpoint, LPARAM block);

    // Tests the side whose zones hold the point.
    void TestSideAt(POINT point);

    CBitmapEx m_picture;
    POINT m_centre{};
    RECT m_track{};
    RECT m_leftBox{};
    RECT m_rightBox{};
    RECT m_leftZones[2]{};
    RECT m_rightZones[2]{};
    std::array<float, kChannelCount> m_levels{};
};

}  // namespace zelk

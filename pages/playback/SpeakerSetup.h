// The speaker set-up page: the speaker configuration list, the speakers drawn around the listener with
// their sizes, the balance circle whose marker shifts the channel levels, a click on a speaker for its
// pop-up, a right click to test it, and the buttons for the channel levels and the test of all speakers.
#pragma once

#include <array>
#include <bitset>

#include "core/App.h"
#include "pages/playback/SetupPage.h"
#include "res/UiIds.h"
#include "ui/drawing/BitmapEx.h"

namespace zelk {

class CSpeakerSetup : public CSetupPage {
  public:
    static constexpr UINT kTemplate = IDD_SPEAKER_SETUP;
    CSpeakerSetup();

    BOOL OnSetActive() override;
    void LayoutSpeakers();
    void DrawSpeakers(const CDC& dc);
    void DrawSpeakerLabel(const CDC& dc, int channel);
    // The marker from the channel levels, and the channel levels from the marker.
    void PositionBalanceHandle() override;
    void ApplyBalance();

    // What the page shows, for its tests.
    int SpeakerCount() const { return m_speakerCount; }
    const RECT& SpeakerRect(int channel) const { return m_speakerRects[static_cast<size_t>(channel)]; }
    const RECT& BalanceSquare() const { return m_circle; }
    // The speaker groups that have a place, and those of them drawn as there rather than as outlines.
    DWORD PresentGroups() const { return m_presentGroups; }
    DWORD PluggedGroups() const { return m_pluggedGroups; }

  protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

  private:
    void DropMarker() override;
    void OnPaint();
    Answer OnLButtonDown(WPARAM, LPARAM point);
    Answer OnMouseMove(WPARAM, LPARAM point);
    Answer OnRButtonDown(WPARAM, LPARAM point);
    void OnBalance();
    void OnSelchangeConfig();
    LRESULT OnDeviceEvent();
    LRESULT OnControlChange(WPARAM endpoint, LPARAM block);

    // Opens the pop-up of the speaker and applies what it returns.
    void EditSpeaker(int channel);
    // The channel whose speaker lies under the point, its label and pointer counted; -1 for none.
    int SpeakerAt(POINT point) const;
    int BalancedChannels() const;
    // The channels of the level dialog's rows: the speakers shown, then the others, in channel order.
    std::array<int, kChannelCount> LevelRows() const;
    double SecondsSinceStart() const;

    CVekbutton m_levels;
    std::array<CBitmapEx, 10> m_bitmaps;
    std::array<RECT, kChannelCount> m_speakerRects{};
    RECT m_circle{};
    POINT m_circleCentre{};
    std::array<double, kChannelCount> m_listenerDistance{};
    std::array<float, kChannelCount> m_balanceLevels{};
    std::bitset<kChannelCount> m_heldBack;  // the channels whose balance level the drag has not sent
    DWORD m_presentGroups = 0;
    int m_speakerCount = 2;
    LONGLONG m_frequency = 1;
    LONGLONG m_startCount = 0;
};

}  // namespace zelk

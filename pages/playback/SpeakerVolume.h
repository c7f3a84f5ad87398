// The channel level dialog of the speaker set-up page: a row for each speaker with its name, a low and
// a high mark and a slider for its level, a check box that moves every slider together, Defaults (every
// level to the middle) and OK. Each movement goes to the driver at once; Escape closes the dialog and
// leaves the levels as they are.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/App.h"
#include "core/Speakers.h"
#include "platform/Dialog.h"
#include "platform/Gdi.h"
#include "ui/controls/GlyphButton.h"
#include "ui/controls/SliderCtrl.h"
#include "ui/controls/TransparentStatic.h"

namespace zelk {

class SpeakerVolume : public CDialog {
  public:
    explicit SpeakerVolume(CWnd* parent);

    // The row's name: the channel's, or "Channel N:" past the eight channels.
    static std::wstring GetChannelName(int index);

    int m_nChannels = 2;  // rows, from the page's speaker count; at most the eight channels
    // The channel of each row: the page gives the speakers it shows first, so that a quadraphonic set
    // trims its rear pair rather than a centre and a subwoofer it does not have.
    std::array<int, kChannelCount> m_rowChannels = {FrontLeft, FrontRight, Center,   Subwoofer,
                                                    RearLeft,  RearRight,  SideLeft, SideRight};
    DWORD m_hDevice = 0;  // the endpoint whose levels are shown
    CZelkCPLApp* m_pApp = nullptr;

    int Rows() const;

  protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool PreTranslateMessage(MSG& message) override;

  private:
    Answer OnHScroll(WPARAM request, LPARAM slider);
    void OnDefaults();
    void OnClose();
    LRESULT OnEraseBkgnd(WPARAM dc, LPARAM);
    int MeasureTextHeight(int font) const;
    bool HasDevice() const { return m_pApp && m_hDevice != 0; }
    size_t ChannelOf(int row) const;

    struct Row {
        CTSliderCtrl slider;
        CTransparentStatic name;
        CTransparentStatic low;
        CTransparentStatic high;
    };

    CCheck m_sync;
    CButton m_defaults;
    CButton m_ok;
    std::array<std::unique_ptr<Row>, kChannelCount> m_rows;
    std::array<int, kChannelCount> m_positions{};
    std::array<float, kChannelCount> m_levels{};
    CFont m_smallFont;
    CFont m_largeFont;
};

}  // namespace zelk

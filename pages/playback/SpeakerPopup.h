// The pop-up of one speaker on the speaker set-up page: its size (the subwoofer: on or off and its
// crossover frequency) and a button that tests it. It closes itself once the pointer has left it, and
// every way of closing it keeps the choices made: the page applies Size and Cross whatever the result.
#pragma once

#include <string>

#include "platform/Controls.h"
#include "platform/Dialog.h"

namespace zelk {

inline constexpr int kLowestCrossover = 40;
inline constexpr int kHighestCrossover = 200;

class DlgSetSpeaker : public CDialog {
  public:
    explicit DlgSetSpeaker(CWnd* parent);

    // In: which speaker. Out: whether the user asked for a test.
    BOOL IsSub = FALSE;
    BOOL IsFront = FALSE;
    BOOL DoTest = FALSE;
    // In and out: the crossover in Hz and the size code (0 absent, 1 small, 2 large; subwoofer 0 off, 1 on).
    int Cross = kLowestCrossover;
    DWORD Size = 0;

  protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

  private:
    Answer OnTimer(WPARAM id, LPARAM);
    Answer OnSetCursor(WPARAM, LPARAM hit);
    Answer OnHScroll(WPARAM request, LPARAM slider);
    void OnSelchangeSize();
    void OnTestSpeaker();
    void OnDestroy();
    void FormatCrossover();

    CButton m_testButton;
    CSliderCtrl m_crossSlider;
    CComboBox m_sizeList;
    std::wstring m_crossText;
    std::wstring m_crossCaption;
};

}  // namespace zelk

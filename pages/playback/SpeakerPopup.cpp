/*
 * Edits one speaker's size and, for the subwoofer, its crossover, in a small dialog that opens
 * around the pointer. The caller fills in IsSub, IsFront, Size and Cross beforehand; the handlers
 * change Size and Cross directly, so there is nothing to collect at the end. A timer and the
 * cursor messages both watch for the pointer leaving and close the dialog with IDOK. The test
 * button closes it in the same way, and DoTest alone tells the two apart.
 */
#include "pages/playback/SpeakerPopup.h"

#include <commctrl.h>

#include "core/Localize.h"
#include "core/Speakers.h"
#include "pages/common/PageLayout.h"
#include "platform/Format.h"
#include "platform/Gdi.h"
#include "res/pages/speakers.h"

namespace zelk {

namespace {

constexpr UINT_PTR kLeaveTimer = 2;
// The dialog may stay open for about half a second after the pointer has left it.
constexpr UINT kLeaveCheckMs = 500;
// Page step and tick distance are both 10 Hz, so 16 steps lead from 40 to 200.
constexpr int kCrossoverPage = 10;
constexpr int kCrossoverTicks = 10;
// The dialog without its crossover ends this far below the test button.
constexpr int kBottomMargin = 10;

struct SizeChoice {
    const wchar_t* key;
    DWORD code;
};
// These codes overlap with the speaker sizes: 1 means enabled here but small for other speakers,
// so Size can be read only together with IsSub.
constexpr SizeChoice kSubwooferSizes[] = {{L"IDS_SPK_DISABLED", 0}, {L"IDS_SPK_ENABLED", 1}};
constexpr SizeChoice kAbsent = {L"IDS_SPK_DISABLED", SizeCode::Absent};
constexpr SizeChoice kSpeakerSizes[] = {{L"IDS_SPK_SMALL", SizeCode::Small},
                                        {L"IDS_SPK_LARGE", SizeCode::Large}};

}  // namespace

DlgSetSpeaker::DlgSetSpeaker(CWnd* parent) : CDialog(IDD_SET_SPEAKER, parent) {
    On(WM_TIMER, &DlgSetSpeaker::OnTimer);
    On(WM_SETCURSOR, &DlgSetSpeaker::OnSetCursor);
    On(WM_HSCROLL, &DlgSetSpeaker::OnHScroll);
    On(WM_DESTROY, &DlgSetSpeaker::OnDestroy);
    OnCommand(IDC_SPEAKER_SIZE, CBN_SELCHANGE, &DlgSetSpeaker::OnSelchangeSize);
    OnCommand(IDC_TEST_SPEAKER, BN_CLICKED, &DlgSetSpeaker::OnTestSpeaker);
}

void DlgSetSpeaker::DoDataExchange(CDataExchange& dx) {
    dx.Control(IDC_TEST_SPEAKER, m_testButton);
    dx.Control(IDC_CROSSOVER, m_crossSlider);
    dx.Control(IDC_SPEAKER_SIZE, m_sizeList);
    dx.Text(IDC_CROSSOVER_TEXT, m_crossText);
}

bool DlgSetSpeaker::OnInitDialog() {
    CDialog::OnInitDialog();
    ::SetWindowTextW(GetDlgItem(IDC_SPEAKER_SIZE_LABEL),
                     LocalizeCString(IsSub ? L"IDS_SPK_LFE_TXT" : L"IDS_SPK_SIZE_TXT").c_str());
    const auto add = [this](const SizeChoice& choice) {
        const int item = m_sizeList.AddString(LocalizeCString(choice.key));
        if (item >= 0) m_sizeList.SetItemData(item, choice.code);
    };
    if (IsSub) {
        for (const auto& choice : kSubwooferSizes)
            add(choice);
    } else {
        // Front speakers are not offered the absent choice; for the others it comes first.
        if (!IsFront) add(kAbsent);
        for (const auto& choice : kSpeakerSizes)
            add(choice);
    }
    // If no item carries the given Size, nothing is selected here and Size keeps its value until
    // the user picks an item.
    for (int item = 0; item < m_sizeList.GetCount(); ++item)
        if (m_sizeList.GetItemData(item) == Size) m_sizeList.SetCurSel(item);
    m_testButton.SetWindowText(LocalizeCString(L"IDS_TITLE_SPEAKERS"));

    m_crossCaption = LocalizeCString(L"IDS_BASS_CROSS_TXT");
    // The range is set before the position, because a slider limits its position to the range in
    // force: under the default of 0 to 100, a crossover of 150 would end up at 100.
    m_crossSlider.SetRange(kLowestCrossover, kHighestCrossover, false);
    m_crossSlider.SetPageSize(kCrossoverPage);
    m_crossSlider.SetTicFreq(kCrossoverTicks);
    m_crossSlider.SetPos(Cross);

    RECT window = GetWindowRect();
    if (!IsSub) {
        ::ShowWindow(GetDlgItem(IDC_CROSSOVER_TEXT), SW_HIDE);
        m_crossSlider.ShowWindow(SW_HIDE);
        const RECT button = m_testButton.GetWindowRect();
        // Both rectangles are in screen coordinates, so the button's bottom edge can be used
        // directly; the width stays as it was.
        window.bottom = button.bottom + kBottomMargin;
    }
    // Centred on the pointer, so that the pointer starts inside.
    POINT pointer{};
    GetCursorPos(&pointer);
    const int width = RectWidth(window), height = RectHeight(window);
    // A window of 200 by 100 with the pointer at (500, 400) gets its corner at (400, 350). This
    // comes before the timer starts, whose check closes the dialog if the pointer is outside.
    SetWindowPos(nullptr, pointer.x - width / 2, pointer.y - height / 2, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);

    FormatCrossover();
    UpdateData(false);
    SetTimer(kLeaveTimer, kLeaveCheckMs);
    return true;
}

void DlgSetSpeaker::FormatCrossover() {
    // Changes only the string; the caller has to follow with UpdateData(false) to show it.
    m_crossText = Format(L"%s (%dHz)", m_crossCaption.c_str(), Cross);
}

Answer DlgSetSpeaker::OnTimer(WPARAM id, LPARAM) {
    if (id == kLeaveTimer) {
        POINT pointer{};
        GetCursorPos(&pointer);
        const RECT window = GetWindowRect();
        // Needed besides OnSetCursor, because a pointer that has moved off to another window sends
        // no more cursor messages here.
        if (!PtInRect(&window, pointer)) EndDialog(IDOK);
    }
    return kNotHandled;
}

Answer DlgSetSpeaker::OnSetCursor(WPARAM, LPARAM hit) {
    // The low word is the hit-test code, so reaching the border or the caption closes the dialog
    // at once, without waiting for the timer.
    if (LOWORD(hit) != HTCLIENT) EndDialog(IDOK);
    return kNotHandled;
}

Answer DlgSetSpeaker::OnHScroll(WPARAM request, LPARAM slider) {
    // Reads back just the caption text, which FormatCrossover then replaces; Cross is not part of
    // the data exchange and changes only below.
    if (LOWORD(request) != SB_THUMBTRACK) UpdateData(true);
    const int position = SliderPosition(request, slider);
    // Scroll messages from another control leave the crossover alone.
    if (reinterpret_cast<HWND>(slider) == m_crossSlider.GetSafeHwnd()) Cross = position;
    FormatCrossover();
    UpdateData(false);
    return kNotHandled;
}

void DlgSetSpeaker::OnSelchangeSize() {
    UpdateData(true);
    // No selection leaves the size as it was.
    const int selection = m_sizeList.GetCurSel();
    if (selection == CB_ERR) return;
    Size = static_cast<DWORD>(m_sizeList.GetItemData(selection));
}

void DlgSetSpeaker::OnTestSpeaker() {
    // Nothing is played here; the flag is left for the caller to read after the dialog has closed.
    DoTest = TRUE;
    EndDialog(IDOK);
}

void DlgSetSpeaker::OnDestroy() {
    Default();
    KillTimer(kLeaveTimer);
}

}  // namespace zelk

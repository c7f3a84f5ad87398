/*
 * Shows a modal dialog with one level slider per channel and sends each movement to the driver at
 * once, so closing it neither applies nor undoes anything. The caller sets the application,
 * device, row count and row order before DoModal, because OnInitDialog builds the rows from them.
 * Sliders and positions are kept by row but levels by channel, and ChannelOf leads from one to the
 * other. Both OnHScroll and OnDefaults read the driver's levels, change those of the rows, and
 * write the whole set back.
 */
#include "pages/playback/SpeakerVolume.h"

#include <commctrl.h>

#include <algorithm>

#include "core/Localize.h"
#include "pages/common/PageLayout.h"
#include "platform/Format.h"
#include "res/Resource.h"
#include "res/pages/speakers.h"
#include "ui/drawing/Draw.h"
#include "ui/drawing/Layout.h"

namespace zelk {

namespace {

constexpr int kLowest = 0;
constexpr int kHighest = 50;
constexpr int kMiddle = (kHighest + kLowest) / 2;
constexpr float kMiddleLevel = 0.5f;
// Integer division makes this 6. It serves both as the spacing of the tick marks and as the
// slider's page step.
constexpr int kTicks = (kHighest - kLowest) / 8;

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kCheckHover = 0x30B3F8;
constexpr COLORREF kGlyphKey = 0;  // the glyphs stand on black
constexpr COLORREF kThumb = 0xEEB505;
constexpr COLORREF kPressedThumb = 0xFFC819;

// Rows, in dialog pixels.
constexpr int kDialogWidth = 380;
constexpr int kRowHeight = 30;
constexpr int kRowMiddle = 35;
constexpr int kNameLeft = 10;
constexpr int kSliderLeft = 130;
constexpr int kSliderRight = 330;
constexpr int kSliderTop = 25;
constexpr int kHighRight = 370;
constexpr int kLabelLeftOfSlider = 90;
constexpr int kLabelGap = 4;  // between the marks and the slider's focus mark
constexpr int kDefaultsLeft = 6;
constexpr int kButtonMargin = 10;
constexpr int kCheckGap = 16;
constexpr int kCheckSpare = 32;
constexpr int kCheckLines = 3;

// The fonts: small for the row labels, large for the check box. Sizes are in points.
constexpr int kSmallFont = 0;
constexpr int kLargeFont = 1;
constexpr int kSmallPoints = 80;
constexpr int kLargePoints = 90;
constexpr SIZE kMeasureBox = {50, 50};

constexpr const wchar_t* kChannelNames[kChannelCount] = {
    L"IDS_SPK_LEFT",  L"IDS_SPK_RIGHT",  L"IDS_SPK_CENTER", L"IDS_SPK_LFE",
    L"IDS_SPK_BLEFT", L"IDS_SPK_BRIGHT", L"IDS_SPK_SLEFT",  L"IDS_SPK_SRIGHT",
};

// Maps 0 to 50 onto 0 to 1, so position 25 is level 0.5, which is why kMiddle and kMiddleLevel
// must agree.
float LevelOf(int position) {
    return position > 0 ? static_cast<float>(position) / kHighest : 0.0f;
}

CFont FontOf(const wchar_t* face, int points) {
    LOGFONTW font{};
    font.lfHeight = points;
    font.lfCharSet = DEFAULT_CHARSET;
    // Cuts a long face name to the field's size, with room for the closing null.
    lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
    return CFont::FromPoints(font);
}

}  // namespace

SpeakerVolume::SpeakerVolume(CWnd* parent) : CDialog(IDD_SPEAKER_VOLUME, parent) {
    On(WM_HSCROLL, &SpeakerVolume::OnHScroll);
    On(WM_CLOSE, &SpeakerVolume::OnClose);
    On(WM_ERASEBKGND, &SpeakerVolume::OnEraseBkgnd);
    // Reporting the whole surface as a caption lets the user move the dialog by dragging any bare
    // part of it.
    On(WM_NCHITTEST, [](WPARAM, LPARAM) -> Answer { return HTCAPTION; });
    OnCommand(IDC_LEVELS_DEFAULTS, BN_CLICKED, &SpeakerVolume::OnDefaults);
}

std::wstring SpeakerVolume::GetChannelName(int index) {
    if (index >= 0 && index < kChannelCount) return LocalizeCString(kChannelNames[index]);
    // A channel beyond the table gets a number counted from 1, so index 8 reads as 9.
    return Format(L"%s %d:", LocalizeCString(L"IDS_SPEAKER_CHAN").c_str(), index + 1);
}

int SpeakerVolume::Rows() const {
    return std::clamp(m_nChannels, 0, kChannelCount);
}

// The clamp keeps a bad channel number from indexing outside the levels. The row itself is not
// checked and must lie within m_rowChannels.
size_t SpeakerVolume::ChannelOf(int row) const {
    return static_cast<size_t>(std::clamp(m_rowChannels[static_cast<size_t>(row)], 0, kChannelCount - 1));
}

void SpeakerVolume::DoDataExchange(CDataExchange& dx) {
    dx.Control(IDC_LEVELS_SYNC, m_sync);
    dx.Control(IDC_LEVELS_DEFAULTS, m_defaults);
    dx.Control(IDOK, m_ok);
}

bool SpeakerVolume::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(LocalizeCString(L"IDS_SPEAKER_VOLUME"));
    m_ok.SetWindowText(LocalizeCString(L"IDOK"));
    m_defaults.SetWindowText(LocalizeCString(L"IDS_RESET"));
    m_sync.SetWindowText(LocalizeCString(L"IDS_SPK_SYNC"));

    m_sync.m_checkedGlyph.LoadBitmap(IDB_CHECK_ON);
    m_sync.m_uncheckedGlyph.LoadBitmap(IDB_CHECK_OFF);
    m_sync.SetTextColor(kWhite, kCheckHover);
    m_sync.m_transparentGlyph = TRUE;
    m_sync.m_glyphColor = kGlyphKey;

    if (HasDevice()) m_pApp->GetChannelLevels(m_hDevice, m_levels);
    // Both fonts must exist before the measuring below, which selects them into a device context.
    m_smallFont = FontOf(L"MS Sans Serif", kSmallPoints);
    m_largeFont = FontOf(L"Arial", kLargePoints);
    const int h = MeasureTextHeight(kSmallFont);
    const int H = MeasureTextHeight(kLargeFont);

    const int rows = Rows();
    const std::wstring low = LocalizeCString(L"IDS_SPEAKER_LOW");
    const std::wstring high = LocalizeCString(L"IDS_SPEAKER_HIGH");
    for (int i = 0; i < rows; ++i) {
        auto row = std::make_unique<Row>();
        const int y = kRowHeight * i;
        // Subtracting half the text height centres the line on the row's middle. For row 2 and a
        // text 13 high, the label starts at 60 + 35 - 6 = 89.
        const int labelTop = y + kRowMiddle - h / 2, labelBottom = y + kRowMiddle + kRowHeight - h / 2;
        const auto label = [&](CTransparentStatic& control, const std::wstring& text, DWORD align, int left,
                               int right) {
            control.Create(text, WS_CHILD | WS_VISIBLE | align, {left, labelTop, right, labelBottom}, this);
            control.SetTextColor(kWhite);
            control.SetFont(m_smallFont);
        };
        label(row->name, GetChannelName(static_cast<int>(ChannelOf(i))), SS_LEFT, kNameLeft,
              kLabelLeftOfSlider);
        label(row->low, low, SS_RIGHT, kLabelLeftOfSlider, kSliderLeft - kLabelGap);
        label(row->high, high, SS_LEFT, kSliderRight + kLabelGap, kHighRight);

        CTSliderCtrl& slider = row->slider;
        slider.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | TBS_HORZ | TBS_AUTOTICKS,
                      {kSliderLeft, y + kSliderTop, kSliderRight, y + kSliderTop + kRowHeight}, this,
                      IDC_LEVEL_SLIDER_FIRST + static_cast<UINT>(i));
        slider.SetRange(kLowest, kHighest);
        slider.m_drawMode = SliderMode::TickLines;
        slider.m_thumbColor = kThumb;
        slider.m_pressedThumbColor = kPressedThumb;
        slider.m_alpha = kOpaqueAlpha;
        const auto at = static_cast<size_t>(i);
        // Drops the fraction, so a level of 0.33 becomes position 16. The position is remembered
        // because OnHScroll needs the old one to work out how far a slider moved.
        m_positions[at] = static_cast<int>(kHighest * m_levels[ChannelOf(i)]);
        slider.SetPageSize(kTicks);
        slider.SetTicFreq(kTicks);
        slider.SetPos(m_positions[at]);
        m_rows[at] = std::move(row);
    }

    const RECT defaults = m_defaults.GetRectInParent(), ok = m_ok.GetRectInParent();
    // Leaves the sliders clear of the buttons: with 6 rows the last slider ends at 205 and the
    // buttons start at 210.
    const int buttonsTop = (rows + 1) * kRowHeight;
    SetWindowPos(nullptr, 0, 0, kDialogWidth, RectHeight(defaults) + (rows + 2) * kRowHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const int width = RectWidth(GetWindowRect());
    // Sized now, it centres itself over the window that opened it.
    CentreOverOwner(GetSafeHwnd());
    m_defaults.SetWindowPos(nullptr, kDefaultsLeft, buttonsTop, 0, 0,
                            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_ok.SetWindowPos(nullptr, width - RectWidth(ok) - kButtonMargin, buttonsTop, 0, 0,
                      SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The check box fills the space between the two buttons. With buttons 75 wide and a dialog of
    // 380 it runs from 91 to 289, and the OK button starts at 295.
    m_sync.SetWindowPos(nullptr, RectWidth(defaults) + kCheckGap, buttonsTop,
                        width - RectWidth(ok) - RectWidth(defaults) - kCheckSpare, kCheckLines * H,
                        SWP_NOZORDER | SWP_NOACTIVATE);
    m_sync.SetFont(m_largeFont);
    return true;
}

int SpeakerVolume::MeasureTextHeight(int font) const {
    const CClientDC dc(GetSafeHwnd());
    const auto selected = dc.Select(font == kLargeFont ? m_largeFont : m_smallFont);
    RECT box = {0, 0, kMeasureBox.cx, kMeasureBox.cy};
    // DT_CALCRECT measures without drawing, and the result is the text's height. The sample has a
    // capital and a descender, so it covers the full line.
    return dc.DrawText(L"Wg", box, DT_CALCRECT);
}

bool SpeakerVolume::PreTranslateMessage(MSG& message) {
    // Escape closes the dialog; the Defaults button, which has the cancel command's id, stays a button.
    if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
        EndDialog(IDCANCEL);
        return true;
    }
    return CDialog::PreTranslateMessage(message);
}

Answer SpeakerVolume::OnHScroll(WPARAM request, LPARAM control) {
    const int rows = Rows();
    int row = -1;
    for (int i = 0; i < rows; ++i)
        if (m_rows[static_cast<size_t>(i)]->slider.GetSafeHwnd() == reinterpret_cast<HWND>(control)) row = i;
    // Scroll messages from anything but the rows' sliders are left alone.
    if (row < 0) return kNotHandled;

    // Read afresh because the whole set is written back below; channels without a row would
    // otherwise return to the levels they had when the dialog opened.
    if (HasDevice()) m_pApp->GetChannelLevels(m_hDevice, m_levels);
    const auto r = static_cast<size_t>(row);
    const int position = SliderPosition(request, control);
    if (!m_sync.m_checked) {
        m_levels[ChannelOf(row)] = LevelOf(position);
        m_positions[r] = position;
    } else {
        // Synchronised sliders move by the same distance and do not jump to the same position:
        // with rows at 20 and 30, moving the first to 25 takes the second to 35.
        const int delta = position - m_positions[r];
        for (int i = 0; i < rows; ++i) {
            const auto at = static_cast<size_t>(i);
            float& level = m_levels[ChannelOf(i)];
            // A row that reaches an end stops there and loses its distance to the others. With
            // rows at 40 and 48, moving the first to 45 stops the second at 50, and moving it back
            // to 40 brings the second to 45.
            m_positions[at] = std::clamp(m_positions[at] + delta, kLowest, kHighest);
            level = LevelOf(m_positions[at]);
            // The moved slider is skipped, as it already stands where the user put it.
            if (i != row) m_rows[at]->slider.SetPos(static_cast<int>(kHighest * level));
        }
    }
    if (HasDevice()) m_pApp->SetChannelLevels(m_hDevice, m_levels);
    return kNotHandled;
}

void SpeakerVolume::OnDefaults() {
    if (HasDevice()) m_pApp->GetChannelLevels(m_hDevice, m_levels);
    for (int i = 0; i < Rows(); ++i) {
        const auto at = static_cast<size_t>(i);
        // The remembered position changes with the slider, so the next synchronised move is
        // measured from the middle.
        m_positions[at] = kMiddle;
        m_levels[ChannelOf(i)] = kMiddleLevel;
        m_rows[at]->slider.SetPos(kMiddle);
    }
    if (HasDevice()) m_pApp->SetChannelLevels(m_hDevice, m_levels);
}

void SpeakerVolume::OnClose() {
    EndDialog(IDCANCEL);
}

LRESULT SpeakerVolume::OnEraseBkgnd(WPARAM dc, LPARAM) {
    const CDC target(reinterpret_cast<HDC>(dc));
    // The black ground suits the white labels and equals the glyphs' key colour. Returning TRUE
    // tells Windows that the background needs no further erasing.
    FillRectRGB(&target, GetClientRect(), 0, 0, 0);
    return TRUE;
}

}  // namespace zelk

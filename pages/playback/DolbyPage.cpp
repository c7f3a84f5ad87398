// What the three surround pages share: their controls, the reading and sending of the Pro Logic IIx
// and Natural Bass values, the enabling rules and the tooltips.
#include <array>

#include "core/Localize.h"
#include "core/Log.h"
#include "pages/common/PageLayout.h"
#include "pages/playback/DolbyPages.h"
#include "res/Resource.h"
#include "res/pages/dolby.h"
#include "ui/drawing/BitmapEx.h"

namespace zelk {

namespace {

constexpr int kTipWidth = 250;

// The dimension list shows the driver's 0 to 6 as -3 to +3.
constexpr const wchar_t* kDimensionItems[] = {L"-3", L"-2", L"-1", L"0", L"+1", L"+2", L"+3"};
constexpr const wchar_t* kWidthItems[] = {L"0", L"1", L"2", L"3", L"4", L"5", L"6", L"7"};
// Boost item k shows the number k + 1.
constexpr const wchar_t* kBoostItems[] = {L"1", L"2", L"3", L"4", L"5", L"6", L"7"};

// These positions must match the order in which OnInitDialog adds the two mode strings.
constexpr int kMusicItem = 0;
constexpr int kMovieItem = 1;

// The logo of each surround level; the others show none.
struct LevelLogo {
    DolbyLevel level;
    UINT bitmap;
};
constexpr LevelLogo kLogos[] = {
    {DolbyLevel::MasterStudio, IDB_DOLBY_MASTER_STUDIO},
    {DolbyLevel::HomeTheater, IDB_DOLBY_HOME_THEATER},
    {DolbyLevel::SoundRoom, IDB_DOLBY_SOUND_ROOM},
    {DolbyLevel::HomeTheater2, IDB_DOLBY_HOME_THEATER_2},
};

constexpr LocalizedText kSharedTexts[] = {
    {IDC_DOLBY_PLIIX_ENABLE, L"IDS_DOLBY_PROLOGIC_ENABLE"},
    {IDC_DOLBY_PLIIX_MODE_TXT, L"IDS_DOLBY_PROLOGIC_MODE_TXT"},
    {IDC_DOLBY_PLIIX_DIMENSION_TXT, L"IDS_DOLBY_PROLOGIC_DIM_TXT"},
    {IDC_DOLBY_PLIIX_WIDTH_TXT, L"IDS_DOLBY_PROLOGIC_WIDTH_TXT"},
    {IDC_DOLBY_PLIIX_PANORAMA, L"IDS_DOLBY_PROLOGIC_PAN"},
    {IDC_DOLBY_BASS_ENABLE, L"IDS_DOLBY_BASS_ENABLE"},
};

// Stores each item's index as its data, which SelectedData later returns as the driver's value:
// "-3" carries 0 and "+3" carries 6. SelectIndex goes by position instead, so the two agree only
// while a list keeps its items in the order they were added. The reset keeps a second filling from
// doubling the items.
void FillList(const CComboBox& list, std::span<const wchar_t* const> items) {
    list.ResetContent();
    for (size_t i = 0; i < items.size(); ++i) {
        const int index = list.AddString(items[i]);
        if (index >= 0) list.SetItemData(index, i);
    }
}

// The lists hold the driver's whole ranges, which the application checks its values against.
static_assert(std::size(kDimensionItems) == PLIIxSettings::kLastDimension + 1);
static_assert(std::size(kWidthItems) == PLIIxSettings::kLastWidth + 1);
static_assert(std::size(kBoostItems) == kNaturalBassSteps);

// Selects the item of the index; none without one.
void SelectIndex(const CComboBox& list, std::optional<int> index) {
    // An index of -1 clears the selection, which SelectedData then reports as no value.
    list.SetCurSel(index.value_or(-1));
}

}  // namespace

CDolbyPage::CDolbyPage(UINT templateId, TemplateIds ids) : CVekdialog(templateId), m_ids(ids) {
    On(WM_PAINT, &CDolbyPage::OnPaint);
    // The enable box and the mode list share a handler because both decide which other controls
    // are enabled; dimension, width and panorama change values only.
    OnCommand(IDC_DOLBY_PLIIX_ENABLE, BN_CLICKED, &CDolbyPage::OnPLIIxEnable);
    OnCommand(IDC_DOLBY_PLIIX_MODE, CBN_SELCHANGE, &CDolbyPage::OnPLIIxEnable);
    OnCommand(IDC_DOLBY_PLIIX_DIMENSION, CBN_SELCHANGE, &CDolbyPage::OnPLIIxOption);
    OnCommand(IDC_DOLBY_PLIIX_WIDTH, CBN_SELCHANGE, &CDolbyPage::OnPLIIxOption);
    OnCommand(IDC_DOLBY_PLIIX_PANORAMA, BN_CLICKED, &CDolbyPage::OnPLIIxOption);
    OnCommand(IDC_DOLBY_BASS_ENABLE, BN_CLICKED, &CDolbyPage::OnNaturalBass);
    OnCommand(IDC_DOLBY_BASS_BOOST, CBN_SELCHANGE, &CDolbyPage::OnNaturalBass);
}

void CDolbyPage::DoDataExchange(CDataExchange& dx) {
    // The frame and the boost label have their own ids on each page, so they come from m_ids; the
    // other ids are the same on all three.
    dx.Control(m_ids.frame, m_frame);
    dx.Control(IDC_DOLBY_PLIIX_ENABLE, m_pliixEnable);
    dx.Control(IDC_DOLBY_PLIIX_MODE, m_mode);
    dx.Control(IDC_DOLBY_PLIIX_MODE_TXT, m_modeLabel);
    dx.Control(IDC_DOLBY_PLIIX_DIMENSION, m_dimension);
    dx.Control(IDC_DOLBY_PLIIX_DIMENSION_TXT, m_dimensionLabel);
    dx.Control(IDC_DOLBY_PLIIX_WIDTH, m_width);
    dx.Control(IDC_DOLBY_PLIIX_WIDTH_TXT, m_widthLabel);
    dx.Control(IDC_DOLBY_PLIIX_PANORAMA, m_panorama);
    dx.Control(IDC_DOLBY_BASS_ENABLE, m_bassEnable);
    dx.Control(IDC_DOLBY_BASS_BOOST, m_boost);
    dx.Control(m_ids.boostLabel, m_boostLabel);
    dx.Control(IDC_DOLBY_LOGO, m_logo);
}

bool CDolbyPage::OnInitDialog() {
    CVekdialog::OnInitDialog();
    FitPageFrame(*this, m_frame);
    SetLocalizedTexts(*this, kSharedTexts);
    m_boostLabel.SetWindowText(LocalizeCString(L"IDS_DOLBY_BASS_BOOST_TXT"));

    // The mode list keeps its two items for the life of the page.
    if (m_mode.GetCount() == 0) {
        m_mode.AddString(LocalizeCString(L"IDS_DOLBY_PROLOGIC_MUSIC"));
        m_mode.AddString(LocalizeCString(L"IDS_DOLBY_PROLOGIC_MOVIE"));
    }
    FillList(m_dimension, kDimensionItems);
    FillList(m_width, kWidthItems);
    FillList(m_boost, kBoostItems);

    // The logo is a picture, not a button: without one for the level nothing shows.
    m_logo.DrawTransparent(true);
    m_logo.DrawBorder(false);
    m_logo.SetTrackPointer(false);
    // The control is resized only after a bitmap was set, so a level without a logo leaves its
    // size alone.
    for (const auto& logo : kLogos)
        if (IsLevel(logo.level) && m_logo.SetBitmaps(logo.bitmap, kMagenta)) m_logo.SizeToContent();

    m_tooltips.Create(this);
    m_tooltips.SetMaxWidth(kTipWidth);
    return true;
}

// A tooltip control needs the mouse messages meant for other windows, so each message is relayed
// before the base class can consume it.
bool CDolbyPage::PreTranslateMessage(MSG& message) {
    m_tooltips.RelayMessage(message);
    return CVekdialog::PreTranslateMessage(message);
}

// Without an application no level matches, so whatever depends on a level stays off.
bool CDolbyPage::IsLevel(DolbyLevel level) const {
    return m_pApp && m_pApp->m_config.Config_Dolby == static_cast<int>(level);
}

// Loads the controls from the driver and sends nothing back. The derived page reads its own switch
// in GetPageSettings, between the Pro Logic IIx and the Natural Bass values.
void CDolbyPage::GetDolbySettings() {
    // Without the values the defaults stand: Pro Logic IIx off, Music, dimension "0", centre width 4.
    PLIIxSettings read;
    if (m_pApp)
        if (const auto settings = m_pApp->GetPLIIxSettings(Endpoint())) read = *settings;
    // Any mode other than Music or Movie counts as off: the box is cleared and the list falls back
    // to Music.
    const bool on = read.mode == static_cast<DWORD>(PLIIxMode::Music) ||
                    read.mode == static_cast<DWORD>(PLIIxMode::Movie);
    m_pliixEnable.m_checked = on ? TRUE : FALSE;
    m_panorama.m_checked = read.panorama ? TRUE : FALSE;
    m_mode.SetCurSel(read.mode == static_cast<DWORD>(PLIIxMode::Movie) ? kMovieItem : kMusicItem);
    SelectIndex(m_dimension, read.dimension);
    SelectIndex(m_width, read.width);
    m_pliixEnable.Invalidate();
    m_panorama.Invalidate();

    GetPageSettings();

    int enable = 0;
    std::optional<int> boost = 0;
    if (m_pApp) m_pApp->GetNaturalBassStep(Endpoint(), enable, boost);
    m_bassEnable.m_checked = enable ? TRUE : FALSE;
    // Step 0 selects the item "1"; an empty step selects nothing, and OnNaturalBass then asks the
    // driver for its current one.
    SelectIndex(m_boost, boost);
    m_bassEnable.Invalidate();
}

// Sends the mode first and the values after it, and stops if the mode is refused. With no
// application or no Dolby support there is nothing to send, which counts as success. An absent
// dimension or width is passed on as absent, and only the log turns it into -1.
BOOL CDolbyPage::SetPLIIxSettings(int enable, int modeItem, std::optional<int> dimension,
                                  std::optional<int> width, int panorama) {
    if (!m_pApp || !m_pApp->HasDolby()) return TRUE;
    // The enable flag wins over the list: 0 gives Off whatever is selected. When enabled, item 0
    // gives Music and any other value gives Movie.
    const PLIIxMode mode = !enable                  ? PLIIxMode::Off
                           : modeItem == kMusicItem ? PLIIxMode::Music
                                                    : PLIIxMode::Movie;
    const DWORD handle = Endpoint();
    if (const HRESULT hr = m_pApp->SetPLIIxMode(handle, mode); FAILED(hr)) {
        DebugLog(L" DPLIIxSetPLIIxMode failed! hr =  %d\n", hr);
        return FALSE;
    }
    const HRESULT hr = m_pApp->SetPLIIxValues(handle, panorama != 0, dimension, width);
    DebugLog(L" Set - PLIIxMode = %d, PLIIxDimension = %d, PLIIxCenterWidth = %d\n", static_cast<int>(mode),
             dimension.value_or(-1), width.value_or(-1));
    return SUCCEEDED(hr);
}

void CDolbyPage::SetVirtualizer(int on) {
    if (m_pApp) m_pApp->SetVirtualizer(Endpoint(), on != 0);
}

void CDolbyPage::ReadVirtualizer(CVekcheck& check) const {
    // The conditional applies to the whole && expression, so the box is also cleared when there is
    // no application.
    check.m_checked = m_pApp && m_pApp->GetVirtualizerEnable(Endpoint()) ? TRUE : FALSE;
    check.Invalidate();
}

// The repaint matters as much as the sending: OnPaint calls EnablePageControls, where the
// headphone page enables its room list according to this switch.
void CDolbyPage::SwitchVirtualizer(const CVekcheck& check) {
    UpdateData(true);
    SetVirtualizer(check.m_checked);
    Invalidate();
}

std::optional<int> CDolbyPage::SelectedData(const CComboBox& list) {
    const int selected = list.GetCurSel();
    if (selected == CB_ERR) return std::nullopt;
    return static_cast<int>(list.GetItemData(selected));
}

// Each change sends the mode and all three option values together, so the driver receives the
// state of the page as a whole and not just the control that changed.
void CDolbyPage::SendPLIIxFromControls() {
    UpdateData(true);
    SetPLIIxSettings(m_pliixEnable.m_checked, m_mode.GetCurSel(), SelectedData(m_dimension),
                     SelectedData(m_width), m_panorama.m_checked);
}

void CDolbyPage::OnPLIIxEnable() {
    SendPLIIxFromControls();
    // OnPaint holds the enabling rules, so a repaint is what applies the new box state or mode to
    // the other controls.
    Invalidate();
}

void CDolbyPage::OnPLIIxOption() {
    SendPLIIxFromControls();
}

void CDolbyPage::OnNaturalBass() {
    UpdateData(true);
    if (!m_pApp) return;
    const DWORD handle = Endpoint();
    auto boost = SelectedData(m_boost);
    if (!boost) {
        // Without a chosen step the driver keeps its own.
        int enable = 0, current = 0;
        // If this read fails too, no step is known and nothing is sent. The enable value read here
        // is ignored, since the box decides that.
        if (!m_pApp->GetNaturalBassSettings(handle, enable, current)) return;
        boost = current;
    }
    m_pApp->SetNaturalBassSettings(handle, m_bassEnable.m_checked, *boost);
    Invalidate();
}

// Applies the enabling rules on every paint, so a handler only has to update the control state and
// call Invalidate.
void CDolbyPage::OnPaint() {
    // Nothing is drawn with it, but constructing it validates the update region; without that
    // Windows would keep sending WM_PAINT.
    const CPaintDC dc(*this);
    const bool pliix = m_pliixEnable.m_checked != FALSE;
    // With the box checked and Movie selected, the mode list stays enabled while dimension, width
    // and panorama are disabled.
    const bool music = pliix && m_mode.GetCurSel() == kMusicItem;
    m_mode.EnableWindow(pliix);
    m_modeLabel.EnableWindow(pliix);
    for (const CWnd* control :
         std::array<const CWnd*, 5>{&m_dimension, &m_dimensionLabel, &m_width, &m_widthLabel, &m_panorama})
        control->EnableWindow(music);
    EnablePageControls();
    // This is the only level at which a page shows the bass controls.
    if (IsLevel(DolbyLevel::HomeTheater2)) {
        const bool bass = m_bassEnable.m_checked != FALSE;
        m_boost.EnableWindow(bass);
        m_boostLabel.EnableWindow(bass);
    }
}

// Adds no tip when the text is empty or still contains its key, which is how a text without a
// translation is recognised. A false shown only skips the adding; an earlier tip stays until
// RemoveToolTip takes it away.
void CDolbyPage::AddToolTip(UINT id, const wchar_t* key, bool shown) {
    const std::wstring text = LocalizeCString(key);
    if (text.empty() || text.find(key) != std::wstring::npos || !shown) return;
    m_tooltips.AddControlTip(GetDlgItem(id), text);
}

void CDolbyPage::RemoveToolTip(UINT id) {
    m_tooltips.RemoveControlTips(GetDlgItem(id));
}

std::wstring CDolbyPage::ToolTipOf(UINT id) const {
    return m_tooltips.ControlTip(GetDlgItem(id));
}

}  // namespace zelk

#include "pages/prefs/PrefCustom.h"

#include <commdlg.h>

#include <algorithm>
#include <array>

#include "core/Localize.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "pages/common/PageLayout.h"
#include "platform/File.h"
#include "platform/Format.h"
#include "platform/Gdi.h"
#include "res/pages/theme.h"
#include "ui/drawing/Layout.h"

namespace zelk {

namespace {

constexpr int kFlowStartX = 10;
constexpr int kFlowStartY = 20;
constexpr int kFlowGap = 10;
constexpr int kFlowLimit = 425;
constexpr int kMinOpacity = 50;
constexpr int kMaxOpacity = 100;
constexpr int kOpacityStep = 10;
constexpr int kListedThemes = 5;  // the list's items that a theme number can select
// A list of one theme offers no choice, and its group is not shown.
constexpr int kThemesToChoose = 2;
// The longest path that the wide file functions take.
constexpr size_t kLongestPath = 32768;

// Config_ThemeOptions bits that offer each theme.
namespace ThemeOption {
inline constexpr int Blue = 0x1;
inline constexpr int Graphite = 0x2;
inline constexpr int Silver = 0x4;
inline constexpr int Custom = 0x8;
}  // namespace ThemeOption

struct ThemeChoice {
    int option;
    const wchar_t* text;
    int theme;
};
constexpr ThemeChoice kThemeChoices[] = {
    {ThemeOption::Blue, L"IDS_THEME_0", Theme::Blue},
    {ThemeOption::Graphite, L"IDS_THEME_1", Theme::Graphite},
    {ThemeOption::Silver, L"IDS_THEME_2", Theme::Silver},
    {ThemeOption::Custom, L"IDS_CUSTOM", Theme::User},
};

constexpr LocalizedText kTexts[] = {
    {IDC_THEME_BOX, L"IDS_THEME_BOX"},
    {IDC_THEME_TXT, L"IDS_THEME_TXT"},
    {IDC_CUSTOM_THEME_BOX, L"IDS_CUSTOM_THEME_BOX"},
    {IDC_BACKGROUND_BOX, L"IDS_BACKGROUND_BOX"},
    {IDC_BACKGROUND_BROWSE, L"IDS_BROWSE"},
    {IDC_GRAPHICS_BOX, L"IDS_CUSTOM_GRAPHICS_BOX"},
    {IDC_GRAPHICS_DARK, L"IDS_CUSTOM_GRAPHICS_DARK"},
    {IDC_GRAPHICS_LIGHT, L"IDS_CUSTOM_GRAPHICS_LIGHT"},
    {IDC_TEXT_COLOUR_TXT, L"IDS_CUSTOM_TXT_COLOR"},
    {IDC_SLIDER_COLOUR_TXT, L"IDS_CUSTOM_SLD_COLOR"},
    {IDC_OPACITY_BOX, L"IDS_OPACITY_BOX"},
};

constexpr UINT kThemeGroup[] = {IDC_THEME_BOX, IDC_THEME_LIST, IDC_THEME_TXT};
constexpr UINT kCustomGroup[] = {IDC_CUSTOM_THEME_BOX,  IDC_BACKGROUND_BOX,   IDC_BACKGROUND_PATH,
                                 IDC_BACKGROUND_BROWSE, IDC_GRAPHICS_BOX,     IDC_GRAPHICS_DARK,
                                 IDC_GRAPHICS_LIGHT,    IDC_TEXT_COLOUR,      IDC_TEXT_COLOUR_TXT,
                                 IDC_SLIDER_COLOUR,     IDC_SLIDER_COLOUR_TXT};
constexpr UINT kOpacityGroup[] = {IDC_OPACITY_BOX, IDC_OPACITY_SLIDER, IDC_OPACITY_TXT};
// What only the custom theme lets the user change.
constexpr UINT kCustomControls[] = {IDC_BACKGROUND_PATH, IDC_BACKGROUND_BROWSE, IDC_GRAPHICS_DARK,
                                    IDC_GRAPHICS_LIGHT,  IDC_TEXT_COLOUR,       IDC_TEXT_COLOUR_TXT,
                                    IDC_SLIDER_COLOUR,   IDC_SLIDER_COLOUR_TXT};

// Whether the text names a picture that the window can show: an existing file, not a folder, that
// loads as an image, read from where the window reads it.
bool NamesPicture(const std::wstring& text) {
    const DWORD attributes = GetFileAttributesW(MakeCleanPath(text).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    return static_cast<bool>(LoadBitmapFile(text));
}

// A group that is shown takes its place below the one before; a hidden one leaves no gap.
void FlowIfShown(HWND dialog, std::span<const UINT> ids, int& x, int& y) {
    if (::GetWindowLongPtrW(::GetDlgItem(dialog, static_cast<int>(ids[0])), GWL_STYLE) & WS_VISIBLE)
        FlowControlGroup(dialog, ids, kFlowGap, kFlowLimit, x, y);
}

}  // namespace

CPrefCustom::CPrefCustom() : CVekdialog(kTemplate) {
    On(WM_PAINT, &CPrefCustom::OnPaint);
    On(WM_HSCROLL, &CPrefCustom::OnHScroll);
    On(kColourPicked, &CPrefCustom::OnColourChange);
    OnCommand(IDC_THEME_LIST, CBN_SELCHANGE, &CPrefCustom::OnSelchangeTheme);
    OnCommand(IDC_BACKGROUND_BROWSE, BN_CLICKED, &CPrefCustom::OnBrowse);
    OnCommand(IDC_BACKGROUND_PATH, EN_CHANGE, &CPrefCustom::OnChangeBackground);
    OnCommand(IDC_BACKGROUND_PATH, EN_KILLFOCUS, &CPrefCustom::ShowBackgroundInUse);
    OnCommand(IDC_GRAPHICS_DARK, BN_CLICKED, &CPrefCustom::OnDark);
    OnCommand(IDC_GRAPHICS_LIGHT, BN_CLICKED, &CPrefCustom::OnLight);
}

void CPrefCustom::DoDataExchange(CDataExchange& dx) {
    dx.Control(IDC_CUSTOM_FRAME, m_frame);
    dx.Control(IDC_THEME_BOX, m_themeBox);
    dx.Control(IDC_THEME_LIST, m_themeList);
    dx.Control(IDC_THEME_TXT, m_themeText);
    dx.Control(IDC_CUSTOM_THEME_BOX, m_customBox);
    dx.Control(IDC_BACKGROUND_BOX, m_backgroundBox);
    dx.Control(IDC_BACKGROUND_PATH, m_backgroundPath);
    dx.Control(IDC_BACKGROUND_BROWSE, m_browse);
    dx.Control(IDC_GRAPHICS_BOX, m_graphicsBox);
    dx.Control(IDC_GRAPHICS_DARK, m_dark);
    dx.Control(IDC_GRAPHICS_LIGHT, m_light);
    dx.Control(IDC_TEXT_COLOUR_TXT, m_textColourText);
    dx.Control(IDC_SLIDER_COLOUR_TXT, m_sliderColourText);
    dx.Control(IDC_OPACITY_BOX, m_opacityBox);
    dx.Control(IDC_OPACITY_SLIDER, m_opacity);
    dx.Control(IDC_OPACITY_TXT, m_opacityText);
    if (!m_pApp) return;
    auto& theme = m_pApp->m_theme;
    ExchangeColour(dx, IDC_TEXT_COLOUR, m_textColour, theme.m_active.values.textColor);
    ExchangeColour(dx, IDC_SLIDER_COLOUR, m_sliderColour, theme.m_user.values.sliderColor);
}

bool CPrefCustom::OnInitDialog() {
    CVekdialog::OnInitDialog();
    const HWND dialog = GetSafeHwnd();
    const auto& config = m_pApp->m_config;
    const ThemeLevel& user = m_pApp->m_theme.m_user;

    SetLocalizedTexts(*this, kTexts);
    FitPageFrame(*this, m_frame, kPreferencePageSize);

    FillThemeList();
    int x = kFlowStartX, y = kFlowStartY;
    ShowControls(dialog, kThemeGroup, m_themeList.GetCount() >= kThemesToChoose);
    FlowIfShown(dialog, kThemeGroup, x, y);

    m_backgroundPath.SetWindowText(user.images.background);
    (user.values.graphics != 0 ? m_dark : m_light).SetCheck(BST_CHECKED);
    m_textColour.SetColour(m_pApp->m_theme.m_active.values.textColor);
    ShowControls(dialog, kCustomGroup, (config.Config_ThemeOptions & ThemeOption::Custom) != 0);
    FlowIfShown(dialog, kCustomGroup, x, y);

    m_opacity.SetRange(kMinOpacity, kMaxOpacity);
    m_opacity.SetTicFreq(kOpacityStep);
    m_opacity.SetPageSize(kOpacityStep);
    m_opacity.SetPos(config.Config_Opacity);
    SetOpacity(config.Config_Opacity);
    FlowIfShown(dialog, kOpacityGroup, x, y);
    return true;
}

void CPrefCustom::FillThemeList() {
    const auto& config = m_pApp->m_config;
    m_themeList.ResetContent();
    const auto add = [&](const std::wstring& text, int theme) {
        const int item = m_themeList.AddString(text);
        if (item >= 0) m_themeList.SetItemData(item, static_cast<DWORD_PTR>(theme));
    };
    for (const ThemeChoice& choice : kThemeChoices)
        if (config.Config_ThemeOptions & choice.option) add(LocalizeCString(choice.text), choice.theme);
    if (!config.Config_OemName.empty()) add(config.Config_OemName, Theme::Machine);

    const int wanted = std::min(config.Config_Theme, Theme::User);
    const int count = std::min(m_themeList.GetCount(), kListedThemes);
    for (int item = 0; item < count; ++item)
        if (static_cast<int>(m_themeList.GetItemData(item)) == wanted) {
            m_themeList.SetCurSel(item);
            return;
        }
}

BOOL CPrefCustom::OnSetActive() {
    DebugLog(L" CPrefCustom::OnSetActive hdevice = 0x%x\n", static_cast<unsigned>(m_pApp->m_currentEndpoint));
    return TRUE;
}

void CPrefCustom::ApplyTheme() {
    if (!m_pApp) return;
    int& number = m_pApp->m_config.Config_Theme;
    if (number >= Theme::User) ++number;
    m_pApp->m_theme.LoadTheme(number);
    if (m_pApp->m_panel) m_pApp->m_panel->ReapplySkin();
}

void CPrefCustom::SetOpacity(int percent) {
    m_opacityText.SetWindowText(Format(L"%d%%", percent));
    SetWindowOpacity(GetParentHandle(), percent);
    m_pApp->m_config.Config_Opacity = percent;
}

void CPrefCustom::OnPaint() {
    const CPaintDC paint(*this);
    // The page is built before the window loads its theme: the pickers show the theme in force.
    UpdateData(false);
    const int item = m_themeList.GetCurSel();
    const bool custom = item >= 0 && static_cast<int>(m_themeList.GetItemData(item)) == Theme::User;
    for (const UINT id : kCustomControls) {
        const HWND control = GetDlgItem(id);
        if (static_cast<bool>(::IsWindowEnabled(control)) != custom) ::EnableWindow(control, custom);
    }
}

void CPrefCustom::OnSelchangeTheme() {
    const int item = m_themeList.GetCurSel();
    if (item < 0) return;
    m_pApp->m_config.Config_Theme = static_cast<int>(m_themeList.GetItemData(item));
    ApplyTheme();
}

void CPrefCustom::OnHScroll(WPARAM code, LPARAM scrollBar) {
    if (reinterpret_cast<HWND>(scrollBar) != m_opacity.GetSafeHwnd()) return;
    // Only the opacity moves: the pickers' colours stay where the theme has them.
    SetOpacity(std::clamp(SliderPosition(code, scrollBar), kMinOpacity, kMaxOpacity));
}

void CPrefCustom::OnBrowse() {
    std::wstring filter =
        Format(L"%s|*.bmp;*.jpg;*.png;*.tif|%s (*.*)|*.*||", LocalizeCString(L"IDS_IMAGE_FILES").c_str(),
               LocalizeCString(L"IDS_ALL_FILES").c_str());
    std::ranges::replace(filter, L'|', L'\0');
    std::array<wchar_t, kLongestPath> file{};
    OPENFILENAMEW open{};
    open.lStructSize = sizeof open;
    open.hwndOwner = GetSafeHwnd();
    open.lpstrFilter = filter.c_str();
    open.lpstrFile = file.data();
    open.nMaxFile = static_cast<DWORD>(file.size());
    open.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    if (!GetOpenFileNameW(&open)) return;
    m_pApp->m_theme.m_user.images.background = file.data();
    m_backgroundPath.SetWindowText(file.data());
    ApplyTheme();
}

void CPrefCustom::OnChangeBackground() {
    const std::wstring text = m_backgroundPath.GetWindowText();
    std::wstring& background = m_pApp->m_theme.m_user.images.background;
    if (text == background) return;
    // An emptied box takes the picture away at once, as a chosen one shows at once; what names no
    // picture changes nothing.
    if (!text.empty() && !NamesPicture(text)) return;
    background = text;
    ApplyTheme();
}

void CPrefCustom::ShowBackgroundInUse() {
    const std::wstring& background = m_pApp->m_theme.m_user.images.background;
    if (m_backgroundPath.GetWindowText() != background) m_backgroundPath.SetWindowText(background);
}

bool CPrefCustom::PreTranslateMessage(MSG& message) {
    // Enter in the background box confirms what it holds, as leaving the box does.
    if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN &&
        message.hwnd == m_backgroundPath.GetSafeHwnd()) {
        ShowBackgroundInUse();
        return true;
    }
    return CVekdialog::PreTranslateMessage(message);
}

void CPrefCustom::OnDark() {
    m_pApp->m_theme.m_user.values.graphics = kGraphicsDark;
    ApplyTheme();
}

void CPrefCustom::OnLight() {
    m_pApp->m_theme.m_user.values.graphics = kGraphicsLight;
    ApplyTheme();
}

LRESULT CPrefCustom::OnColourChange(WPARAM, LPARAM id) {
    ThemeValues& user = m_pApp->m_theme.m_user.values;
    if (static_cast<UINT>(id) == IDC_TEXT_COLOUR)
        user.textColor = m_textColour.GetColour();
    else if (static_cast<UINT>(id) == IDC_SLIDER_COLOUR)
        user.sliderColor = m_sliderColour.GetColour();
    else
        return 0;
    ApplyTheme();
    return 0;
}

}  // namespace zelk

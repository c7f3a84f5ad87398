// The levels page: its columns, their drawing, and what their controls and the service's messages do.
#include "pages/common/LevelsVista.h"

// GDI+ needs the min and max of the Windows headers.
#include <algorithm>
// GDI+'s headers use min and max unqualified.
using std::max;  // NOLINT(misc-unused-using-decls)
using std::min;  // NOLINT(misc-unused-using-decls)
#include <gdiplus.h>

#include <cmath>
#include <vector>

#include "core/Levels.h"
#include "core/Localize.h"
#include "core/Log.h"
#include "core/Speakers.h"
#include "core/driver/Service.h"
#include "core/jacks/Layout.h"
#include "pages/common/PageLayout.h"
#include "platform/Com.h"
#include "platform/WinApp.h"
#include "res/Resource.h"
#include "res/pages/levels.h"
#include "ui/drawing/Draw.h"

namespace zelk {

namespace {

// The page and its columns: as wide as every page, lower than the settings pages.
constexpr int kLevelsPageHeight = 180;
constexpr int kColumnsWidth = 446;
// The columns start 2 pixels in, so 446 pixels of columns end at 448.
constexpr int kFirstColumnX = 2;
constexpr UINT kGroupId = static_cast<UINT>(-1);

// Fonts: Arial of three heights, plain weight, without anti-aliasing.
constexpr wchar_t kFontFace[] = L"Arial";
constexpr int kNameFontHeight = 15;
constexpr int kSmallFontHeight = 12;
constexpr int kSmallestFontHeight = 9;
constexpr int kPlainWeight = 0;
constexpr BYTE kNonAntialiased = NONANTIALIASED_QUALITY;

// Rows of a column, from the top.
constexpr int kLabelTop = 12;
constexpr int kNameGap = 4;
constexpr int kBalanceHeight = 16;
constexpr int kPlaybackSliderSpace = 128;
constexpr int kRecordSliderSpace = 144;
constexpr int kMaxBalanceWidth = 40;
constexpr int kBalanceMargin = 16;
constexpr int kVolumeWidth = 40;
constexpr int kMuteHeight = 16;
// A column is never narrower than its volume slider with the margin that the balance keeps beside it,
// so that its knobs, its name and its lamp stay clear of its neighbours'; the endpoints that find no
// room at that width are left out.
constexpr int kMinColumnWidth = kVolumeWidth + kBalanceMargin;
constexpr int kIconSize = 32;
constexpr int kIconTop = 8;
constexpr int kLampSize = 16;
// The focus frame reaches this far beside the lamp.
constexpr int kLampFocusMargin = 4;

// The volume slider runs 0 (loudest) to 50, the balance slider -100 to 100.
constexpr int kVolumeSteps = 50;
constexpr int kVolumeTicks = 6;
constexpr int kBalanceLimit = 100;
constexpr int kBalanceTicks = 50;
constexpr int kVolumeSliderStyle = 0;
constexpr int kBalanceSliderStyle = 3;

constexpr int kStereo = 2;
// Keeps a silent endpoint within the master's reach: with a ratio of 0 its volume would stay 0
// wherever the master is moved.
constexpr float kMinimumRatio = 0.2f;
// Control changes that follow the previous one within this many seconds are not shown.
constexpr double kRefreshInterval = 0.01;

constexpr DWORD kLoadAsData = LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE;
constexpr wchar_t kSoundPanelModule[] = L"mmsys.cpl";
constexpr UINT kWindowsFolderChars = 256;

// The Sound control panel's icon of each endpoint type; others take the generic one.
struct TypeIcon {
    int type;
    UINT icon;
};
constexpr TypeIcon kIconOfType[] = {
    {device::LineOut, 3010},  {device::Speaker, 3010}, {device::Headphone, 3011},
    {device::SpdifOut, 3013}, {device::SpdifIn, 3013}, {device::DigitalOut, 3017},
    {device::LineIn, 3012},   {device::Aux, 3012},     {device::Mic, 3014},
};
constexpr UINT kGenericIcon = 3018;

// An unknown type and one that the table does not list both end at the generic icon.
UINT IconOfType(std::optional<DWORD> type) {
    if (!type) return kGenericIcon;
    const auto* row = std::ranges::find_if(
        kIconOfType, [&](const TypeIcon& r) { return static_cast<DWORD>(r.type) == *type; });
    return row == std::end(kIconOfType) ? kGenericIcon : row->icon;
}

// A null module is refused because LoadImage would then look for a predefined system picture. The
// icon is loaded without LR_SHARED, so it has to be destroyed by its owner, the returned handle.
IconHandle LoadIconResource(HMODULE module, UINT id, int size) {
    if (!module || !id) return {};
    return IconHandle(
        static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, 0)));
}

// A window handle as the log prints it.
unsigned LogHandle(HWND window) {
    return static_cast<unsigned>(reinterpret_cast<UINT_PTR>(window));
}

// The handle of a master doubles as the data flow that it stands for: the volume and mute methods
// pass it to ForEachColumnOfFlow unchanged.
bool IsMasterHandle(DWORD handle) {
    return handle == LevelsMaster::Playback || handle == LevelsMaster::Record;
}

// The volume slider's position of a volume, and back.
int VolumePosition(float volume) {
    // The scale is reversed, as a vertical slider has its smallest position at the top. A volume
    // of 0.75 gives 37.5 steps, rounded to 38, and so position 12; position 12 reads back as 0.76.
    return kVolumeSteps - static_cast<int>(std::lround(volume * kVolumeSteps));
}
float VolumeOfPosition(int position) {
    return static_cast<float>(kVolumeSteps - position) / kVolumeSteps;
}

// The last control change that either levels page heard, in seconds since that page was made.
double g_lastControlChange = 0.0;

}  // namespace

// The mark is drawn over the finished button in its lower right corner: a 10 pixel overlay on a 32
// pixel button starts at 22. The size is passed explicitly because GDI+ would otherwise scale the
// picture by its resolution. The overlay belongs to the page, and the button only points to it.
void CLevelsIconButton::DrawItem(DRAWITEMSTRUCT& item) {
    CVekbutton::DrawItem(item);
    if (!m_marked || !m_overlay || !m_overlay->m_pBitmap) return;
    Gdiplus::Bitmap& overlay = *m_overlay->m_pBitmap;
    const auto width = static_cast<INT>(overlay.GetWidth());
    const auto height = static_cast<INT>(overlay.GetHeight());
    Gdiplus::Graphics graphics(item.hDC);
    graphics.DrawImage(&overlay, item.rcItem.right - width, item.rcItem.bottom - height, width, height);
}

void CLevelsMuteButton::DrawItem(DRAWITEMSTRUCT& item) {
    CVekbutton::DrawItem(item);
    if (!(item.itemState & ODS_FOCUS) || (item.itemState & ODS_NOFOCUSRECT)) return;
    // The button is as wide as its column, but the frame is centred on the lamp: half is 16 / 2 +
    // 4 = 12, which makes it 24 pixels wide.
    const LONG centre = (item.rcItem.left + item.rcItem.right) / 2;
    constexpr LONG half = kLampSize / 2 + kLampFocusMargin;
    const RECT mark{centre - half, item.rcItem.top, centre + half, item.rcItem.bottom};
    DrawFocusRect(item.hDC, &mark);
}

CLevelsVista::CLevelsVista() : CVekdialog(kTemplate) {
    // With a ratio of 1 an endpoint takes the master's volume as it is; this holds until
    // UpdateMasterRatios has run.
    m_ratios.fill(1.0f);
    QueryPerformanceFrequency(&m_frequency);
    QueryPerformanceCounter(&m_timeBase);

    On(WM_PAINT, &CLevelsVista::OnPaint);
    On(WM_VSCROLL, &CLevelsVista::OnVScroll);
    On(WM_HSCROLL, &CLevelsVista::OnHScroll);
    // The commands are bound for each possible slot before a column exists, so the handlers
    // themselves must turn away slots without a column. The id carries the column: IDC_LEVELS_MUTE
    // + 3 calls OnMuteClicked(3).
    for (UINT column = 0; column < IDC_LEVELS_ID_SPAN; ++column) {
        OnCommand(IDC_LEVELS_MUTE + column, BN_CLICKED, [this, column](WPARAM, LPARAM) -> Answer {
            OnMuteClicked(static_cast<int>(column));
            return 0;
        });
        OnCommand(IDC_LEVELS_ICON + column, BN_CLICKED, [this, column](WPARAM, LPARAM) -> Answer {
            OnDeviceIconClicked(static_cast<int>(column));
            return 0;
        });
    }
    On(WM_DESTROY, &CLevelsVista::OnDestroy);
    On(driver::WM_CONTROL_CHANGE, &CLevelsVista::OnControlChange);
    On(driver::WM_AUDIO_DEVICE_CHANGE, &CLevelsVista::OnDeviceChange);
    On(driver::WM_HDMI_EVENT, &CLevelsVista::OnHdmiEvent);
}

bool CLevelsVista::OnInitDialog() {
    m_iconModule.Reset();
    // Only bit 0 counts: a value of 3 shows picture buttons for the endpoints, a value of 2 shows
    // their names.
    m_graphicMode = m_pApp ? (m_pApp->m_config.Config_Levels & 1) : 0;
    if (m_graphicMode) {
        // One picture serves all icon buttons. It has to exist before BuildColumns, where each
        // button is given its address.
        m_overlay = std::make_unique<CGdiPlusBitmapResource>();
        m_overlay->LoadFromResource(IDP_OVERLAY_DEFAULT, ModuleInstance());
        m_toolTip.Create(this, TTS_ALWAYSTIP);
    }
    CVekdialog::OnInitDialog();
    // The fonts come before BuildColumns too, because the rows of a column are measured with them.
    CreateFontSimple(m_nameFont, kNameFontHeight, kFontFace, kPlainWeight, kNonAntialiased);
    CreateFontSimple(m_smallFont, kSmallFontHeight, kFontFace, kPlainWeight, kNonAntialiased);
    CreateFontSimple(m_smallestFont, kSmallestFontHeight, kFontFace, kPlainWeight, kNonAntialiased);
    if (!m_pApp) return true;

    BuildColumns();

    const HWND self = GetSafeHwnd();
    if (m_pApp->HasMixer()) {
        // Registers the endpoints of this page's direction, including those that found no room for
        // a column; OnControlChange finds no column for the latter and shows nothing.
        for (int i = 0; i < m_pApp->m_endpointCount; ++i) {
            const DWORD handle = m_pApp->m_endpoints[static_cast<size_t>(i)];
            if (m_pApp->GetEndpointFlow(handle) != Flow()) continue;
            if (FAILED(m_pApp->RegisterMixerEvents(handle, self)))
                DebugLog(L" RegisterEvent failed hWnd = 0x%x, hDevice = 0x%x.\n", LogHandle(self), handle);
        }
    }
    m_pApp->RegisterServiceWindow(self, L" CLevelsVista");
    return true;
}

// Fills the slots from the left: slot 0 is the master and the endpoints of the page's direction
// follow in the application's order. Without the device component or endpoints no column is made,
// and m_columnCount stays 0.
void CLevelsVista::BuildColumns() {
    m_balances.fill(0);
    m_columnCount = 0;
    if (m_pApp->HasDevices() && m_pApp->m_endpointCount > 0) {
        // The endpoints that fit beside the master.
        const size_t room = std::min<size_t>(kColumnSlots, kColumnsWidth / kMinColumnWidth) - 1;
        // The narrowest column is 40 + 16 = 56 pixels and 446 / 56 is 7, so at most six endpoints
        // stand beside the master, or fewer if there are fewer slots.
        std::vector<DWORD> endpoints;
        for (int i = 0; i < m_pApp->m_endpointCount && endpoints.size() < room; ++i) {
            const DWORD handle = m_pApp->m_endpoints[static_cast<size_t>(i)];
            if (m_pApp->GetEndpointFlow(handle) == Flow()) endpoints.push_back(handle);
        }
        // With three endpoints the width is 446 / 4 = 111 and the columns start at 2, 113, 224 and
        // 335. The remainder of the division stays free at the right.
        const int width = kColumnsWidth / (static_cast<int>(endpoints.size()) + 1);
        m_handles[0] = m_mode == LevelsMode::Record ? LevelsMaster::Record : LevelsMaster::Playback;
        // No endpoint column exists yet, so the master finds no volume here and its slider starts
        // at the bottom; the refresh in OnSetActive gives it the real value.
        CreateColumn(0, kFirstColumnX, width);
        for (const DWORD handle : endpoints) {
            // CreateColumn moves m_columnCount on, so each pass takes the next free slot.
            const int column = m_columnCount;
            m_handles[static_cast<size_t>(column)] = handle;
            CreateColumn(column, kFirstColumnX + column * width, width);
        }

        CVekgroup& group = m_mode == LevelsMode::Record ? m_recordGroup : m_playbackGroup;
        group.Create(L"", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, {0, 0, kPageWidth, kLevelsPageHeight}, this,
                     kGroupId);
        const LOGFONTW font = m_nameFont.GetLogFont();
        group.SetFont(&font);
    }
    SetWindowPos(nullptr, 0, 0, kPageWidth, kLevelsPageHeight, SWP_NOMOVE | SWP_NOZORDER);
}

// Builds one column from top to bottom: name or picture, balance, volume and, for playback, the
// mute lamp with its text. The slot's handle must already be in m_handles, and the columns must be
// created in ascending order because the count is set to column + 1 at the end.
void CLevelsVista::CreateColumn(int column, int x, int width) {
    const auto i = static_cast<size_t>(column);
    const DWORD handle = m_handles[i];
    int h1 = 0, h2 = 0;
    {
        const CClientDC dc(GetSafeHwnd());
        const int saved = dc.SaveDC();
        h1 = GetFontHeight(&dc, &m_nameFont);
        h2 = GetFontHeight(&dc, &m_smallFont);
        dc.RestoreDC(saved);
    }

    float volume = 0.0f;
    GetDeviceVolume(handle, volume);
    std::wstring name;
    // Right for a master, whose handle is its flow; an endpoint replaces it below.
    DWORD flow = handle;
    bool isDefault = false;
    int channels = kStereo;
    std::array<float, kChannelCount> levels{};
    if (IsMasterHandle(handle)) {
        name = LocalizeCString(L"IDS_MASTER");
    } else {
        name = m_pApp->GetEndpointName(handle);
        flow = m_pApp->GetEndpointFlow(handle).value_or(driver::DataFlow::Render);
        isDefault = m_pApp->GetDefaultEndpoint(flow) == handle;
        channels = m_pApp->GetChannelLevels(handle, levels);
        // An endpoint that reports no channels is treated as a stereo one and gets a usable
        // balance slider.
        if (channels < 1) channels = kStereo;
    }
    const bool playback = flow == driver::DataFlow::Render;
    // The font heights are taken out of the slider's space so that each column ends at the same
    // place. For playback the slider ends at 12 + 2 * h1 + 16 + 128 - 2 * h1 - h2 = 156 - h2; the
    // lamp adds 16 and its text h2, which gives 172. A record column has no lamp, and its slider
    // runs down to 172 itself. Both stay within the page height of 180.
    const int sliderSpace = playback ? kPlaybackSliderSpace - 2 * h1 - h2 : kRecordSliderSpace - 2 * h1;
    const int balanceWidth = std::min(width - kBalanceMargin, kMaxBalanceWidth);
    const int centre = x + width / 2;
    const int belowLabel = kLabelTop + 2 * h1;

    if (IsMaster(column) || !m_graphicMode) {
        // Names of neighbouring columns keep a gap between them, so that they never read as one.
        CreateNameLabel(column, {x + kNameGap / 2, kLabelTop, x + width - kNameGap / 2, belowLabel}, name,
                        isDefault);
    } else {
        const RECT place{centre - kIconSize / 2, kIconTop, centre + kIconSize / 2, kIconTop + kIconSize};
        CLevelsIconButton& icon = m_iconButtons[i];
        icon.Create(L"", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, place, this,
                    IDC_LEVELS_ICON + static_cast<UINT>(column));
        icon.SetIcon(LoadDeviceIcon(column));
        icon.DrawTransparent(true);
        icon.m_overlay = m_overlay.get();
        icon.m_marked = isDefault;
        // The picture takes the place of the name, so the name is offered as a tool tip.
        if (m_toolTip.GetSafeHwnd()) m_toolTip.AddTool(icon, name);
    }

    // Two channels give a working balance slider, a single one a disabled slider, and more than
    // two none at all.
    const bool hasBalance = !IsMaster(column) && channels <= kStereo;
    if (hasBalance) {
        const int left = centre - balanceWidth / 2;
        CVekslider& balance = m_balanceSliders[i];
        const DWORD enabled = channels == kStereo ? WS_TABSTOP : WS_DISABLED;
        balance.Create(WS_CHILD | WS_VISIBLE | TBS_AUTOTICKS | enabled,
                       {left, belowLabel, left + balanceWidth, belowLabel + kBalanceHeight}, this,
                       IDC_LEVELS_BALANCE + static_cast<UINT>(column));
        balance.SetRange(-kBalanceLimit, kBalanceLimit);
        balance.SetTicFreq(kBalanceTicks);
        balance.SetPageSize(kBalanceTicks);
        balance.m_styleIndex = kBalanceSliderStyle;
        balance.m_drawMode = SliderMode::Sunken;
        balance.m_rightClickReset = true;
        // Where the levels yield no position, the 0 set by BuildColumns stays and the slider
        // stands in the middle.
        if (channels == kStereo)
            if (const auto position = VolumesToBalance(levels[0], levels[1])) m_balances[i] = *position;
        balance.SetPos(m_balances[i]);
    }

    const int sliderTop = hasBalance ? belowLabel + kBalanceHeight : belowLabel;
    // Counts the balance row even where there is none: the slider then starts 16 pixels higher but
    // ends level with its neighbours.
    const int sliderBottom = belowLabel + kBalanceHeight + sliderSpace;
    CVekslider& slider = m_volumeSliders[i];
    slider.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | TBS_VERT | TBS_BOTH | TBS_AUTOTICKS,
                  {centre - kVolumeWidth / 2, sliderTop, centre + kVolumeWidth / 2, sliderBottom}, this,
                  IDC_LEVELS_VOLUME + static_cast<UINT>(column));
    slider.SetRange(0, kVolumeSteps);
    slider.SetTicFreq(kVolumeTicks);
    slider.SetPageSize(kVolumeTicks);
    slider.m_styleIndex = kVolumeSliderStyle;
    slider.m_drawMode = SliderMode::TwoColour;
    // Creation truncates where a refresh rounds.
    slider.SetPos(kVolumeSteps - static_cast<int>(volume * kVolumeSteps));

    // Record columns and their master get no mute controls, so code that touches these must first
    // test for a window.
    if (playback) {
        CLevelsMuteButton& mute = m_muteButtons[i];
        mute.Create(L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_MULTILINE | BS_AUTOCHECKBOX,
                    {x, sliderBottom, x + width, sliderBottom + kMuteHeight}, this,
                    IDC_LEVELS_MUTE + static_cast<UINT>(column));
        const HMODULE module = ModuleInstance();
        mute.SetIcon(LoadIconResource(module, IDI_MUTE_ON, kLampSize),
                     LoadIconResource(module, IDI_MUTE_OFF, kLampSize));
        // Drawn over the skin: an opaque face would strike a bar across the page. The lamp alone shows
        // the state; a pressed edge round a muted one would join its neighbours' into a grid.
        mute.DrawTransparent(true);
        mute.DrawBorder(false);
        mute.SetCheck(GetDeviceMute(handle) ? BST_CHECKED : BST_UNCHECKED);

        CVekstatic& label = m_muteLabels[i];
        const int top = sliderBottom + kMuteHeight;
        label.Create(LocalizeCString(L"IDS_MUTE"), WS_CHILD | WS_VISIBLE | SS_CENTER,
                     {x, top, x + width, top + h2}, this);
        label.SetFont(m_smallFont);
    }
    m_columnCount = column + 1;
}

void CLevelsVista::CreateNameLabel(int column, const RECT& rect, const std::wstring& name, bool isDefault) {
    // The first font in which the name fits the label, broken into words.
    const CFont* fonts[] = {&m_nameFont, &m_smallFont, &m_smallestFont};
    // Stays chosen when the name fits in none of the fonts.
    const CFont* chosen = &m_smallestFont;
    {
        const CClientDC dc(GetSafeHwnd());
        for (const CFont* font : fonts) {
            const auto selected = dc.Select(*font);
            // DT_CALCRECT widens the rectangle when a single word is too long for it, so the width
            // has to be tested as well as the height. The label is two lines of the name font
            // high, so a longer name moves on to a smaller font.
            RECT needed{0, 0, RectWidth(rect), RectHeight(rect)};
            dc.DrawText(name, needed, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_CENTER);
            if (RectWidth(needed) <= RectWidth(rect) && RectHeight(needed) <= RectHeight(rect)) {
                chosen = font;
                break;
            }
        }
    }
    CVekstatic& label = m_nameLabels[static_cast<size_t>(column)];
    label.Create(name, WS_CHILD | WS_VISIBLE | SS_CENTER, rect, this);
    label.SetFont(*chosen);
    const ThemeValues& theme = m_pApp->m_theme.m_active.values;
    label.m_highlight = isDefault ? 1 : 0;
    label.SetTextColor(isDefault ? theme.hoverColor : theme.textColor);
}

// Tries the endpoint's own icon first and then the Sound panel's icon for its type. The result can
// still be empty when neither can be loaded. The panel module stays loaded in m_iconModule for the
// other columns.
IconHandle CLevelsVista::LoadDeviceIcon(int column) {
    const DWORD handle = m_handles[static_cast<size_t>(column)];
    // Both modules are read for their pictures only: none of their code runs.
    if (!m_iconModule) m_iconModule.Reset(LoadLibraryExW(kSoundPanelModule, nullptr, kLoadAsData));

    IconHandle icon;
    if (const auto path = m_pApp->GetEndpointIconPath(handle)) {
        wchar_t folder[kWindowsFolderChars] = {};
        const UINT length = GetWindowsDirectoryW(folder, kWindowsFolderChars);
        // GetWindowsDirectory returns the size it needs when the buffer is too short, and the
        // buffer is then not used. On failure it returns 0 and the zeroed buffer gives an empty
        // folder.
        const IconLocation location = ParseIconPath(*path, length < kWindowsFolderChars ? folder : L"");
        // Without a module the location is an icon file of its own; otherwise the icon is a
        // resource of the module.
        if (location.module.empty()) {
            icon.Reset(static_cast<HICON>(LoadImageW(nullptr, location.file.c_str(), IMAGE_ICON, kIconSize,
                                                     kIconSize, LR_LOADFROMFILE)));
        } else {
            // Needed only while the icon is read: an icon loaded without LR_SHARED does not depend
            // on its module, which may be released at the end of the block.
            const ModuleHandle module(LoadLibraryExW(location.module.c_str(), nullptr, kLoadAsData));
            icon = LoadIconResource(module, location.resource, kIconSize);
        }
    }
    if (!icon && m_iconModule && m_pApp->HasDevices())
        icon = LoadIconResource(m_iconModule, IconOfType(m_pApp->GetEndpointKind(handle)), kIconSize);
    return icon;
}

// Compares the endpoint with the default of its own direction and passes the result to whichever
// control the column has. A master is never marked, and an endpoint whose direction cannot be read
// counts as not default.
void CLevelsVista::UpdateDefaultMark(int column) {
    const auto i = static_cast<size_t>(column);
    if (m_pApp->HasDevices()) {
        const DWORD handle = m_handles[i];
        int mark = 0;
        if (!IsMasterHandle(handle))
            if (const auto flow = m_pApp->GetEndpointFlow(handle))
                mark = m_pApp->GetDefaultEndpoint(*flow) == handle ? 1 : 0;
        m_defaultMarks[i] = mark;
        CVekstatic& label = m_nameLabels[i];
        if (!m_graphicMode && label.GetSafeHwnd()) {
            const ThemeValues& theme = m_pApp->m_theme.m_active.values;
            label.m_highlight = mark;
            label.SetTextColor(mark ? theme.hoverColor : theme.textColor);
            label.Invalidate();
        }
        // A button whose mark has not changed is not invalidated by this step.
        if (CLevelsIconButton& icon = m_iconButtons[i]; icon.GetSafeHwnd() && icon.m_marked != (mark != 0)) {
            icon.m_marked = mark != 0;
            icon.Invalidate();
        }
    }
    if (m_graphicMode) Invalidate();
}

void CLevelsVista::UpdateAvailability() {
    for (int column = 0; column < m_columnCount; ++column)
        UpdateDefaultMark(column);
    // Starts behind the master, which is no endpoint and has no presence of its own.
    for (int column = 1; column < m_columnCount; ++column) {
        const auto i = static_cast<size_t>(column);
        if (m_pApp->GetEndpointKind(m_handles[i]) != static_cast<DWORD>(device::DigitalOut)) continue;
        const auto present = m_pApp->GetHdmiPresent(m_handles[i]);
        // An unknown presence leaves the controls as they are, neither enabled nor disabled.
        if (!present) continue;
        // The icon button stays usable, so that the device's own pages can still be reached.
        const CWnd* controls[] = {&m_nameLabels[i], &m_volumeSliders[i], &m_balanceSliders[i],
                                  &m_muteButtons[i], &m_muteLabels[i]};
        // The list names controls that this column may not have, such as the balance of a device
        // with more than two channels, hence the test for a window.
        for (const CWnd* control : controls)
            if (control->GetSafeHwnd()) control->EnableWindow(*present);
        if (m_muteLabels[i].GetSafeHwnd()) m_muteLabels[i].Invalidate();
    }
}

void CLevelsVista::OnPaint() {
    // The marks of the default device belong to the picture buttons, which draw them over themselves.
    const CPaintDC dc(*this);
}

// Visits only endpoints that have a column, so a master neither counts nor changes those left out
// for lack of room. An endpoint whose flow cannot be read matches no flow and is skipped.
template <class Visit>
void CLevelsVista::ForEachColumnOfFlow(DWORD flow, Visit visit) {
    for (int column = 0; column < m_columnCount; ++column) {
        const DWORD handle = m_handles[static_cast<size_t>(column)];
        if (!IsMasterHandle(handle) && m_pApp->GetEndpointFlow(handle) == flow) visit(column);
    }
}

// A master shows the loudest of its endpoints: 0.2, 0.6 and 0.4 give 0.6. It returns false even
// then, so a caller has to look at the volume, which is 0 when nothing could be read.
bool CLevelsVista::GetDeviceVolume(DWORD handle, float& volume) {
    volume = 0.0f;
    if (!m_pApp->HasMixer()) return false;
    if (IsMasterHandle(handle)) {
        if (!m_pApp->HasDevices()) return false;
        ForEachColumnOfFlow(handle, [&](int column) {
            const auto level = m_pApp->GetEndpointVolume(m_handles[static_cast<size_t>(column)]);
            if (level && *level > volume) volume = *level;
        });
        return false;
    }
    const auto level = m_pApp->GetEndpointVolume(handle);
    if (!level) return false;
    volume = *level;
    return true;
}

bool CLevelsVista::SetDeviceVolume(DWORD handle, float volume) {
    if (!m_pApp->HasMixer()) return false;
    if (IsMasterHandle(handle)) {
        if (!m_pApp->HasDevices()) return false;
        ForEachColumnOfFlow(handle, [&](int column) {
            const auto i = static_cast<size_t>(column);
            m_pApp->SetEndpointVolume(m_handles[i], volume * m_ratios[i]);
            // The endpoints' sliders are moved at once, without waiting for the notifications,
            // some of which OnControlChange drops.
            RefreshColumn(column);
        });
        return false;
    }
    return m_pApp->SetEndpointVolume(handle, volume);
}

// A master counts as muted only when none of its endpoints is known to sound. An endpoint that
// cannot be read counts as muted, and so does a master without endpoints.
bool CLevelsVista::GetDeviceMute(DWORD handle) {
    if (!m_pApp->HasMixer()) return true;
    if (IsMasterHandle(handle)) {
        if (!m_pApp->HasDevices()) return true;
        bool all = true;
        ForEachColumnOfFlow(handle, [&](int column) {
            if (!m_pApp->GetEndpointMute(m_handles[static_cast<size_t>(column)]).value_or(true)) all = false;
        });
        return all;
    }
    return m_pApp->GetEndpointMute(handle).value_or(true);
}

void CLevelsVista::SetDeviceMute(DWORD handle, bool mute) {
    if (!m_pApp->HasMixer()) return;
    if (IsMasterHandle(handle)) {
        if (!m_pApp->HasDevices()) return;
        // As with the volume, each endpoint's column is refreshed along with the change; the
        // master's own button has already been toggled by the click.
        ForEachColumnOfFlow(handle, [&](int column) {
            m_pApp->SetEndpointMute(m_handles[static_cast<size_t>(column)], mute);
            RefreshColumn(column);
        });
        return;
    }
    m_pApp->SetEndpointMute(handle, mute);
}

// Relates each endpoint to the loudest one of its direction, which takes a first pass to find.
// Volumes of 0.8, 0.4 and 0 give 1.0, 0.5 and, through the lower limit, 0.2. If the whole
// direction is silent, the ratios are 1.
void CLevelsVista::UpdateMasterRatios() {
    if (!m_pApp->HasDevices() || !m_pApp->HasMixer()) return;
    std::array<float, kColumnSlots> volumes{};
    std::array<bool, kColumnSlots> record{};
    float playbackMaximum = 0.0f, recordMaximum = 0.0f;
    for (int column = 0; column < m_columnCount; ++column) {
        const auto i = static_cast<size_t>(column);
        const DWORD handle = m_handles[i];
        if (IsMasterHandle(handle)) {
            // A master is kept out of the maximum, as its volume is itself derived from the
            // endpoints. Its own ratio is not used when volumes are set.
            volumes[i] = 1.0f;
            record[i] = handle == LevelsMaster::Record;
            continue;
        }
        volumes[i] = m_pApp->GetEndpointVolume(handle).value_or(0.0f);
        record[i] =
            m_pApp->GetEndpointFlow(handle).value_or(driver::DataFlow::Render) != driver::DataFlow::Render;
        float& maximum = record[i] ? recordMaximum : playbackMaximum;
        maximum = std::max(maximum, volumes[i]);
    }
    for (int column = 0; column < m_columnCount; ++column) {
        const auto i = static_cast<size_t>(column);
        const float maximum = record[i] ? recordMaximum : playbackMaximum;
        m_ratios[i] = std::max(maximum > 0.0f ? volumes[i] / maximum : 1.0f, kMinimumRatio);
    }
}

// Brings the controls of one column in line with the service and changes nothing there. It can
// therefore follow a change from either side, whether made on this page or elsewhere.
void CLevelsVista::RefreshColumn(int column) {
    const auto i = static_cast<size_t>(column);
    const DWORD handle = m_handles[i];
    float volume = 0.0f;
    GetDeviceVolume(handle, volume);
    m_volumeSliders[i].SetPos(VolumePosition(volume));

    if (CVekbutton& mute = m_muteButtons[i]; mute.GetSafeHwnd()) {
        mute.SetCheck(GetDeviceMute(handle) ? BST_CHECKED : BST_UNCHECKED);
        mute.Invalidate();
    }
    // The rest concerns single endpoints: a master has neither a balance nor a default mark.
    if (IsMaster(column)) return;
    std::array<float, kChannelCount> levels{};
    const int channels = m_pApp->GetChannelLevels(handle, levels);
    if (channels <= kStereo) {
        // If the levels yield no position, the slider keeps the last one known.
        if (channels == kStereo)
            if (const auto position = VolumesToBalance(levels[0], levels[1])) m_balances[i] = *position;
        if (m_balanceSliders[i].GetSafeHwnd()) m_balanceSliders[i].SetPos(m_balances[i]);
    }
    UpdateDefaultMark(column);
}

// A null control is turned away first: a slider that was never created has a null handle too and
// would match it.
int CLevelsVista::ColumnOfControl(HWND control, const std::array<CVekslider, kColumnSlots>& sliders) const {
    if (!control) return -1;
    for (int column = 0; column < m_columnCount; ++column)
        if (sliders[static_cast<size_t>(column)].GetSafeHwnd() == control) return column;
    return -1;
}

Answer CLevelsVista::OnVScroll(WPARAM code, LPARAM control) {
    const int column = ColumnOfControl(reinterpret_cast<HWND>(control), m_volumeSliders);
    if (column < 0) return kNotHandled;
    // Position 20 becomes (50 - 20) / 50 = 0.6.
    SetDeviceVolume(m_handles[static_cast<size_t>(column)], VolumeOfPosition(SliderPosition(code, control)));
    // Only an endpoint's own slider changes the proportions. After a move of the master they must
    // stay: at master volume 0 the endpoints are all silent, and new ratios would make them equal
    // when it is raised again.
    if (!IsMaster(column)) UpdateMasterRatios();
    // Reported as not handled although the volume is set, so that the message is still processed
    // further.
    return kNotHandled;
}

Answer CLevelsVista::OnHScroll(WPARAM code, LPARAM control) {
    const int column = ColumnOfControl(reinterpret_cast<HWND>(control), m_balanceSliders);
    if (column < 0) return kNotHandled;
    const auto i = static_cast<size_t>(column);
    std::array<float, kChannelCount> levels{};
    // The present levels are read first because SetChannelLevels takes the whole array, while the
    // balance concerns only the two front channels.
    m_pApp->GetChannelLevels(m_handles[i], levels);
    const int position = SliderPosition(code, control);
    // Remembered for RefreshColumn, which falls back on it when the levels yield no position.
    m_balances[i] = position;
    BalanceToLevels(position, levels[FrontLeft], levels[FrontRight]);
    m_pApp->SetChannelLevels(m_handles[i], levels);
    return kNotHandled;
}

// Ids of slots that hold no column are nobody's.
void CLevelsVista::OnMuteClicked(int column) {
    if (column >= m_columnCount) return;
    const CVekbutton& mute = m_muteButtons[static_cast<size_t>(column)];
    if (!mute.GetSafeHwnd()) return;
    // The button has already toggled its own state.
    SetDeviceMute(m_handles[static_cast<size_t>(column)], mute.GetCheck() == BST_CHECKED);
    // The master shows whether all endpoints are muted, so a click in one column can change it.
    RefreshColumn(0);
}

void CLevelsVista::OnDeviceIconClicked(int column) {
    if (column >= m_columnCount) return;
    const int handle = static_cast<int>(m_handles[static_cast<size_t>(column)]);
    auto& config = m_pApp->m_config;
    (m_mode == LevelsMode::Record ? config.Config_NavRecord : config.Config_NavPlayback) = handle;
    // The choice has to be stored before this call, since the panel shows the device that the
    // configuration remembers for the direction.
    if (m_pApp->m_panel) m_pApp->m_panel->ShowRememberedDevice();
    Invalidate();
}

LRESULT CLevelsVista::OnControlChange(WPARAM handle, LPARAM block) {
    // Takes over the block that came with the message before the first return, so it is also
    // released when the change is not shown.
    const TaskMemory owned(reinterpret_cast<void*>(block));
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    const double seconds =
        m_frequency.QuadPart ? static_cast<double>(now.QuadPart - m_timeBase.QuadPart) / m_frequency.QuadPart
                             : 0.0;
    const double since = seconds - g_lastControlChange;
    // Stored for dropped changes too, so the interval counts from the previous change and not from
    // the last one shown. Changes at 1.000, 1.005 and 1.012 seconds show only the first, as the
    // third follows the second by 7 milliseconds.
    g_lastControlChange = seconds;
    if (since <= kRefreshInterval) return 0;
    for (int column = 0; column < m_columnCount; ++column) {
        if (m_handles[static_cast<size_t>(column)] != static_cast<DWORD>(handle)) continue;
        RefreshColumn(column);
        // The master's volume and mute state are derived from its endpoints, so it follows each
        // change of one of them.
        RefreshColumn(0);
        break;
    }
    return 0;
}

LRESULT CLevelsVista::OnDeviceChange(WPARAM wParam, LPARAM lParam) {
    DebugLog(L" OnDeviceChange: %5d %5d\n", static_cast<int>(wParam), static_cast<int>(lParam));
    UpdateAvailability();
    return 0;
}

LRESULT CLevelsVista::OnHdmiEvent(WPARAM wParam, LPARAM lParam) {
    DebugLog(L" OnHdmiEvent: %5d %5d\n", static_cast<int>(wParam), static_cast<int>(lParam));
    UpdateAvailability();
    return 0;
}

// The registrations last from OnInitDialog to OnDestroy, so activation only reads the values
// again. It also computes the first ratios, without which the master would set its endpoints to
// equal volumes.
BOOL CLevelsVista::OnSetActive() {
    if (!m_pApp) return TRUE;
    for (int column = 0; column < m_columnCount; ++column)
        RefreshColumn(column);
    UpdateMasterRatios();
    UpdateAvailability();
    return TRUE;
}

void CLevelsVista::OnDestroy() {
    if (m_pApp) {
        if (m_pApp->HasMixer()) {
            const HWND self = GetSafeHwnd();
            // Goes through the endpoints of both directions; a refusal is only logged and does not
            // stop the loop.
            for (int i = 0; i < m_pApp->m_endpointCount; ++i) {
                const DWORD handle = m_pApp->m_endpoints[static_cast<size_t>(i)];
                if (FAILED(m_pApp->UnregisterMixerEvents(handle, self)))
                    DebugLog(L" UnregisterEvent failed hWnd = 0x%x, hDevice = 0x%x.\n", LogHandle(self),
                             handle);
            }
        }
    }
    m_iconModule.Reset();
    // The buttons hold plain pointers to the overlay. They are cleared before it is freed, so a
    // late DrawItem finds null and draws no mark.
    for (auto& icon : m_iconButtons)
        icon.m_overlay = nullptr;
    m_overlay.reset();
    // The handler returns no answer, so the default processing of the message is called here,
    // after the page's own release.
    Default();
}

}  // namespace zelk

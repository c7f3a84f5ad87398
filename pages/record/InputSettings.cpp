/*
 * Lets an input be heard through chosen playback devices at a chosen level, and adds a boost
 * slider for microphones. InitPage fills the target list, ActivatePage fits the page to the
 * current input, and UpdatePageValues turns the driver's answers into ticks. A reported state does
 * not tell which target was switched on, so m_knownRows keeps, for each input, what is known of
 * every target, and m_shownRows keeps the ticks last shown. OnInputMonitorCheck compares the list
 * with both to decide what to send. CMicSettings runs its own boost steps and then the base
 * class's.
 */
#include "pages/record/InputSettings.h"

#include <algorithm>
#include <cmath>

#include "core/Localize.h"
#include "core/Log.h"
#include "core/driver/Service.h"
#include "platform/Format.h"

namespace zelk {

namespace {

constexpr int kMonitorScale = 100;  // the slider's 0 to 100 over the level's 0.0 to 1.0
constexpr int kMonitorTick = 10;
// Slider position 2 stands for 20 dB.
constexpr int kBoostDbPerStep = 10;
constexpr int kOneStep = 1;  // the boost slider moves a step at a time
constexpr int kSliderStyle = 2;

constexpr UINT kMonitorGroup[] = {IDC_MONITOR_GROUP, IDC_MONITOR_TARGETS, IDC_MONITOR_SLIDER};
constexpr UINT kBoostGroup[] = {IDC_MIC_BOOST_GROUP, IDC_MIC_BOOST_SLIDER, IDC_MIC_BOOST_TEXT};

}  // namespace

CMonitorSettings::CMonitorSettings(UINT templateId, UINT frameId, const wchar_t* className)
    : CDeviceSettings(templateId, frameId, className) {
    On(driver::WM_INPUT_CHANGE, &CMonitorSettings::OnDeviceChange);
    OnCommand(IDC_MONITOR_TARGETS, CBN_SELCHANGE, &CMonitorSettings::UpdateMonitorVolume);
    OnCommand(IDC_MONITOR_TARGETS, kCheckChanged, &CMonitorSettings::OnInputMonitorCheck);
    On(WM_HSCROLL, &CMonitorSettings::OnHScroll);
}

void CMonitorSettings::DoDataExchange(CDataExchange& dx) {
    CDeviceSettings::DoDataExchange(dx);
    dx.Control(IDC_MONITOR_GROUP, m_monitorGroup);
    dx.Control(IDC_MONITOR_TARGETS, m_targets);
    dx.Control(IDC_MONITOR_SLIDER, m_monitorSlider);
}

void CMonitorSettings::InitPage() {
    m_monitorGroup.SetText(LocalizeCString(L"IDS_TITLE_MONITOR"));
    FlowGroup(kMonitorGroup);
    m_monitorSlider.SetRange(0, kMonitorScale);
    m_monitorSlider.SetTicFreq(kMonitorTick);
    m_monitorSlider.SetPageSize(kMonitorTick);
    m_monitorSlider.m_styleIndex = kSliderStyle;
    FillMonitorTargets();
}

// Lists the playback endpoints whose tab is enabled; one whose tab state cannot be read is left
// out. A count of 0 later makes ActivatePage hide the monitor group.
void CMonitorSettings::FillMonitorTargets() {
    if (m_pApp->HasDevices()) {
        m_targetCount = 0;
        m_targets.ResetContent();
        for (int i = 0; i < m_pApp->m_endpointCount; ++i) {
            const DWORD handle = m_pApp->m_endpoints[static_cast<size_t>(i)];
            int enabled = 0;
            if (m_pApp->GetEndpointFlow(handle) != driver::DataFlow::Render) continue;
            if (FAILED(m_pApp->IsExtTabEnabled(handle, enabled)) || !enabled) continue;
            const int item = m_targets.AddString(m_pApp->GetEndpointName(handle));
            if (item < 0) continue;
            // The row's handle travels as item data, under the index that AddString returned, and
            // every later driver call takes the target from there.
            m_targets.SetItemData(item, handle);
            m_targets.SetCheck(item, false);
            ++m_targetCount;
        }
    }
    // Gives the level slider a target from the start. In an empty list nothing gets selected, and
    // SelectedTarget then returns no value.
    m_targets.SetCurSel(0);
}

void CMonitorSettings::ActivatePage() {
    if (m_pApp->HasEventManager()) {
        if (SUCCEEDED(m_pApp->RegisterEventWindow(Window())))
            m_windowRegistered = true;
        else
            DebugLog(L" RegisterWindow failed hWnd = 0x%x, hDevice = 0x%x.\n", WindowNumber(), Endpoint());
    }
    // Monitoring needs the feature bit, at least one target and a driver that supports it; lacking
    // any of these, the whole group is hidden.
    const bool offered = (m_pApp->m_config.Config_Adv & AdvBit::InputMonitor) && m_targetCount != 0 &&
                         m_pApp->HasInputMonitor();
    if (!offered) ShowControls({&m_monitorGroup, &m_targets, &m_monitorSlider}, false);
    Invalidate();
}

void CMonitorSettings::DeactivatePage() {
    if (!m_pApp->HasEventManager() || !m_windowRegistered) return;
    // Cleared before the call, so a failed unregistration is logged once and not tried again at
    // the next deactivation.
    m_windowRegistered = false;
    if (FAILED(m_pApp->UnregisterEventWindow(Window())))
        DebugLog(L" UnregisterEvent failed hWnd = 0x%x, hDevice = 0x%x.\n", WindowNumber(), Endpoint());
}

// Returns the current input's entry, created on first use, with one state per row; new rows start
// as unknown. States are matched to targets by row index, so they hold only while the list keeps
// its order.
CMonitorSettings::KnownStates& CMonitorSettings::KnownRows() {
    KnownStates& rows = m_knownRows[Endpoint()];
    rows.resize(static_cast<size_t>(m_targets.GetCount()));
    return rows;
}

void CMonitorSettings::UpdatePageValues() {
    const auto count = static_cast<size_t>(m_targets.GetCount());
    std::vector<bool> heard(count);
    for (size_t row = 0; row < count; ++row) {
        int state = 0;
        const auto target = static_cast<DWORD>(m_targets.GetItemData(static_cast<int>(row)));
        // A failed query counts as not heard.
        heard[row] = SUCCEEDED(m_pApp->GetInputMonitorState(target, Endpoint(), state)) && state != 0;
    }
    KnownStates& known = KnownRows();
    // Heard, though every target is known to be off: it was switched on elsewhere, and where is not known.
    const bool knownOff = std::ranges::all_of(known, [](const auto& state) { return state == false; });
    // An unknown state is not equal to false, so a single unknown row is enough to keep the states
    // as they are.
    if (knownOff && std::ranges::find(heard, true) != heard.end()) known.assign(count, std::nullopt);
    // A target whose state is not known shows the input's one state, so that no click switches on a
    // target that was shown unticked.
    m_shownRows.assign(count, false);
    // A silent target is certainly off, and is recorded so. For heard targets the record decides:
    // with all three heard and known as on, off and unknown, the ticks are on, off, on.
    for (size_t row = 0; row < count; ++row) {
        if (!heard[row]) known[row] = false;
        m_shownRows[row] = heard[row] && known[row].value_or(true);
        m_targets.SetCheck(static_cast<int>(row), m_shownRows[row]);
    }
    UpdateMonitorVolume();
}

// Has no value when nothing is selected, and the level functions then do nothing.
std::optional<DWORD> CMonitorSettings::SelectedTarget() const {
    const int selected = m_targets.GetCurSel();
    if (selected < 0 || selected >= m_targets.GetCount()) return std::nullopt;
    return static_cast<DWORD>(m_targets.GetItemData(selected));
}

// Shows the level between the selected target and this input, so it runs after a new selection as
// well as after a refresh. If the level cannot be read the slider stays where it is.
void CMonitorSettings::UpdateMonitorVolume() {
    if (!m_pApp->HasInputMonitor()) return;
    const auto target = SelectedTarget();
    if (!target) return;
    float level = 0;
    if (FAILED(m_pApp->GetMonitorLevel(*target, Endpoint(), level))) {
        DebugLog(L" m_spInputMonitor->GetConnectionVolume failed\n");
        return;
    }
    // Rounded, so that a level set from the slider reads back at the same position.
    m_monitorSlider.SetPos(static_cast<int>(std::lround(level * kMonitorScale)));
}

void CMonitorSettings::OnInputMonitorCheck() {
    if (!m_pApp->HasInputMonitor()) return;
    const auto count = static_cast<size_t>(m_targets.GetCount());
    KnownStates& known = KnownRows();
    // Rows not shown before count as unticked in the comparison below.
    m_shownRows.resize(count);
    // With every target's state known, every row goes to the driver; otherwise only the row that the
    // user changed, so that no target is switched on or off by a tick that was a guess.
    const bool allKnown = std::ranges::all_of(known, [](const auto& state) { return state.has_value(); });
    for (size_t row = 0; row < count; ++row) {
        const bool checked = m_targets.GetCheck(static_cast<int>(row));
        const bool changed = checked != m_shownRows[row];
        m_shownRows[row] = checked;
        // Take two unknown targets, both shown ticked: unticking the second sends only that row
        // and leaves the first unknown. allKnown was settled before the loop, so the click that
        // makes the last state known still sends just its own row.
        if (!allKnown && !changed) continue;
        known[row] = checked;
        const auto target = static_cast<DWORD>(m_targets.GetItemData(static_cast<int>(row)));
        if (FAILED(m_pApp->SetMonitorConnection(target, Endpoint(), checked)))
            DebugLog(L" m_spInputMonitor->SetConnectionState failed\n");
    }
}

// Acts only on the monitor slider and answers kNotHandled even after setting the level, which
// leaves the message open to CMicSettings's handler for the same message.
Answer CMonitorSettings::OnHScroll(WPARAM request, LPARAM slider) {
    if (reinterpret_cast<HWND>(slider) != m_monitorSlider.GetSafeHwnd()) return kNotHandled;
    const auto target = SelectedTarget();
    if (!m_pApp->HasInputMonitor() || !target) return kNotHandled;
    // Divides as double, since whole numbers would give 0 for every position below 100; position
    // 37 becomes 0.37.
    const float level =
        static_cast<float>(SliderPosition(request, slider) / static_cast<double>(kMonitorScale));
    if (FAILED(m_pApp->SetMonitorLevel(*target, Endpoint(), level)))
        DebugLog(L" m_spInputMonitor->SetConnectionVolume failed\n");
    return kNotHandled;
}

CMicSettings::CMicSettings() : CMonitorSettings(kTemplate, IDC_MIC_SETTINGS_FRAME, L"CMicSettings") {
    On(WM_HSCROLL, &CMicSettings::OnHScroll);
    // The boost's box keeps the system's look of a field that cannot be typed into, and paints its own
    // background, so that a new value leaves nothing of the old one behind.
    On(WM_CTLCOLORSTATIC, [this](WPARAM, LPARAM control) -> Answer {
        if (reinterpret_cast<HWND>(control) != m_boostText.GetSafeHwnd()) return kNotHandled;
        return Default();
    });
}

void CMicSettings::DoDataExchange(CDataExchange& dx) {
    CMonitorSettings::DoDataExchange(dx);
    dx.Control(IDC_MIC_BOOST_GROUP, m_boostGroup);
    dx.Control(IDC_MIC_BOOST_SLIDER, m_boostSlider);
    dx.Control(IDC_MIC_BOOST_TEXT, m_boostText);
}

// Sets no range for the boost slider, because the number of steps belongs to the microphone and is
// read in ActivatePage.
void CMicSettings::InitPage() {
    m_boostGroup.SetText(LocalizeCString(L"IDS_MIC_BOOST_BOX"));
    FlowGroup(kBoostGroup);
    m_boostSlider.SetTicFreq(kOneStep);
    m_boostSlider.SetPageSize(kOneStep);
    m_boostSlider.m_styleIndex = kSliderStyle;
    UpdateBoostText();
    // Comes after the boost group has been placed, so that the monitor group follows it.
    CMonitorSettings::InitPage();
}

void CMicSettings::ActivatePage() {
    // Starts from 0 so that a microphone whose boost cannot be read has its boost controls hidden,
    // not left with the previous one's steps.
    m_highestStep = 0;
    MicBoost boost;
    if (m_pApp->GetMicBoost(Endpoint(), boost)) {
        m_highestStep = boost.highestStep;
        // The range has to precede the position, because a slider limits a new position to the
        // range it has at that moment.
        m_boostSlider.SetRange(0, m_highestStep, true);
        // Whole decibels, then whole steps, both toward zero.
        m_boostPosition = static_cast<int>(boost.decibels) / kBoostDbPerStep;
        // A boost of 29.9 dB becomes 29, then step 2, and the text reads 20 dB.
        m_boostSlider.SetPos(m_boostPosition);
        UpdateBoostText();
    }
    // A microphone with boost steps shows them again after one that had none.
    ShowControls({&m_boostGroup, &m_boostSlider, &m_boostText}, m_highestStep != 0);
    CMonitorSettings::ActivatePage();
}

Answer CMicSettings::OnHScroll(WPARAM request, LPARAM slider) {
    if (reinterpret_cast<HWND>(slider) != m_boostSlider.GetSafeHwnd()) return kNotHandled;
    m_boostPosition = SliderPosition(request, slider);
    m_pApp->SetMicBoost(Endpoint(), static_cast<float>(m_boostPosition * kBoostDbPerStep));
    UpdateBoostText();
    return kNotHandled;
}

// Takes the value from m_boostPosition, not from the slider, so callers update that member first.
void CMicSettings::UpdateBoostText() {
    m_boostText.SetWindowText(Format(L"%d dB", kBoostDbPerStep * m_boostPosition));
}

}  // namespace zelk

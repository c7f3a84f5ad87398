/*
 * Shows and changes an endpoint's bass routing switch and bass boost. InitPage prepares the slider
 * and reads the stored option mask; UpdatePageValues then loads the endpoint's two values and
 * shows the controls that both the mask and the endpoint's bass feature allow. The application
 * takes switch and boost in one call, so a handler that changes one also sends the other, with
 * m_boost as their shared copy of the slider position.
 */
#include "pages/playback/BassSettings.h"

#include "core/Localize.h"
#include "core/Storage.h"
#include "platform/Format.h"

namespace zelk {

namespace {

constexpr int kBoostSteps = 3;  // positions 0 to 3
constexpr int kOneStep = 1;     // the slider moves a boost step at a time
constexpr double kDbPerStep = 3.0;
constexpr double kLowestBoostDb = 3.0;
constexpr int kSliderStyle = 2;
// Both option bits are set, so a machine with no stored value offers the routing box and the
// boost.
constexpr int kDefaultBassOptions = 3;
constexpr int kRoutingOption = 0x1;
constexpr int kBoostOption = 0x2;

constexpr UINT kBassGroup[] = {IDC_BASS_GROUP, IDC_BASS_ROUTING, IDC_BASS_BOOST_SLIDER, IDC_BASS_BOOST_TEXT,
                               IDC_BASS_BOOST_CAPTION};

}  // namespace

CBassSettings::CBassSettings(UINT templateId, UINT frameId, const wchar_t* className)
    : CDeviceSettings(templateId, frameId, className) {
    OnCommand(IDC_BASS_ROUTING, BN_CLICKED, &CBassSettings::OnOptimizeBassRouting);
    On(WM_HSCROLL, &CBassSettings::OnHScroll);
}

void CBassSettings::DoDataExchange(CDataExchange& dx) {
    CDeviceSettings::DoDataExchange(dx);
    dx.Control(IDC_BASS_GROUP, m_bassGroup);
    dx.Control(IDC_BASS_ROUTING, m_routing);
    dx.Control(IDC_BASS_BOOST_TEXT, m_boostText);
    dx.Control(IDC_BASS_BOOST_SLIDER, m_boostSlider);
    dx.Control(IDC_BASS_BOOST_CAPTION, m_boostCaption);
}

void CBassSettings::InitPage() {
    m_bassGroup.SetText(LocalizeCString(L"IDS_BASS_BOX"));
    m_routing.SetWindowText(LocalizeCString(L"IDS_BASS_ENABLE"));
    m_boostCaption.SetWindowText(LocalizeCString(L"IDS_BASS_BOOST_TXT"));

    m_boostSlider.SetRange(0, kBoostSteps);
    m_boostSlider.SetPageSize(kOneStep);
    m_boostSlider.SetLineSize(kOneStep);
    m_boostSlider.SetTicFreq(kOneStep);
    m_boostSlider.m_styleIndex = kSliderStyle;

    m_bassOptions =
        static_cast<int>(m_pApp->ReadStoredInteger(Scope::Machine, Kind::Value, nullptr, L"Config_Bass")
                             .value_or(kDefaultBassOptions));
    FlowGroup(kBassGroup);
}

void CBassSettings::UpdatePageValues() {
    int enable = 0;
    int boost = 0;
    m_pApp->GetBassSettings(Endpoint(), enable, boost);
    m_routing.m_checked = enable ? TRUE : FALSE;
    m_routing.Invalidate();
    // UpdateBassBoostText works from m_boost, not from the slider, so the member has to be set
    // first.
    m_boost = boost;
    m_boostSlider.SetPos(m_boost);
    UpdateBassBoostText();

    const bool bass = m_pApp->HasEndpointFeature(Endpoint(), Feature::Bass) != 0;
    // With a mask of 1, an endpoint that has the feature shows the routing box but no slider;
    // without the feature the whole group goes, whatever the mask.
    const bool routing = bass && (m_bassOptions & kRoutingOption);
    const bool boosting = bass && (m_bassOptions & kBoostOption);
    ShowControls({&m_bassGroup}, bass);
    ShowControls({&m_routing}, routing);
    ShowControls({&m_boostText, &m_boostSlider, &m_boostCaption}, boosting);
}

void CBassSettings::UpdateBassBoostText() {
    // Position 0 gives 3.0 dB and position 2 gives 3.0 * 2 + 3.0 = 9.0 dB.
    m_boostText.SetWindowText(Format(L"%3.1fdB", kDbPerStep * m_boost + kLowestBoostDb));
}

void CBassSettings::OnOptimizeBassRouting() {
    m_pApp->SetBassSettings(Endpoint(), m_routing.m_checked ? 1 : 0, m_boost);
}

Answer CBassSettings::OnHScroll(WPARAM request, LPARAM slider) {
    const int position = SliderPosition(request, slider);
    // WM_HSCROLL arrives for whichever horizontal slider moved, so the window handle has to pick
    // out the boost slider.
    if (reinterpret_cast<HWND>(slider) == m_boostSlider.GetSafeHwnd()) {
        m_boost = position;
        m_pApp->SetBassSettings(Endpoint(), m_routing.m_checked ? 1 : 0, m_boost);
        UpdateBassBoostText();
    }
    return kNotHandled;
}

}  // namespace zelk

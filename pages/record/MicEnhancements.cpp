/*
 * Shows the driver's noise suppression as one check box and writes it back on a click. Activation
 * fills the box from the control block of the current endpoint; a click reads that block afresh,
 * changes its bypass flag and sends it back. When either step fails, the box is set from the
 * driver again.
 */
#include "core/Localize.h"
#include "core/Log.h"
#include "pages/common/PageLayout.h"
#include "pages/record/MicrophonePages.h"
#include "res/pages/microphone.h"
#include "ui/drawing/Layout.h"

namespace zelk {

namespace {

constexpr int kGroupX = 8;
constexpr int kGroupY = 16;
constexpr UINT kNoiseGroup[] = {IDC_NOISE_GROUP, IDC_NOISE_ENABLE};

}  // namespace

CMicEnhancements::CMicEnhancements() : CVekdialog(kTemplate) {
    On(WM_PAINT, [this](WPARAM, LPARAM) -> Answer {
        const CPaintDC dc(*this);
        return 0;
    });
    OnCommand(IDC_NOISE_ENABLE, BN_CLICKED, &CMicEnhancements::SetNoisegateSettings);
}

void CMicEnhancements::DoDataExchange(CDataExchange& dx) {
    dx.Control(IDC_NOISE_FRAME, m_frame);
    dx.Control(IDC_NOISE_ENABLE, m_enable);
    dx.Control(IDC_NOISE_GROUP, m_group);
}

bool CMicEnhancements::OnInitDialog() {
    CVekdialog::OnInitDialog();
    m_group.SetWindowText(LocalizeCString(L"IDS_NOISEGATE_BOX"));
    m_enable.SetWindowText(LocalizeCString(L"IDS_NOISEGATE_ENABLE"));
    FitPageFrame(*this, m_frame);
    int x = kGroupX, y = kGroupY;
    FlowControlGroup(GetSafeHwnd(), kNoiseGroup, kGroupGap, kGroupBottomLimit, x, y);
    return true;
}

BOOL CMicEnhancements::OnSetActive() {
    DebugLog(L" CMicEnhancements::OnSetActive hdevice = 0x%x\n", Endpoint());
    ShowDriverState();
    return TRUE;
}

void CMicEnhancements::ShowDriverState() {
    NoiseReducerBlock block;
    // The box is the inverse of the bypass flag: a bypassed block gives an unchecked box, as does
    // a failed read.
    m_enable.m_checked = m_pApp && m_pApp->GetNoiseReducerCtrls(Endpoint(), block) && !block.Bypassed();
    m_enable.Invalidate();
}

void CMicEnhancements::SetNoisegateSettings() {
    UpdateData(true);
    NoiseReducerBlock block;
    // Without a freshly read block there are no other bits to preserve, so nothing is written.
    if (!m_pApp || !m_pApp->GetNoiseReducerCtrls(Endpoint(), block)) return ShowDriverState();

    // The other bits belong to the driver and go back as they came.
    block.SetBypassed(!m_enable.m_checked);
    const HRESULT hr = m_pApp->SetNoiseReducerCtrls(Endpoint(), block);
    if (FAILED(hr)) {
        DebugLog(L" SetNoisegateSettings: SetControls{Ex) failed! hr = %x\n", hr);
        // The box already shows the user's choice, which the driver refused, so it is read back.
        ShowDriverState();
    }
}

}  // namespace zelk

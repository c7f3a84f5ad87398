/*
 * Runs a page without controls of its own beyond the frame, which is fitted at initialisation;
 * activation only logs the current endpoint.
 */
#include "pages/record/KaraokeSettings.h"

#include "core/Log.h"
#include "pages/common/PageLayout.h"
#include "platform/Gdi.h"
#include "res/pages/devices.h"

namespace zelk {

CKaraokeSettings::CKaraokeSettings() : CVekdialog(kTemplate) {
    On(WM_PAINT, &CKaraokeSettings::OnPaint);
}

void CKaraokeSettings::DoDataExchange(CDataExchange& dx) {
    dx.Control(IDC_KARAOKE_FRAME, m_frame);
}

bool CKaraokeSettings::OnInitDialog() {
    CVekdialog::OnInitDialog();
    FitPageFrame(*this, m_frame);
    return true;
}

BOOL CKaraokeSettings::OnSetActive() {
    DebugLog(L" CKaraokeSettings::OnSetActive hdevice = 0x%x\n", m_pApp->m_currentEndpoint);
    return TRUE;
}

void CKaraokeSettings::OnPaint() {
    // Creating the paint context validates the update region; without it Windows would keep
    // sending WM_PAINT.
    const CPaintDC dc(*this);
}

}  // namespace zelk

// The application object's way to the beam-forming vendor's library, which pages use through it.
#include "core/App.h"

namespace zelk {

DWORD CZelkCPLApp::GetBeamFilter() const {
    return m_andra ? m_andra->GetFilter() : CAndraApi::kNotAvailable;
}

DWORD CZelkCPLApp::SetBeamFilter(DWORD filter) {
    return m_andra ? m_andra->SetFilter(filter) : CAndraApi::kNotAvailable;
}

CZelkCPLApp::BeamModes CZelkCPLApp::AvailableBeamModes() const {
    if (!m_andra) return {};
    return {m_andra->IsSpeakerPhoneAvailable(), m_andra->IsVoiceRecordingAvailable(),
            m_andra->IsDirectionalBeamAvailable()};
}

}  // namespace zelk

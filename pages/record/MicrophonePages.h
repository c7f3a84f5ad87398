// The microphone's processing pages: the driver's noise suppression, and the beam-forming vendor's
// modes, which its own library keeps for every microphone alike.
#pragma once

#include <array>

#include "pages/common/VekDialog.h"
#include "platform/Gdi.h"
#include "res/UiIds.h"
#include "ui/controls/Skinned.h"
#include "ui/controls/StaticLink.h"
#include "ui/drawing/PngBitmap.h"

namespace zelk {

// The page keeps nothing but its check box: it shows the driver's word as read at its activation.
class CMicEnhancements : public CVekdialog {
  public:
    static constexpr UINT kTemplate = IDD_MIC_ENHANCEMENTS;
    CMicEnhancements();

    BOOL OnSetActive() override;

  protected:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;

  private:
    DWORD Endpoint() const { return m_pApp ? m_pApp->m_currentEndpoint : 0; }
    // The check box from the driver's word: checked while suppression is on, unchecked when unread.
    void ShowDriverState();
    void SetNoisegateSettings();

    CVekgroup m_frame;
    CVekgroup m_group;
    CVekcheck m_enable;
};

// Filter values of the beam-forming library.
enum class BeamFilter : DWORD { None = 0, Voice = 1, Directional = 2, Speakerphone = 3 };

class CMicBeamForming : public CVekdialog {
  public:
    static constexpr UINT kTemplate = IDD_MIC_BEAMFORMING;
    CMicBeamForming();

    BOOL OnSetActive() override;

    // The modes that the machine offers, probed once at initialisation: speakerphone, voice, beam.
    std::array<int, 3> m_available{};

  protected:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;

  private:
    void AddRadioToolTip(CVekradio& radio, const wchar_t* key, int enable) const;
    void InvalidatePicture() const;
    void OnPaint();
    void Choose(BeamFilter filter);
    void OnNoAudioEnhancements() { Choose(BeamFilter::None); }
    void OnSpeakerphone() { Choose(BeamFilter::Speakerphone); }
    void OnVoiceEnhancements() { Choose(BeamFilter::Voice); }
    void OnDirectionalBeam() { Choose(BeamFilter::Directional); }

    CVekgroup m_frame;
    CVekgroup m_group;
    CVekradio m_off;
    CVekradio m_speakerphone;
    CVekradio m_voice;
    CVekradio m_directional;
    CStatic m_vendorPlace;
    CStaticLink m_link;
    CFont m_font;
    CGdiPlusBitmapResource m_vendor;
    // Pictures of the modes, in the order of kModePictures.
    // The mode pictures, each read when its mode is first shown.
    std::array<CGdiPlusBitmapOnDemand, 4> m_modes;
};

}  // namespace zelk

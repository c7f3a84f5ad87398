// The pages of the main window. Each is its own class on the page base with its own template; a page
// whose contents are still to come shows the frame of its template only, and its real class replaces
// its line here.
#pragma once

#include "res/UiIds.h"
#include "ui/controls/VekDialog.h"

namespace zelk {

template <UINT TemplateId>
class CPageFrame : public CVekdialog {
  public:
    static constexpr UINT kTemplate = TemplateId;
    CPageFrame() : CVekdialog(TemplateId) {}
};

// The endpoints that a levels page shows.
enum class LevelsMode { Playback = 1, Record = 2 };

class CPortMap : public CPageFrame<IDD_PORTMAP> {};
class CLevelsVista : public CPageFrame<IDD_LEVELS> {
  public:
    LevelsMode m_mode = LevelsMode::Playback;
};
class CEqualizer : public CPageFrame<IDD_EQUALIZER> {};
class CEqualizerFFT : public CPageFrame<IDD_EQUALIZER_FFT> {};
class CPrefGeneral : public CPageFrame<IDD_PREF_GENERAL> {};
class CSpeakerSetup : public CPageFrame<IDD_SPEAKER_SETUP> {};
class CSpeakerSettings : public CPageFrame<IDD_SPEAKER_SETTINGS> {};
class CKaraokeSettings : public CPageFrame<IDD_KARAOKE> {};
class CHeadphoneSetup : public CPageFrame<IDD_HEADPHONE_SETUP> {};
class CHeadphoneSettings : public CPageFrame<IDD_HEADPHONE_SETTINGS> {};
class CSpdifOutSettings : public CPageFrame<IDD_SPDIFOUT_SETTINGS> {};
class CSpdifInSettings : public CPageFrame<IDD_SPDIFIN_SETTINGS> {};
class CLineInSettings : public CPageFrame<IDD_LINEIN_SETTINGS> {};
class CMicSettings : public CPageFrame<IDD_MIC_SETTINGS> {};
class CPrefCustom : public CPageFrame<IDD_PREF_CUSTOM> {};
class CPrefMiniPanel_1 : public CPageFrame<IDD_PREF_MINIPANEL_1> {};
class CPrefMiniPanel_2 : public CPageFrame<IDD_PREF_MINIPANEL_2> {};
class CPrefMiniPanel_3 : public CPageFrame<IDD_PREF_MINIPANEL_3> {};
class CPrefMiniPanel_4 : public CPageFrame<IDD_PREF_MINIPANEL_4> {};
class CPrefMiniPanel_5 : public CPageFrame<IDD_PREF_MINIPANEL_5> {};

}  // namespace zelk

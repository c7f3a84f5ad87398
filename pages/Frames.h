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

class CSpeakerDolby : public CPageFrame<IDD_SPEAKER_DOLBY> {};
class CHeadphoneDolby : public CPageFrame<IDD_HEADPHONE_DOLBY> {};
class CSpdifOutDolby : public CPageFrame<IDD_SPDIFOUT_DOLBY> {};
class CMicEnhancements : public CPageFrame<IDD_MIC_ENHANCEMENTS> {};
class CMicBeamForming : public CPageFrame<IDD_MIC_BEAMFORMING> {};

}  // namespace zelk

// The karaoke page: it keeps its slot among the pages and the frame of a settings page, holds no
// settings, and no tree entry leads to it.
#pragma once

#include "pages/common/VekDialog.h"
#include "res/UiIds.h"
#include "ui/controls/Skinned.h"

namespace zelk {

class CKaraokeSettings : public CVekdialog {
  public:
    static constexpr UINT kTemplate = IDD_KARAOKE;
    CKaraokeSettings();

    BOOL OnSetActive() override;

  protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

  private:
    void OnPaint();

    CVekgroup m_frame;
};

}  // namespace zelk

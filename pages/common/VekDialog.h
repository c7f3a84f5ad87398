// The page base: every page of the main window is a CVekdialog. The main window calls OnSetActive when
// the page becomes its kind's current page (and again when the current endpoint changes while it stays
// current) and OnKillActive when it stops being current. It hands the skinned controls inside it the
// application object's theme.
#pragma once

#include "core/App.h"
#include "platform/Dialog.h"

namespace zelk {

class CVekdialog : public CDialog {
  public:
    // The page's own template, from which the main window creates it.
    explicit CVekdialog(UINT templateId);

    virtual BOOL OnSetActive() { return TRUE; }
    virtual BOOL OnKillActive() { return TRUE; }
    // A control of this endpoint changed outside the panel. The block that came with the service's
    // message is freed after this returns, whether or not the page answers it.
    virtual void OnControlChange(DWORD /*handle*/) {}

    CZelkCPLApp* m_pApp = nullptr;

  private:
    // The main window paints the skin behind every page, so a page leaves its background alone and its
    // plain labels stand on the skin in the theme's text colour.
    LRESULT OnCtlColor(WPARAM dc, LPARAM);
};

}  // namespace zelk

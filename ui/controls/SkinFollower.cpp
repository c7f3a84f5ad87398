#include "ui/controls/SkinFollower.h"

#include "core/App.h"

namespace zelk {

bool SkinFollower::ThemeChanged() {
    if (!m_pApp) {
        // The application is reachable once it has a main window.
        auto* app = dynamic_cast<CZelkCPLApp*>(CWinApp::Current());
        if (!app || !app->GetMainWnd()) return false;
        m_pApp = app;
    }
    if (m_pApp->m_config.Config_Theme == m_nSkinTheme) return false;
    m_nSkinTheme = m_pApp->m_config.Config_Theme;
    return true;
}

}  // namespace zelk

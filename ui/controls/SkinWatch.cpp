#include "ui/controls/SkinWatch.h"

namespace zelk {

CZelkCPLApp* CSkinWatch::Changed() {
    if (!m_pApp) {
        CWinApp* application = CWinApp::Current();
        if (!application || !application->GetMainWnd()) return nullptr;
        m_pApp = dynamic_cast<CZelkCPLApp*>(application);
        if (!m_pApp) return nullptr;
    }
    const int theme = m_pApp->m_config.Config_Theme;
    const unsigned generation = m_pApp->m_theme.Generation();
    if (theme == m_nSkinTheme && generation == m_generation) return nullptr;
    m_nSkinTheme = theme;
    m_generation = generation;
    return m_pApp;
}

}  // namespace zelk

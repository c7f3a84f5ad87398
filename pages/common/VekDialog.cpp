#include "pages/common/VekDialog.h"

#include "core/driver/Service.h"
#include "platform/Com.h"
#include "ui/controls/SkinWatch.h"

namespace zelk {

CVekdialog::CVekdialog(UINT templateId) : CDialog(templateId) {
    On(WM_ERASEBKGND, [](WPARAM, LPARAM) -> Answer { return TRUE; });
    On(WM_CTLCOLORSTATIC, &CVekdialog::OnCtlColor);
    On(WM_CTLCOLORBTN, &CVekdialog::OnCtlColor);
    On(WM_CTLCOLORDLG, &CVekdialog::OnCtlColor);
    On(WM_GET_THEME_SOURCE, [this](WPARAM, LPARAM) -> Answer { return ThemeSourceAnswer(m_pApp); });
    On(driver::WM_CONTROL_CHANGE, [this](WPARAM handle, LPARAM block) -> Answer {
        const TaskMemory owned(reinterpret_cast<void*>(block));
        OnControlChange(static_cast<DWORD>(handle));
        return 0;
    });
}

LRESULT CVekdialog::OnCtlColor(WPARAM dc, LPARAM) {
    const auto hdc = reinterpret_cast<HDC>(dc);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, m_pApp ? m_pApp->m_theme.m_active.values.textColor : RGB(255, 255, 255));
    return reinterpret_cast<LRESULT>(GetStockObject(HOLLOW_BRUSH));
}

}  // namespace zelk

#include "ui/controls/MyComboBox.h"

#include <algorithm>

#include "platform/Gdi.h"

namespace zelk {

CMyComboBox::CMyComboBox() {
    OnReflectedCommand(CBN_DROPDOWN, &CMyComboBox::OnDropdown);
}

Answer CMyComboBox::OnDropdown() {
    const CClientDC dc(GetSafeHwnd());
    const auto font = dc.Select(GetFont());
    const int scrollBar = GetSystemMetrics(SM_CXVSCROLL);
    int width = 0;
    for (int i = 0, count = GetCount(); i < count; ++i)
        width = std::max(width, static_cast<int>(dc.GetTextExtent(GetLBText(i)).cx) + scrollBar);
    width += dc.GetTextExtent(L"0").cx;
    SetDroppedWidth(width);
    return kNotHandled;
}

}  // namespace zelk

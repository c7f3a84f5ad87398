#include "platform/kits/NewMenu.h"

#include <algorithm>

#include "platform/Window.h"

namespace zelk {

namespace {

constexpr int kPadding = 3;
constexpr int kTextGap = 8;
constexpr int kTextRight = 24;
constexpr int kSeparatorHeight = 9;
constexpr COLORREF kKeyColor = RGB(255, 0, 255);

// The kit's menus alive now; menus live on the user-interface thread only.
std::vector<const CNewMenu*>& LiveMenus() {
    static std::vector<const CNewMenu*> menus;
    return menus;
}

// The menu font, in bold for the default item.
CFont MenuFont(bool bold) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    if (bold) metrics.lfMenuFont.lfWeight = FW_BOLD;
    return CFont(metrics.lfMenuFont);
}

bool IsDefault(HMENU menu, UINT id) {
    const UINT chosen = GetMenuDefaultItem(menu, FALSE, 0);
    return chosen != static_cast<UINT>(-1) && chosen == id;
}

}  // namespace

CNewMenu::CNewMenu() : m_menu(CreatePopupMenu()) {
    LiveMenus().push_back(this);
}

CNewMenu::~CNewMenu() {
    std::erase(LiveMenus(), this);
}

const CNewMenu* CNewMenu::Of(HMENU menu) {
    for (const CNewMenu* live : LiveMenus())
        if (live->m_menu.Get() == menu) return live;
    return nullptr;
}

const CNewMenuItem* CNewMenu::Find(ULONG_PTR data) const {
    const auto* wanted = reinterpret_cast<const CNewMenuItem*>(data);
    const auto found = std::ranges::find_if(m_items, [&](const auto& item) { return item.get() == wanted; });
    return found == m_items.end() ? nullptr : found->get();
}

void CNewMenu::Append(std::unique_ptr<CNewMenuItem> item, UINT type) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_DATA;
    info.fType = MFT_OWNERDRAW | type;
    info.wID = item->id;
    info.dwItemData = reinterpret_cast<ULONG_PTR>(item.get());
    InsertMenuItemW(m_menu.Get(), static_cast<UINT>(GetMenuItemCount(m_menu.Get())), TRUE, &info);
    m_items.push_back(std::move(item));
}

void CNewMenu::AppendItem(UINT id, std::wstring text, UINT bitmapId) {
    auto item = std::make_unique<CNewMenuItem>();
    item->id = id;
    item->text = std::move(text);
    if (bitmapId) item->icon.LoadBitmap(bitmapId);
    Append(std::move(item), 0);
}

void CNewMenu::AppendSeparator() {
    auto item = std::make_unique<CNewMenuItem>();
    item->separator = true;
    Append(std::move(item), MFT_SEPARATOR);
}

void CNewMenu::SetDefaultItem(UINT position) const {
    SetMenuDefaultItem(m_menu.Get(), position, TRUE);
}

void CNewMenu::TrackPopupMenu(UINT flags, POINT screen, const CWnd& owner) const {
    ::TrackPopupMenu(m_menu.Get(), flags, screen.x, screen.y, 0, owner.GetSafeHwnd(), nullptr);
}

const CNewMenuItem* CNewMenu::ItemOf(HMENU menu, UINT position) {
    const CNewMenu* owner = Of(menu);
    if (!owner) return nullptr;
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_DATA;
    if (!GetMenuItemInfoW(menu, position, TRUE, &info)) return nullptr;
    return owner->Find(info.dwItemData);
}

bool CNewMenu::MeasureItem(MEASUREITEMSTRUCT& measure) {
    if (measure.CtlType != ODT_MENU) return false;
    // The measuring message names no menu, so the item is looked for in every live one.
    const CNewMenuItem* item = nullptr;
    for (const CNewMenu* live : LiveMenus())
        if ((item = live->Find(measure.itemData))) break;
    if (!item) return false;
    if (item->separator) {
        measure.itemWidth = kIconSize;
        measure.itemHeight = kSeparatorHeight;
        return true;
    }
    const CFont font = MenuFont(true);
    const CClientDC dc(nullptr);
    const auto selected = dc.Select(font);
    const SIZE text = dc.GetTextExtent(item->text);
    measure.itemWidth = static_cast<UINT>(kPadding + kIconSize + kTextGap + text.cx + kTextRight);
    measure.itemHeight = static_cast<UINT>(kIconSize + 2 * kPadding);
    return true;
}

bool CNewMenu::DrawItem(const DRAWITEMSTRUCT& draw) {
    if (draw.CtlType != ODT_MENU) return false;
    const auto menu = reinterpret_cast<HMENU>(draw.hwndItem);
    const CNewMenu* owner = Of(menu);
    const CNewMenuItem* item = owner ? owner->Find(draw.itemData) : nullptr;
    if (!item) return false;

    const CDC dc(draw.hDC);
    RECT rect = draw.rcItem;
    const bool selected = (draw.itemState & ODS_SELECTED) != 0;
    dc.FillSolidRect(rect, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    if (item->separator) {
        RECT line{rect.left + kPadding, (rect.top + rect.bottom) / 2, rect.right - kPadding, 0};
        line.bottom = line.top + 1;
        dc.FillSolidRect(line, GetSysColor(COLOR_GRAYTEXT));
        return true;
    }
    if (item->icon) {
        const CMemoryDC source(draw.hDC);
        const auto picture = source.Select(item->icon);
        const SIZE size = item->icon.GetSize();
        TransparentBlt(draw.hDC, rect.left + kPadding, rect.top + (RectHeight(rect) - kIconSize) / 2,
                       kIconSize, kIconSize, source.GetSafeHdc(), 0, 0, size.cx, size.cy, kKeyColor);
    }
    const CFont font = MenuFont(IsDefault(menu, draw.itemID));
    const auto chosenFont = dc.Select(font);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc.SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    rect.left += kPadding + kIconSize + kTextGap;
    dc.DrawText(item->text, rect, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    dc.SetTextColor(oldColor);
    dc.SetBkMode(oldMode);
    return true;
}

}  // namespace zelk

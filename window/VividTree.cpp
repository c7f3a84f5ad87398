#include "window/VividTree.h"

#include <algorithm>
#include <cstdlib>

#include "res/Resource.h"

namespace zelk {

namespace {

constexpr int kFrameCorner = 4;
constexpr int kFrameInset = 2;
constexpr int kArrowInset = 3;
constexpr int kGlyphGap = 2;
// The tree view indents leaves by at least 19 pixels; their text stands a little further left, so that
// the longest of them keeps clear of the selection arrow in a tree 110 pixels wide.
constexpr int kLeafTextPull = 4;
constexpr COLORREF kRootShadow = 0x4B4B4B;
constexpr COLORREF kArrowEdge = 0xFFFFFF;
constexpr COLORREF kArrowFill = 0x000000;
constexpr UINT kWheelLines = 3;  // the system's usual lines per notch, should it not say

}  // namespace

VividTree::VividTree() {
    m_collapsed.LoadBitmap(IDB_TREE_COLLAPSED);
    m_expanded.LoadBitmap(IDB_TREE_EXPANDED);
    On(WM_ERASEBKGND, [](WPARAM, LPARAM) -> Answer { return TRUE; });
    On(WM_PAINT, &VividTree::OnPaint);
    // The expansion goes ahead; the parent is not told.
    OnReflectedNotify(TVN_ITEMEXPANDING, &VividTree::OnItemexpanding);
    On(WM_MOUSEWHEEL, &VividTree::OnMouseWheel);
    On(WM_KEYDOWN, &VividTree::OnKeyDown);
}

void VividTree::OnPaint() {
    // Every paint draws the whole control. The tree view moves its rows' pixels itself when rows come
    // and go, and those moved pixels still hold the background of their old place.
    Invalidate(false);
    const CPaintDC paint(*this);
    const RECT client = GetClientRect();
    if (!m_background && m_backgroundMode == kTreeBackgroundParentCopy) {
        CheckCornersVisible(paint, client);
        if (std::ranges::all_of(m_cornerSeen, [](bool seen) { return seen; })) SnapshotParentBackground();
    }
    const Area area = DrawingArea(client);
    const int width = client.right - client.left, height = client.bottom - client.top;

    const CMemoryDC memory(paint.GetSafeHdc());
    CBitmap canvas;
    canvas.CreateCompatibleBitmap(paint.GetSafeHdc(), width, height);
    const auto selectedCanvas = memory.Select(canvas);
    const auto selectedFont = memory.Select(static_cast<HGDIOBJ>(GetFont()));
    const int mode = memory.SetBkMode(TRANSPARENT);
    // The parent's pixels stay where they are while the rows scroll over them.
    if (m_background) {
        const CMemoryDC source(paint.GetSafeHdc());
        const auto selected = source.Select(m_background);
        memory.BitBlt(client.left, client.top, width, height, source.GetSafeHdc(), 0, 0, SRCCOPY);
    }
    DrawItems(memory, area);
    paint.BitBlt(client.left, client.top, width, height, memory.GetSafeHdc(), 0, 0, SRCCOPY);
    memory.SetBkMode(mode);
}

void VividTree::CheckCornersVisible(const CDC& dc, const RECT& client) {
    const std::array<POINT, 4> corners{{{client.left, client.top},
                                        {client.left, client.bottom - 1},
                                        {client.right - 1, client.top},
                                        {client.right - 1, client.bottom - 1}}};
    for (size_t i = 0; i < corners.size(); ++i)
        if (!m_cornerSeen[i]) m_cornerSeen[i] = dc.PtVisible(corners[i].x, corners[i].y);
}

void VividTree::SnapshotParentBackground() {
    const HWND parent = GetParentHandle();
    if (!parent) return;
    const CClientDC parentDc(parent);
    const RECT rect = GetRectInParent();
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    const CMemoryDC memory(parentDc.GetSafeHdc());
    if (!m_background.CreateCompatibleBitmap(parentDc.GetSafeHdc(), width, height)) return;
    const auto selected = memory.Select(m_background);
    // The parent paints its background into the copy: on the screen the tree's own last rows may still
    // stand where the parent has not painted since.
    POINT previous{};
    SetViewportOrgEx(memory.GetSafeHdc(), -rect.left, -rect.top, &previous);
    ::SendMessageW(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory.GetSafeHdc()), 0);
    SetViewportOrgEx(memory.GetSafeHdc(), previous.x, previous.y, nullptr);
}

VividTree::Area VividTree::DrawingArea(const RECT& client) const {
    const int clientWidth = client.right - client.left;
    Area area{client.left, clientWidth};
    SCROLLINFO horizontal{};
    horizontal.cbSize = sizeof horizontal;
    horizontal.fMask = SIF_RANGE | SIF_POS;
    if (GetScrollInfo(GetSafeHwnd(), SB_HORZ, &horizontal)) {
        area.x = -horizontal.nPos;
        area.width = std::max(horizontal.nMax + 1, clientWidth);
    }
    return area;
}

Answer VividTree::OnMouseWheel(WPARAM wParam, LPARAM) {
    UINT perNotch = kWheelLines;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &perNotch, 0);
    m_wheelRest += GET_WHEEL_DELTA_WPARAM(wParam);
    const int lines = m_wheelRest * static_cast<int>(perNotch) / WHEEL_DELTA;
    if (lines == 0) return 0;
    m_wheelRest -= lines * WHEEL_DELTA / static_cast<int>(perNotch);
    // Turned away from the user the rows move down, toward the first; the tree view stops at either end.
    HTREEITEM first = GetNextItem(nullptr, TVGN_FIRSTVISIBLE);
    for (int step = 0; first && step < std::abs(lines); ++step) {
        const HTREEITEM next = GetNextItem(first, lines > 0 ? TVGN_PREVIOUSVISIBLE : TVGN_NEXTVISIBLE);
        if (!next) break;
        first = next;
    }
    if (first) SendMessage(TVM_SELECTITEM, TVGN_FIRSTVISIBLE, reinterpret_cast<LPARAM>(first));
    return 0;
}

Answer VividTree::OnKeyDown(WPARAM key, LPARAM) {
    const HTREEITEM selected = GetSelectedItem();
    if (!selected || GetParentItem(selected)) return kNotHandled;
    switch (key) {
        case VK_UP:
            // Down enters the group below at its first row, so Up enters the group above at its last.
            if (const HTREEITEM above = GetNextItem(selected, TVGN_PREVIOUSVISIBLE);
                above && GetChildItem(above) && !(GetItemState(above, TVIS_EXPANDED) & TVIS_EXPANDED))
                Expand(above, TVE_EXPAND);
            return kNotHandled;
        case VK_LEFT:
            return 0;
        default:
            return kNotHandled;
    }
}

void VividTree::DrawItems(const CDC& dc, const Area& area) const {
    const bool focused = ::GetFocus() == GetSafeHwnd();
    const bool showSelection = focused || (GetStyle() & TVS_SHOWSELALWAYS);
    for (HTREEITEM item = GetNextItem(nullptr, TVGN_FIRSTVISIBLE); item;
         item = GetNextItem(item, TVGN_NEXTVISIBLE)) {
        const UINT state = GetItemState(item, TVIS_SELECTED | TVIS_EXPANDED);
        const bool root = GetChildItem(item) || !GetParentItem(item);
        const bool selected = (state & TVIS_SELECTED) && showSelection;
        const bool expanded = state & TVIS_EXPANDED;
        const auto text = GetItemRect(item, true);
        if (!text) continue;
        RECT r = *text;
        const RECT row{root ? area.x : area.x + r.left, r.top + 1, area.x + area.width, r.bottom - 1};

        if (root)
            DrawItemFrame(dc, row, expanded ? m_frame[1] : m_frame[3], expanded ? m_frame[0] : m_frame[2]);
        if (selected) DrawArrow(dc, row);

        if (root) {
            const CBitmap& glyph = expanded ? m_expanded : m_collapsed;
            if (glyph) {
                const SIZE size = glyph.GetSize();
                const CMemoryDC source(dc.GetSafeHdc());
                const auto chosen = source.Select(glyph);
                dc.BitBlt(r.left - size.cx - kGlyphGap, r.top, size.cx, size.cy, source.GetSafeHdc(), 0, 0,
                          SRCAND);
            }
        }

        r.top += 1;
        r.bottom -= 1;
        if (!root) OffsetRect(&r, -kLeafTextPull, 0);
        const std::wstring label = GetItemText(item);
        COLORREF color = m_normalText;
        if (selected && !root) {
            color = m_highlightText;
        } else if (root) {
            // A root keeps its own colours when selected, which the arrow marks: the keys stop on a
            // device's row, and a text in one fixed colour could not be read on every theme's frame.
            RECT shadow = r;
            OffsetRect(&shadow, 1, 1);
            const COLORREF previous = dc.SetTextColor(kRootShadow);
            dc.DrawText(label, shadow, 0);
            dc.SetTextColor(previous);
            color = expanded ? m_rootText1 : m_rootText2;
        }
        const COLORREF previous = dc.SetTextColor(color);
        dc.DrawText(label, r, 0);
        dc.SetTextColor(previous);
        // The selection shows whether or not the tree has the focus; the focus mark tells which.
        if (focused && (state & TVIS_SELECTED)) dc.DrawFocusRect(RECT{r.left - 1, r.top, r.right, r.bottom});
    }
}

void VividTree::DrawItemFrame(const CDC& dc, const RECT& row, COLORREF outer, COLORREF inner) const {
    for (const auto& [rect, color] :
         {std::pair{row, outer}, std::pair{RECT{row.left + kFrameInset, row.top + kFrameInset,
                                                row.right - kFrameInset, row.bottom - kFrameInset},
                                           inner}}) {
        const CPen pen(PS_SOLID, 1, color);
        const CBrush brush(color);
        const auto selectedPen = dc.Select(pen);
        const auto selectedBrush = dc.Select(brush);
        dc.RoundRect(rect, kFrameCorner, kFrameCorner);
    }
}

void VividTree::DrawArrow(const CDC& dc, const RECT& row) {
    const int side = row.bottom - row.top;
    const RECT box{row.right - side + kArrowInset, row.top + kArrowInset, row.right - kArrowInset,
                   row.bottom - kArrowInset};
    const std::array<POINT, 4> points{{{box.left, box.top},
                                       {box.left, box.bottom},
                                       {box.right, (box.top + box.bottom) / 2},
                                       {box.left, box.top}}};
    const CPen pen(PS_SOLID, 1, kArrowEdge);
    const CBrush brush(kArrowFill);
    const auto selectedPen = dc.Select(pen);
    const auto selectedBrush = dc.Select(brush);
    dc.Polygon(points);
}

}  // namespace zelk

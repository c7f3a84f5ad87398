#include "platform/kits/ButtonST.h"

#include <uxtheme.h>
#include <vssym32.h>

#include <string>
#include <utility>

#include "platform/WinApp.h"

namespace zelk {

namespace {

constexpr int kFocusInset = 3;
constexpr int kPressedShade = 85;  // per cent of the face colour

SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof info, &info)) return {0, 0};
    return {info.bmWidth, info.bmHeight};
}

SIZE IconSize(HICON icon) {
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return {0, 0};
    const GdiBitmap mask(info.hbmMask);
    const GdiBitmap color(info.hbmColor);
    const SIZE size = BitmapSize(info.hbmMask);
    // A monochrome icon keeps its picture below its mask in the one bitmap.
    return {size.cx, color ? size.cy : size.cy / 2};
}

GdiBitmap LoadBitmapResource(UINT id) {
    if (id == 0) return {};
    return GdiBitmap(static_cast<HBITMAP>(LoadImageW(ModuleInstance(), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0,
                                                     0, LR_CREATEDIBSECTION | LR_DEFAULTSIZE)));
}

}  // namespace

CButtonST::CButtonST()
    : m_textIn(GetSysColor(COLOR_BTNTEXT)),
      m_textOut(GetSysColor(COLOR_BTNTEXT)),
      m_textFocus(GetSysColor(COLOR_BTNTEXT)) {
    OnReflectedCommand(BN_CLICKED, &CButtonST::OnClicked);
    On(WM_MOUSEMOVE, &CButtonST::OnMouseMove);
    On(WM_MOUSELEAVE, &CButtonST::OnMouseLeave);
    On(WM_ERASEBKGND, [](WPARAM, LPARAM) -> Answer { return TRUE; });
    On(BM_GETCHECK, &CButtonST::OnGetCheck);
    On(BM_SETCHECK, &CButtonST::OnSetCheck);
}

void CButtonST::PreSubclassWindow() {
    const DWORD type = GetStyle() & BS_TYPEMASK;
    m_checkBox = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX;
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
}

bool CButtonST::SetBitmaps(UINT in, COLORREF inTransparent, UINT out, COLORREF outTransparent) {
    SetBitmaps(LoadBitmapResource(in), inTransparent, LoadBitmapResource(out), outTransparent);
    return static_cast<bool>(m_in.bitmap);
}

void CButtonST::SetBitmaps(GdiBitmap in, COLORREF inTransparent, GdiBitmap out, COLORREF outTransparent) {
    m_in = {};
    m_out = {};
    m_in.size = BitmapSize(in);
    m_in.bitmap = std::move(in);
    m_in.transparent = inTransparent;
    m_out.size = BitmapSize(out);
    m_out.bitmap = std::move(out);
    m_out.transparent = outTransparent;
}

void CButtonST::SetIcon(IconHandle in, IconHandle out) {
    m_in = {};
    m_out = {};
    m_in.size = IconSize(in.Get());
    m_in.icon = std::move(in);
    m_out.size = IconSize(out.Get());
    m_out.icon = std::move(out);
}

void CButtonST::SizeToContent() const {
    if (!m_in) return;
    SetWindowPos(nullptr, 0, 0, m_in.size.cx, m_in.size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CButtonST::SetTextColor(TextColor which, COLORREF color) {
    switch (which) {
        case TextColor::In:
            m_textIn = color;
            break;
        case TextColor::Out:
            m_textOut = color;
            break;
        case TextColor::Focus:
            m_textFocus = color;
            break;
    }
}

const CButtonST::Picture& CButtonST::CurrentPicture() const {
    const bool in = m_checkBox ? m_checked : (m_over && m_trackPointer);
    if (!in && m_out) return m_out;
    return m_in;
}

void CButtonST::DrawItem(DRAWITEMSTRUCT& item) {
    RefreshSkin();
    const RECT client = GetClientRect();
    const SIZE size{client.right, client.bottom};
    if (size.cx <= 0 || size.cy <= 0) return;

    const OffscreenSurface surface(item.hDC, size);
    const CDC& dc = surface.Dc();
    UINT state = item.itemState;
    if (m_checkBox && m_checked) state |= ODS_SELECTED;
    if (m_transparent) {
        // Until the parent's pixels are copied the button draws nothing; the copy repaints it.
        m_background.Capture(*this, CDC(item.hDC));
        if (!m_background.Has()) return;
        m_background.PaintOnto(dc);
    } else {
        DrawFace(dc, client, state);
    }

    const Picture& picture = CurrentPicture();
    const bool shifted = (item.itemState & ODS_SELECTED) && !m_checkBox;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    if (picture) DrawPicture(dc, client, picture, shifted, disabled);
    if (m_border && !m_in.bitmap && (m_over || (state & ODS_SELECTED))) {
        RECT frame = client;
        dc.DrawEdge(frame, (state & ODS_SELECTED) ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    }
    RECT text = client;
    if (shifted) OffsetRect(&text, 1, 1);
    DrawCaption(dc, text, item.itemState);
    if (m_focusRect && (item.itemState & ODS_FOCUS)) {
        RECT focus = client;
        InflateRect(&focus, -kFocusInset, -kFocusInset);
        dc.DrawFocusRect(focus);
    }
    surface.CopyTo(item.hDC);
}

void CButtonST::DrawFace(const CDC& dc, const RECT& rect, UINT itemState) {
    // A pressed or checked face sits a shade deeper.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const auto deeper = [](BYTE value) { return static_cast<BYTE>(value * kPressedShade / 100); };
    dc.FillSolidRect(rect, (itemState & ODS_SELECTED) ? RGB(deeper(GetRValue(face)), deeper(GetGValue(face)),
                                                            deeper(GetBValue(face)))
                                                      : face);
}

void CButtonST::DrawPicture(const CDC& dc, const RECT& rect, const Picture& picture, bool shifted,
                            bool disabled) const {
    const int x = rect.left + (rect.right - rect.left - picture.size.cx) / 2 + (shifted ? 1 : 0);
    const int y = rect.top + (rect.bottom - rect.top - picture.size.cy) / 2 + (shifted ? 1 : 0);
    if (picture.icon) {
        const UINT flags = DST_ICON | (disabled ? DSS_DISABLED : DSS_NORMAL);
        DrawStateW(dc.GetSafeHdc(), nullptr, nullptr, reinterpret_cast<LPARAM>(picture.icon.Get()), 0, x, y,
                   picture.size.cx, picture.size.cy, flags);
        return;
    }
    const CMemoryDC source(dc.GetSafeHdc());
    const auto selected = source.Select(picture.bitmap);
    TransparentBlt(dc.GetSafeHdc(), x, y, picture.size.cx, picture.size.cy, source.GetSafeHdc(), 0, 0,
                   picture.size.cx, picture.size.cy, picture.transparent);
}

void CButtonST::DrawCaption(const CDC& dc, RECT rect, UINT itemState) const {
    const std::wstring text = GetWindowText();
    if (text.empty()) return;
    COLORREF color = (itemState & ODS_FOCUS) ? m_textFocus : (m_over ? m_textIn : m_textOut);
    if (itemState & ODS_DISABLED) color = GetSysColor(COLOR_GRAYTEXT);
    const auto font = dc.Select(GetFont());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(color);
    const bool multiline = (GetStyle() & BS_MULTILINE) != 0;
    UINT format = DT_CENTER | DT_NOPREFIX | (multiline ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER);
    if (multiline) {
        // A wrapped caption is centred as a block.
        RECT measured = rect;
        const int height = dc.DrawText(text, measured, format | DT_CALCRECT);
        rect.top += (rect.bottom - rect.top - height) / 2;
    }
    dc.DrawText(text, rect, format);
}

Answer CButtonST::OnClicked() {
    if (m_checkBox) {
        m_checked = !m_checked;
        Invalidate(false);
    }
    return kNotHandled;  // the parent hears the click after the state has changed
}

Answer CButtonST::OnMouseMove() {
    if (m_trackPointer && !m_over) {
        m_over = true;
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, GetSafeHwnd(), 0};
        TrackMouseEvent(&track);
        Invalidate(false);
    }
    return kNotHandled;
}

void CButtonST::OnMouseLeave() {
    if (!m_over) return;
    m_over = false;
    Invalidate(false);
}

Answer CButtonST::OnGetCheck() {
    if (!m_checkBox) return kNotHandled;
    return m_checked ? BST_CHECKED : BST_UNCHECKED;
}

Answer CButtonST::OnSetCheck(WPARAM state, LPARAM) {
    if (!m_checkBox) return kNotHandled;
    const bool checked = state == BST_CHECKED;
    if (checked != m_checked) {
        m_checked = checked;
        Invalidate(false);
    }
    return 0;
}

void CXPStyleButtonST::DrawFace(const CDC& dc, const RECT& rect, UINT itemState) {
    const HTHEME theme = m_visualStyles && IsAppThemed() ? OpenThemeData(GetSafeHwnd(), L"BUTTON") : nullptr;
    if (!theme) return CButtonST::DrawFace(dc, rect, itemState);
    int part = PBS_NORMAL;
    if (itemState & ODS_DISABLED) {
        part = PBS_DISABLED;
    } else if (itemState & ODS_SELECTED) {
        part = PBS_PRESSED;
    } else if (IsPointerOver()) {
        part = PBS_HOT;
    }
    RECT face = rect;
    DrawThemeParentBackground(GetSafeHwnd(), dc.GetSafeHdc(), &face);
    DrawThemeBackground(theme, dc.GetSafeHdc(), BP_PUSHBUTTON, part, &face, nullptr);
    CloseThemeData(theme);
}

}  // namespace zelk

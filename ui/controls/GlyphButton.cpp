#include "ui/controls/GlyphButton.h"

#include <algorithm>
#include <utility>

#include <windowsx.h>

#include "platform/Gdi.h"
#include "ui/controls/Colors.h"

namespace zelk {

namespace {

// The label starts one and a half glyph widths right of the glyph's left edge.
constexpr double kLabelOffset = 1.5;
// The part of the window style that a button keeps as its button style.
constexpr DWORD kButtonStyleBits = 0xFF;
// The focus mark leaves this many clear pixels between itself and the letters across, and stands this
// far outside the label's measured height.
constexpr int kFocusClear = 2;
constexpr int kFocusSpare = 2;
constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(0, 0, 0);

// Where the letters of a label drawn in the DC's font begin and end across: the first column with ink
// and the one after the last. The rasteriser may set them a pixel or more off the advance widths that
// DrawText measures, so this looks at a trial drawing; the label's own edges when it shows nothing.
std::pair<LONG, LONG> InkColumns(const CDC& dc, const std::wstring& text, const RECT& label, LONG right) {
    const std::pair<LONG, LONG> measured{label.left, label.right};
    const int width = right - label.left;
    const int height = label.bottom - label.top;
    if (width <= 0 || height <= 0) return measured;
    CBitmap sheet;
    if (!sheet.CreateCompatibleBitmap(dc.GetSafeHdc(), width, height)) return measured;
    const CMemoryDC trial(dc.GetSafeHdc());
    const auto selectedSheet = trial.Select(sheet);
    const auto selectedFont = trial.Select(GetCurrentObject(dc.GetSafeHdc(), OBJ_FONT));
    RECT box{0, 0, width, height};
    trial.FillSolidRect(box, kPaper);
    trial.SetBkMode(TRANSPARENT);
    trial.SetTextColor(kInk);
    trial.DrawText(text, box, DT_WORDBREAK);
    const auto inked = [&](int x) {
        for (int y = 0; y < height; ++y)
            if (trial.GetPixel(x, y) != kPaper) return true;
        return false;
    };
    int first = 0;
    while (first < width && !inked(first))
        ++first;
    if (first == width) return measured;
    int last = width - 1;
    while (last > first && !inked(last))
        --last;
    return {label.left + first, label.left + last + 1};
}

}  // namespace

CGlyphButton::CGlyphButton() {
    On(WM_PAINT, &CGlyphButton::OnPaint);
    On(WM_SETFOCUS, &CGlyphButton::OnSetFocus);
    On(WM_KILLFOCUS, &CGlyphButton::OnKillFocus);
    On(WM_MOUSEMOVE, &CGlyphButton::OnMouseMove);
    On(WM_CAPTURECHANGED, &CGlyphButton::OnCaptureChanged);
    On(WM_ERASEBKGND, [](WPARAM, LPARAM) -> Answer { return TRUE; });
    // Some button implementations fill an owner-drawn button with this brush before it draws; it
    // must not cover the skinned background.
    OnReflected(WM_CTLCOLORBTN, [](WPARAM, LPARAM) -> Answer {
        return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    });
}

void CGlyphButton::SetTextColor(COLORREF normal, COLORREF hover) {
    m_textColor = normal;
    if (hover != 0) m_hoverColor = hover;
    m_disabledColor = DisabledColorOf(normal);
    m_customColors = TRUE;
}

void CGlyphButton::PreSubclassWindow() {
    // The templates declare ordinary check boxes and radio buttons; they become owner-drawn here.
    SetButtonStyle((GetStyle() & kButtonStyleBits & ~static_cast<DWORD>(BS_TYPEMASK)) | BS_OWNERDRAW, true);
}

bool CGlyphButton::PreTranslateMessage(MSG& message) {
    if (!m_tooltip.GetSafeHwnd() && m_tooltip.Create(this)) m_tooltip.Activate(false);
    if (m_tooltip.GetSafeHwnd()) m_tooltip.RelayEvent(message);
    return CButton::PreTranslateMessage(message);
}

SIZE CGlyphButton::DrawGlyph(HDC dc) {
    CBitmapEx& glyph = m_checked ? m_checkedGlyph : m_uncheckedGlyph;
    if (m_transparentGlyph) {
        const SIZE size{glyph.GetWidth(), glyph.GetHeight()};
        glyph.DrawTransparent(dc, 0, 0, m_glyphColor);
        return size;
    }
    if (!glyph) return {};
    const SIZE size = glyph.GetSize();
    const CMemoryDC memory(dc);
    const auto selected = memory.Select(glyph);
    const RECT client = GetClientRect();
    ::BitBlt(dc, 0, 0, client.right - client.left, client.bottom - client.top, memory.GetSafeHdc(), 0, 0,
             SRCCOPY);
    return size;
}

void CGlyphButton::DrawItem(DRAWITEMSTRUCT& item) {
    const CDC dc(item.hDC);
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    RefreshSkin();
    // Every drawing starts from the pixels behind the button, so that nothing of an earlier one, a
    // focus mark least of all, stays behind. They are copied in a paint of the button's own, which
    // comes after its parent's: the button system also draws at once when the text or the state
    // changes, perhaps before the parent has painted. Until then the button draws nothing.
    if (m_inPaint) m_background.Capture(*this, dc);
    if (!m_background.Has()) return;
    m_background.PaintOnto(dc);
    const SIZE glyph = DrawGlyph(item.hDC);

    // The label is drawn without smoothing, which would fringe over the skinned background; it is
    // measured in the same font, so that its last letters are not cut off.
    CFont unsmoothed;
    if (const HFONT font = GetFont()) {
        LOGFONTW description{};
        GetObjectW(font, sizeof description, &description);
        description.lfQuality = NONANTIALIASED_QUALITY;
        unsmoothed = CFont(description);
    }
    const auto selected = dc.Select(unsmoothed);

    // The label beside the glyph, centred on it unless it is taller.
    RECT label = item.rcItem;
    label.left += static_cast<LONG>(kLabelOffset * glyph.cx);
    const std::wstring text = GetWindowText();
    dc.DrawText(text, label, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
    const int drop = (glyph.cy - (label.bottom - label.top)) / 2;
    if (drop > 0) OffsetRect(&label, 0, drop);
    if (text.empty()) return;
    // The label is drawn as far as the button's edge.
    RECT drawn = label;
    drawn.right = std::max(drawn.right, item.rcItem.right);

    const int mode = dc.SetBkMode(TRANSPARENT);
    COLORREF color;
    if (disabled) {
        color = m_customColors ? m_disabledColor : GetSysColor(COLOR_BTNHIGHLIGHT);
    } else {
        color = m_customColors ? (m_hover ? m_hoverColor : m_textColor) : GetSysColor(COLOR_BTNTEXT);
    }
    const COLORREF previousColor = dc.SetTextColor(color);
    dc.DrawText(text, drawn, DT_WORDBREAK);
    dc.SetTextColor(previousColor);
    dc.SetBkMode(mode);

    // While the button has the focus its mark goes round the letters as drawn, clear of them on
    // either side, so that it neither crosses nor touches one.
    if (::GetFocus() != GetSafeHwnd()) return;
    const auto [inkLeft, inkRight] = InkColumns(dc, text, label, drawn.right);
    RECT mark = label;
    InflateRect(&mark, 0, kFocusSpare);
    // The mark's lines lie on its rectangle's first column and on the column before its right edge.
    mark.left = inkLeft - kFocusClear - 1;
    mark.right = inkRight + kFocusClear + 1;
    IntersectRect(&mark, &mark, &item.rcItem);
    dc.DrawFocusRect(mark);
}

void CGlyphButton::OnPaint() {
    m_inPaint = true;
    Default();
    m_inPaint = false;
}

void CGlyphButton::OnSetFocus() {
    Default();
    Invalidate(true);
}

void CGlyphButton::OnKillFocus() {
    Default();
    m_hover = FALSE;
    Invalidate(true);
}

void CGlyphButton::OnMouseMove(WPARAM keys, LPARAM point) {
    Default();
    const bool leftDown = (keys & MK_LBUTTON) != 0;
    if (leftDown && !m_hover) return;
    const HWND self = GetSafeHwnd();
    HWND owner = GetWindow(self, GW_OWNER);
    if (!owner) owner = GetParentHandle();
    if (GetCapture() != self && GetActiveWindow() && owner) {
        m_hover = TRUE;
        SetCapture(self);
        Invalidate(true);
        return;
    }
    const HWND under = WindowFromPoint(ClientToScreen({GET_X_LPARAM(point), GET_Y_LPARAM(point)}));
    if (!under || under == self) return;
    if (m_hover) {
        m_hover = FALSE;
        Invalidate(true);
    }
    if (!leftDown) ReleaseCapture();
}

void CGlyphButton::OnCaptureChanged() {
    if (m_hover) {
        ReleaseCapture();
        Invalidate(true);
    }
    Default();
}

CCheck::CCheck() {
    OnReflectedCommand(BN_CLICKED, &CCheck::OnClicked);
}

Answer CCheck::OnClicked() {
    SetFocus();
    m_checked = !m_checked;
    Invalidate(true);
    return kNotHandled;  // the parent hears of the click too
}

CTRadioButton::CTRadioButton() {
    OnReflectedCommand(BN_CLICKED, &CTRadioButton::OnClicked);
    On(WM_RADIO_UNCHECK, &CTRadioButton::OnRadioUncheck);
}

Answer CTRadioButton::OnClicked() {
    SetFocus();
    m_checked = TRUE;
    Invalidate(true);
    UncheckGroup(TRUE);
    return kNotHandled;  // the parent hears of the click too
}

void CTRadioButton::SetCheck(int) {
    m_checked = TRUE;
    UncheckGroup(TRUE);
    Invalidate(true);
}

void CTRadioButton::UncheckGroup(BOOL post) const {
    if (!post) return;
    const HWND self = GetSafeHwnd();
    const HWND dialog = GetParentHandle();
    const HWND first = GetNextDlgGroupItem(dialog, self, FALSE);
    for (HWND item = first; item && item != self;) {
        ::PostMessageW(item, WM_RADIO_UNCHECK, 0, 0);
        item = GetNextDlgGroupItem(dialog, item, FALSE);
        if (item == first) break;  // a walk that never meets the button again ends all the same
    }
}

LRESULT CTRadioButton::OnRadioUncheck(WPARAM state, LPARAM) {
    m_checked = state != 0;
    UncheckGroup(m_checked);
    Invalidate(true);
    return 0;
}

}  // namespace zelk

/*
 * Measures, moves and resizes dialog controls by id, and turns bitmaps into regions, scaled copies
 * and clipboard images. FlowControlGroup collapses a group, reads the frame that results and has
 * MoveControlGroup place it, while the caller's x and y carry the flow from one group to the next.
 * Positions are kept only in the windows themselves, so a later step reads back what an earlier
 * one set. BitmapToRegion feeds runs of pixels to RegionBuilder; FitBitmap takes its size from
 * FitInside and its pixels through ReadKeyed and KeyedByOpacity. GDI+ must be running before the
 * functions that use it are called.
 */
#include "ui/drawing/Layout.h"

#include <gdiplus.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "platform/Gdi.h"

namespace zelk {

namespace {

constexpr int kFrameBottomMargin = 8;
constexpr int kRowGap = 10;
constexpr int kBesideDrop = 2;
constexpr int kOpaque = 100;
constexpr BYTE kFullAlpha = 255;
constexpr wchar_t kComboBoxClass[] = L"ComboBox";
constexpr int kClassNameLength = 32;      // longer than any class name compared with
constexpr size_t kRectsPerRegion = 2000;  // rectangles gathered before they are merged into the result
constexpr DWORD kMagenta = 0xFF00FF;      // as a 32-bit pixel: red and blue full, green none
constexpr DWORD kPixelColorMask = 0xFFFFFF;
constexpr DWORD kOpaquePixel = 0xFF000000;
constexpr BYTE kHalfAlpha = 128;
constexpr int kAlphaShift = 24;  // a scaled pixel at least this opaque shows; a fainter one is keyed out

// A missing control yields an all-zero rectangle, so callers go on with zeros instead of stopping.
RECT RectOf(HWND dialog, UINT id) {
    RECT rect{};
    GetCtrlRect(dialog, id, rect);
    return rect;
}

// Reads the control's own style bit rather than asking IsWindowVisible, which would also be false
// while the dialog itself is still hidden. A missing control counts as hidden.
bool IsVisible(HWND dialog, UINT id) {
    const HWND control = GetDlgItem(dialog, static_cast<int>(id));
    return control && (GetWindowLongPtrW(control, GWL_STYLE) & WS_VISIBLE);
}

void MoveTo(HWND dialog, UINT id, int x, int y) {
    if (const HWND control = GetDlgItem(dialog, static_cast<int>(id)))
        SetWindowPos(control, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void Resize(HWND dialog, UINT id, int width, int height) {
    if (const HWND control = GetDlgItem(dialog, static_cast<int>(id)))
        SetWindowPos(control, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
}

// Region data in the layout that ExtCreateRegion takes: a header, then the rectangles.
class RegionBuilder {
  public:
    // Right and bottom are exclusive, as in any RECT. A full batch is merged at once, so the block
    // given to ExtCreateRegion holds at most 2000 rectangles.
    void Add(LONG left, LONG top, LONG right, LONG bottom) {
        m_rects.push_back({left, top, right, bottom});
        if (m_rects.size() == kRectsPerRegion) Flush();
    }
    // Whatever is gathered, merged into the result; the result's owner.
    GdiRegion Finish() {
        Flush();
        return std::move(m_result);
    }

  private:
    // Builds one region from the gathered rectangles and ORs it into the result; with nothing
    // gathered it does nothing, so Finish may call it right after a full batch.
    void Flush() {
        if (m_rects.empty()) return;
        std::vector<BYTE> data(sizeof(RGNDATAHEADER) + m_rects.size() * sizeof(RECT));
        auto* header = reinterpret_cast<RGNDATAHEADER*>(data.data());
        header->dwSize = sizeof(RGNDATAHEADER);
        header->iType = RDH_RECTANGLES;
        header->nCount = static_cast<DWORD>(m_rects.size());
        // The bounds start inside out, so the first rectangle replaces all four. Zero serves as
        // the start for right and bottom because the coordinates here are never negative.
        header->rcBound = {MAXLONG, MAXLONG, 0, 0};
        for (const RECT& rect : m_rects) {
            header->rcBound.left = std::min(header->rcBound.left, rect.left);
            header->rcBound.top = std::min(header->rcBound.top, rect.top);
            header->rcBound.right = std::max(header->rcBound.right, rect.right);
            header->rcBound.bottom = std::max(header->rcBound.bottom, rect.bottom);
        }
        std::copy(m_rects.begin(), m_rects.end(),
                  reinterpret_cast<RECT*>(data.data() + sizeof(RGNDATAHEADER)));
        m_rects.clear();
        GdiRegion part(ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()),
                                       reinterpret_cast<const RGNDATA*>(data.data())));
        // The first batch becomes the result itself, since CombineRgn needs a destination region
        // that already exists.
        if (!m_result) {
            m_result = std::move(part);
        } else if (part) {
            CombineRgn(m_result.Get(), m_result.Get(), part.Get(), RGN_OR);
        }
    }

    std::vector<RECT> m_rects;
    GdiRegion m_result;
};

// The bitmap's pixels, as GDI+ draws them: the transparent colour fully transparent, every other pixel
// opaque. False when the picture cannot be held or read.
bool ReadKeyed(HBITMAP bitmap, const BITMAP& info, DWORD keyPixel, Gdiplus::Bitmap& into) {
    if (into.GetLastStatus() != Gdiplus::Ok) return false;
    Gdiplus::Rect whole(0, 0, info.bmWidth, info.bmHeight);
    Gdiplus::BitmapData pixels{};
    // The lock gives direct access to the GDI+ bitmap's memory, so GetDIBits can write into it
    // without a buffer in between.
    if (into.LockBits(&whole, Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB, &pixels) != Gdiplus::Ok)
        return false;
    BITMAPINFO layout{};
    // The negative height asks for the top row first, the order in which the locked pixels are
    // laid out.
    layout.bmiHeader = {sizeof(BITMAPINFOHEADER), info.bmWidth, -info.bmHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    const CMemoryDC dc(nullptr);
    // GetDIBits writes rows of exactly width times 4 bytes. With any other stride the rows would
    // land in the wrong places, so that counts as a failure.
    const bool read = pixels.Stride == info.bmWidth * static_cast<INT>(sizeof(DWORD)) &&
                      GetDIBits(dc.GetSafeHdc(), bitmap, 0, static_cast<UINT>(info.bmHeight), pixels.Scan0,
                                &layout, DIB_RGB_COLORS) == info.bmHeight;
    // GDI gives the top byte no meaning, so it is masked off before comparing and set afterwards.
    // With the key 0xFF00FF, 0x00FF00FF becomes 0 and 0x00123456 becomes 0xFF123456.
    if (read) {
        const std::span<DWORD> all(static_cast<DWORD*>(pixels.Scan0),
                                   static_cast<size_t>(info.bmWidth) * static_cast<size_t>(info.bmHeight));
        for (DWORD& pixel : all)
            pixel = (pixel & kPixelColorMask) == keyPixel ? 0 : (pixel | kOpaquePixel);
    }
    // Unlocked whether or not the read succeeded, because a bitmap that stays locked cannot be
    // drawn.
    into.UnlockBits(&pixels);
    return read;
}

// A new bitmap of the scaled picture: each pixel at least half opaque in its own colour, the others in
// the transparent colour.
GdiBitmap KeyedByOpacity(Gdiplus::Bitmap& scaled, SIZE size, DWORD keyPixel) {
    BITMAPINFO layout{};
    layout.bmiHeader = {sizeof(BITMAPINFOHEADER), size.cx, -size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    // The section's memory belongs to the bitmap: bits stays valid as long as result does and is
    // not freed separately.
    GdiBitmap result(CreateDIBSection(nullptr, &layout, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!result || !bits) return {};
    Gdiplus::BitmapData pixels{};
    Gdiplus::Rect whole(0, 0, size.cx, size.cy);
    // Asking for plain ARGB makes GDI+ undo the premultiplied alpha of the scaled picture, so a
    // half-opaque edge pixel comes back in its full colour and not darkened.
    if (scaled.LockBits(&whole, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &pixels) != Gdiplus::Ok)
        return {};
    auto* out = static_cast<DWORD*>(bits);
    // The source row is found through the stride, while the output simply runs on, as 32-bit rows
    // have no padding. An alpha of 128 keeps the pixel's colour; 127 gives the key.
    for (LONG y = 0; y < size.cy; ++y) {
        const auto* row = reinterpret_cast<const DWORD*>(static_cast<const BYTE*>(pixels.Scan0) +
                                                         static_cast<ptrdiff_t>(y) * pixels.Stride);
        for (LONG x = 0; x < size.cx; ++x)
            *out++ = (row[x] >> kAlphaShift) >= kHalfAlpha ? (row[x] & kPixelColorMask) : keyPixel;
    }
    scaled.UnlockBits(&pixels);
    return result;
}

}  // namespace

bool GetCtrlRect(HWND dialog, UINT id, RECT& out) {
    const HWND control = GetDlgItem(dialog, static_cast<int>(id));
    if (!control) return false;
    // Both rectangles are in screen coordinates, and the difference is the position inside the
    // dialog: a control at (130, 250) in a dialog at (100, 200) gets left 30 and top 50.
    RECT window{}, dialogRect{};
    GetWindowRect(control, &window);
    GetWindowRect(dialog, &dialogRect);
    out.left = window.left - dialogRect.left;
    out.top = window.top - dialogRect.top;
    out.right = out.left + (window.right - window.left);
    out.bottom = out.top + (window.bottom - window.top);
    return true;
}

// Walks the controls once, adding up the height of the gaps and moving later visible controls up
// by the sum. Take a frame at top 10 and controls 20 high at 20, 50 and 80, the middle one hidden:
// the gap starts at 50, the shift becomes 80 - 50 = 30, the last control moves to 50 and ends at
// 70, and the frame gets the height 70 - 10 + 8 = 68. The ids must run from top to bottom for this
// to work.
void CollapseControlGroup(HWND dialog, std::span<const UINT> ids) {
    if (ids.empty()) return;
    const RECT frame = RectOf(dialog, ids[0]);
    // Starting at the frame's top leaves a frame of just the 8-pixel margin when no control is
    // visible.
    int lowest = frame.top;
    int gapTop = 0;
    int shift = 0;
    for (const UINT id : ids.subspan(1)) {
        if (!IsVisible(dialog, id)) {
            // Only the first hidden control of a run marks where the gap begins; 0 means that no
            // gap is open. Hidden controls are not moved.
            if (gapTop == 0) gapTop = RectOf(dialog, id).top;
            continue;
        }
        RECT rect = RectOf(dialog, id);
        // The gap is measured between positions from before the move, as this control has not been
        // shifted yet. One that shares its row with the hidden control adds 0.
        if (gapTop > 0) {
            shift += rect.top - gapTop;
            gapTop = 0;
        }
        if (shift > 0) {
            MoveTo(dialog, id, rect.left, rect.top - shift);
            // Read again so that the frame's end is taken from the new position.
            rect = RectOf(dialog, id);
        }
        lowest = std::max(lowest, static_cast<int>(rect.bottom));
    }
    Resize(dialog, ids[0], frame.right - frame.left, lowest - frame.top + kFrameBottomMargin);
}

// With a gap of 10, a limit of 400, y at 300 and a collapsed height of 120, 420 passes the limit:
// the group goes to y = 20 in the next column, y ends at 150 and 130 is returned. An empty group
// has no size but still moves y on by the gap.
int FlowControlGroup(HWND dialog, std::span<const UINT> ids, int gap, int bottomLimit, int& x, int& y) {
    // Collapsing comes first because the height tested against the limit is the one without the
    // hidden controls.
    CollapseControlGroup(dialog, ids);
    const RECT frame = ids.empty() ? RECT{} : RectOf(dialog, ids[0]);
    const int height = frame.bottom - frame.top;
    const int width = frame.right - frame.left;
    if (height + y > bottomLimit) {
        y = 2 * gap;
        // The step to the next column is this group's own width plus the gap, so columns line up
        // when the groups share one width.
        x += width + gap;
    }
    if (!ids.empty()) MoveControlGroup(dialog, ids, x, y);
    y += height + gap;
    return height + gap;
}

RECT MoveControlGroup(HWND dialog, std::span<const UINT> ids, int x, int y) {
    if (ids.empty()) return {};
    RECT out = RectOf(dialog, ids[0]);
    // The origin is saved before the loop, whose first pass already moves the frame. A control
    // keeps its offset from it: with the frame at (10, 20), one at (25, 50) sent along to (100,
    // 200) lands at (115, 230).
    const LONG x0 = out.left, y0 = out.top;
    for (const UINT id : ids) {
        out = RectOf(dialog, id);
        MoveTo(dialog, id, out.left - x0 + x, out.top - y0 + y);
    }
    return out;
}

// With y = 100, a first control from 10 to 110 across and 20 high lands at 110, one at left 120
// beside it at 112, and the next at left 10 at 112 + 20 + 10 = 142. Only y changes; the left edges
// stay.
RECT ArrangeVisibleControls(HWND dialog, std::span<const UINT> ids, int y) {
    if (ids.empty()) return {};
    RECT out = RectOf(dialog, ids[0]);
    // Seeded with the first control's right end even if that control is hidden. A visible first
    // control therefore opens a row itself, and with a row height of 0 it lands 10 below y.
    LONG rowRight = out.right;
    int rowHeight = 0;
    for (const UINT id : ids) {
        if (!IsVisible(dialog, id)) continue;
        out = RectOf(dialog, id);
        if (out.left < rowRight) {
            // The right end and the height come from the control that opens the row; those beside
            // it leave both unchanged.
            rowRight = out.right;
            y += rowHeight + kRowGap;
            rowHeight = out.bottom - out.top;
        } else {
            y += kBesideDrop;
        }
        MoveTo(dialog, id, out.left, y);
    }
    return out;
}

void CloseOpenLists(HWND window) {
    EnumChildWindows(
        window,
        [](HWND child, LPARAM) -> BOOL {
            // Only a combo box is asked: the message means something else to other classes.
            wchar_t name[kClassNameLength] = {};
            GetClassNameW(child, name, kClassNameLength);
            // Window class names are case-insensitive, hence the comparison. SendMessage waits for
            // the answer, so the lists are closed when the function returns.
            if (_wcsicmp(name, kComboBoxClass) == 0 && SendMessageW(child, CB_GETDROPPEDSTATE, 0, 0))
                SendMessageW(child, CB_SHOWDROPDOWN, FALSE, 0);
            // TRUE keeps the enumeration going; FALSE would stop it at the first child.
            return TRUE;
        },
        0);
}

bool SetWindowOpacity(HWND window, int percent) {
    percent = std::clamp(percent, 0, kOpaque);
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_EXSTYLE);
    if (percent == kOpaque) {
        SetWindowLongPtrW(window, GWL_EXSTYLE, style & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
        // Once it is no longer layered, the window has to paint itself again, with its frame and
        // children.
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
        return true;
    }
    // The layered style must be set first, or SetLayeredWindowAttributes fails.
    SetWindowLongPtrW(window, GWL_EXSTYLE, style | WS_EX_LAYERED);
    // Rounds down: 50 percent gives 50 * 255 / 100 = 127.
    const auto alpha = static_cast<BYTE>(percent * kFullAlpha / kOpaque);
    return SetLayeredWindowAttributes(window, 0, alpha, LWA_ALPHA) != FALSE;
}

// Turns each row's runs of other colours into rectangles one pixel high. If row 3 has magenta at x
// = 0, 1 and 4 and other colours at 2, 3 and 5, it adds (2, 3, 4, 4) and (5, 3, 6, 4). A picture
// that is wholly magenta adds nothing and so also gives none.
GdiRegion BitmapToRegion(HBITMAP bitmap) {
    if (!bitmap) return {};
    BITMAP info{};
    if (!GetObjectW(bitmap, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0) return {};
    const int width = info.bmWidth, height = info.bmHeight;

    // The pixels as 32-bit words, top row first.
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    const CClientDC screen(nullptr);
    if (GetDIBits(screen.GetSafeHdc(), bitmap, 0, static_cast<UINT>(height), pixels.data(), &format,
                  DIB_RGB_COLORS) != height)
        return {};

    RegionBuilder builder;
    for (int y = 0; y < height; ++y) {
        const DWORD* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = 0; x < width;) {
            while (x < width && (row[x] & kPixelColorMask) == kMagenta)
                ++x;
            const int start = x;
            while (x < width && (row[x] & kPixelColorMask) != kMagenta)
                ++x;
            // A row that ends in magenta leaves start at the width, and this test keeps an empty
            // rectangle out.
            if (x > start) builder.Add(start, y, x, y + 1);
        }
    }
    return builder.Finish();
}

void CopyWindowToClipboard(HWND window) {
    RECT rect{};
    if (!GetWindowRect(window, &rect)) return;
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    const CClientDC source(window, true);
    const CMemoryDC memory(source.GetSafeHdc());
    CBitmap image;
    if (!image.CreateCompatibleBitmap(source.GetSafeHdc(), width, height)) return;
    {
        // The inner scope ends the selection before the bitmap goes to the clipboard, which must
        // not receive one that is still selected into a DC.
        const auto selected = memory.Select(image);
        memory.BitBlt(0, 0, width, height, source.GetSafeHdc(), 0, 0, SRCCOPY);
    }
    if (!OpenClipboard(window)) return;
    // Emptying also makes this window the clipboard's owner, which placing data requires.
    EmptyClipboard();
    // The clipboard owns the bitmap once it has taken it.
    if (SetClipboardData(CF_BITMAP, image.Get())) (void)image.Release();
    CloseClipboard();
}

GdiBitmap LoadBitmapFile(std::wstring_view path) {
    // A view need not end in a null character, which GDI+ expects of a path, so it is copied into
    // a string.
    const std::wstring name(path);
    Gdiplus::Bitmap image(name.c_str());
    if (image.GetLastStatus() != Gdiplus::Ok) return {};
    HBITMAP bitmap = nullptr;
    if (image.GetHBITMAP(Gdiplus::Color(kFullAlpha, kFullAlpha, kFullAlpha, kFullAlpha), &bitmap) !=
        Gdiplus::Ok)
        return {};
    return GdiBitmap(bitmap);
}

// Comparing cross products finds the tighter side without fractions, in 64 bits so that large
// sizes do not overflow. For 400 x 300 in 200 x 200, 80000 >= 60000 picks the width and gives 200
// x 150; 1000 x 1 in 100 x 100 would round to a height of 0 and is kept at 1.
SIZE FitInside(SIZE picture, SIZE box) {
    if (picture.cx <= 0 || picture.cy <= 0) return {0, 0};
    if (picture.cx <= box.cx && picture.cy <= box.cy) return picture;
    // The side that overflows most decides the scale; the other follows, at least one pixel.
    const bool byWidth =
        static_cast<LONGLONG>(picture.cx) * box.cy >= static_cast<LONGLONG>(picture.cy) * box.cx;
    if (byWidth)
        return {box.cx, std::max<LONG>(
                            1, static_cast<LONG>(static_cast<LONGLONG>(picture.cy) * box.cx / picture.cx))};
    return {std::max<LONG>(1, static_cast<LONG>(static_cast<LONGLONG>(picture.cx) * box.cy / picture.cy)),
            box.cy};
}

GdiBitmap FitBitmap(HBITMAP bitmap, SIZE box, COLORREF transparent) {
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof info, &info)) return {};
    const SIZE size = FitInside({info.bmWidth, info.bmHeight}, box);
    if (size.cx <= 0 || size.cy <= 0) return {};
    // Nothing to scale, so the pixels are copied as they are and the caller still gets a bitmap of
    // its own.
    if (size.cx == info.bmWidth && size.cy == info.bmHeight)
        return GdiBitmap(static_cast<HBITMAP>(CopyImage(bitmap, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));

    // Scaled with the transparent colour as transparency, so that no pixel mixes with it, and then keyed
    // again by opacity: edges stay hard and take no tint of the transparent colour.
    const DWORD keyPixel = RGB(GetBValue(transparent), GetGValue(transparent), GetRValue(transparent));
    // The key had its red and blue swapped because a COLORREF holds red in the low byte and a
    // 32-bit pixel holds blue there: RGB(10, 20, 30) is 0x1E140A as a COLORREF and 0x0A141E as a
    // pixel.
    Gdiplus::Bitmap source(info.bmWidth, info.bmHeight, PixelFormat32bppARGB);
    if (!ReadKeyed(bitmap, info, keyPixel, source)) return {};
    // Premultiplied alpha gives transparent pixels no weight in the interpolation, so their black
    // does not darken the edges.
    Gdiplus::Bitmap scaled(size.cx, size.cy, PixelFormat32bppPARGB);
    if (scaled.GetLastStatus() != Gdiplus::Ok) return {};
    {
        // The scope destroys the graphics object before the scaled bitmap is locked for reading,
        // so no drawing is still pending.
        Gdiplus::Graphics graphics(&scaled);
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
        Gdiplus::ImageAttributes attributes;
        // The filter reads beyond the picture's border. Mirroring the picture there keeps the
        // outer pixels from fading into transparency and then being keyed out.
        attributes.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
        if (graphics.DrawImage(&source, Gdiplus::Rect(0, 0, size.cx, size.cy), 0, 0, info.bmWidth,
                               info.bmHeight, Gdiplus::UnitPixel, &attributes) != Gdiplus::Ok)
            return {};
    }
    return KeyedByOpacity(scaled, size, keyPixel);
}

}  // namespace zelk

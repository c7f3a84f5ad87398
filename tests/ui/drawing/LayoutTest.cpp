/*
 * Lays out real child windows and reads their rectangles back, then tries the window helpers for
 * opacity, shaped regions and image files. A Page owns a pop-up window and its children, and
 * positions are in pixels of its client area. The layout functions move those children in place,
 * so a second call on the same page starts from what the first one left. Snapshot and BitmapFile
 * make the input for the region and file tests.
 */
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/Gdi.h"
#include "tests/ui/drawing/Surface.h"
#include "ui/drawing/Layout.h"

namespace zelk {
namespace {

// A borderless pop-up with children placed in pixels, like a page laid out at run time.
class Page {
  public:
    Page() {
        // The system's static control serves as the page, so no window class has to be registered.
        m_window = CreateWindowExW(0, WC_STATICW, L"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                   nullptr, nullptr, nullptr);
    }
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;
    // Destroying the parent destroys its children too, so the handles that Add returns need no
    // clean-up.
    ~Page() { DestroyWindow(m_window); }
    HWND Add(UINT id, RECT rect, bool visible = true) {
        // For a child window the menu argument carries the control id, which is how Rect finds it
        // later.
        return CreateWindowExW(0, WC_STATICW, L"", WS_CHILD | (visible ? WS_VISIBLE : 0), rect.left, rect.top,
                               rect.right - rect.left, rect.bottom - rect.top, m_window,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    }
    RECT Rect(UINT id) const {
        // GetCtrlRect leaves the rectangle alone when the id is unknown, so a missing control
        // shows as -1 and not as a believable position.
        RECT rect{-1, -1, -1, -1};
        GetCtrlRect(m_window, id, rect);
        return rect;
    }
    HWND Get() const { return m_window; }

  private:
    HWND m_window;
};

enum : UINT { kFrame = 100, kA, kB, kC, kD };
// The frame comes first, followed by the controls inside it from top to bottom.
constexpr std::array<UINT, 5> kGroup = {kFrame, kA, kB, kC, kD};

// A frame at (8, 16) 200 wide, with four 20-pixel rows 30 apart inside.
void AddGroup(Page& page, bool bVisible, bool cVisible) {
    page.Add(kFrame, {8, 16, 208, 150});
    page.Add(kA, {16, 30, 100, 50});
    page.Add(kB, {16, 60, 100, 80}, bVisible);
    page.Add(kC, {16, 90, 100, 110}, cVisible);
    page.Add(kD, {16, 120, 100, 140});
}

TEST(Layout, CollapsingClosesTheGapsOfHiddenControlsAndFitsTheFrame) {
    Page page;
    AddGroup(page, false, false);
    // B and C are hidden, with tops at 60 and 90. D moves up by 120 - 60 = 60 and now spans 60 to
    // 80, and the frame ends 8 below it, at 88.
    CollapseControlGroup(page.Get(), kGroup);
    EXPECT_EQ(page.Rect(kA).top, 30);
    EXPECT_EQ(page.Rect(kD).top, 60) << "moved up by its top minus the first hidden control's";
    EXPECT_EQ(page.Rect(kFrame).bottom, 80 + 8);
    EXPECT_EQ(page.Rect(kFrame).right - page.Rect(kFrame).left, 200);

    Page empty;
    empty.Add(kFrame, {8, 16, 208, 150});
    empty.Add(kA, {16, 30, 100, 50}, false);
    CollapseControlGroup(empty.Get(), std::array<UINT, 2>{kFrame, kA});
    // With no visible control inside, only the 8-pixel bottom margin is left of the frame.
    EXPECT_EQ(empty.Rect(kFrame).bottom - empty.Rect(kFrame).top, 8);

    RECT untouched{1, 2, 3, 4};
    EXPECT_FALSE(GetCtrlRect(page.Get(), 999, untouched));
    EXPECT_EQ(untouched.left, 1);
    EXPECT_EQ(untouched.bottom, 4);
}

TEST(Layout, FlowingPlacesGroupsDownThePageAndStartsANewColumnAtTheLimit) {
    Page page;
    AddGroup(page, true, true);  // the frame ends 8 below D: 132 high
    // Both are read and written: they say where the group goes and come back as the place for the
    // next one.
    int x = 8, y = 16;
    // D ends at 140, so the frame ends at 148 and is 148 - 16 = 132 high. The result adds the gap
    // of 8, and y advances by the same 140.
    EXPECT_EQ(FlowControlGroup(page.Get(), kGroup, 8, 426, x, y), 132 + 8);
    EXPECT_EQ(page.Rect(kFrame).top, 16);
    EXPECT_EQ(y, 16 + 140);

    // 400 + 132 is past the limit of 426, so the group goes to the top of a new column, one frame
    // width and a gap further right.
    y = 400;
    FlowControlGroup(page.Get(), kGroup, 8, 426, x, y);
    EXPECT_EQ(x, 8 + 200 + 8);
    EXPECT_EQ(page.Rect(kFrame).left, 216);
    EXPECT_EQ(page.Rect(kFrame).top, 16);
    EXPECT_EQ(page.Rect(kD).top, 16 + (120 - 16)) << "the inside moves with the frame";
    EXPECT_EQ(y, 16 + 132 + 8);
}

TEST(Layout, ArrangingLinesUpVisibleControlsInRows) {
    Page page;
    page.Add(kA, {10, 100, 110, 120});   // a check box
    page.Add(kB, {200, 100, 300, 116});  // a label beside it
    page.Add(kC, {10, 50, 110, 70}, false);
    page.Add(kD, {10, 0, 110, 20});  // the next row
    // The first row starts 10 below the given 40. B is 16 high beside the 20-high A, and its top
    // at 52 centres it: (20 - 16) / 2 = 2.
    const RECT last = ArrangeVisibleControls(page.Get(), std::array<UINT, 4>{kA, kB, kC, kD}, 40);
    EXPECT_EQ(page.Rect(kA).top, 50);
    EXPECT_EQ(page.Rect(kB).top, 52);
    EXPECT_EQ(page.Rect(kC).top, 50) << "hidden controls stay";
    EXPECT_EQ(page.Rect(kD).top, 52 + 20 + 10);
    // The rectangle returned is D's from before the move, with its top at 0 and not at 82.
    EXPECT_EQ(last.top, 0);
}

TEST(WindowHelpers, OpacityIsClampedAndFullOpacityLeavesTheLayeredStyle) {
    Page page;
    struct Case {
        int percent;
        bool layered;
        BYTE alpha;
    };
    // 50 percent of 255 is 127.5, cut to 127. The order matters: -5 leaves the layered style on,
    // so the row with 150 shows that it is taken off again.
    for (const Case& row :
         {Case{50, true, 127}, Case{-5, true, 0}, Case{150, false, 0}, Case{100, false, 0}}) {
        SCOPED_TRACE(row.percent);
        EXPECT_TRUE(SetWindowOpacity(page.Get(), row.percent));
        const bool layered = (GetWindowLongPtrW(page.Get(), GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
        EXPECT_EQ(layered, row.layered);
        // A window without the layered style has no alpha to read, so the other rows stop here and
        // their alpha is unused.
        if (!layered) continue;
        BYTE alpha = 0;
        DWORD flags = 0;
        ASSERT_TRUE(GetLayeredWindowAttributes(page.Get(), nullptr, &alpha, &flags));
        EXPECT_EQ(alpha, row.alpha);
        EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA));
    }
}

// A bitmap of the drawing on a surface.
GdiBitmap Snapshot(const test::Surface& surface, int width, int height) {
    // A copy is needed because the surface keeps its own bitmap selected and owns it.
    CBitmap image;
    image.CreateCompatibleBitmap(CClientDC(nullptr).GetSafeHdc(), width, height);
    const CMemoryDC copy;
    {
        // The inner scope ends the selection before the bitmap is handed out. GDI allows a bitmap
        // in only one DC at a time, so the receiver could not select it otherwise.
        const auto selected = copy.Select(image);
        copy.BitBlt(0, 0, width, height, surface->GetSafeHdc(), 0, 0, SRCCOPY);
    }
    return GdiBitmap(image.Release());
}

TEST(WindowHelpers, TheRegionOfABitmapLeavesMagentaOut) {
    // No bitmap gives an empty region object, not a region that covers nothing.
    EXPECT_FALSE(BitmapToRegion(nullptr));

    const test::Surface corners(750, 500, RGB(0, 0, 128));
    for (const RECT corner :
         {RECT{0, 0, 10, 10}, RECT{740, 0, 750, 10}, RECT{0, 490, 10, 500}, RECT{740, 490, 750, 500}})
        corners->FillSolidRect(corner, 0xFF00FF);
    const GdiRegion shaped = BitmapToRegion(Snapshot(corners, 750, 500));
    ASSERT_TRUE(shaped);
    for (const POINT out : {POINT{2, 2}, POINT{745, 2}, POINT{2, 495}, POINT{745, 495}})
        EXPECT_FALSE(PtInRegion(shaped, out.x, out.y)) << out.x << "," << out.y;
    // (12, 2) is just past a corner square, while (749, 12) and (12, 499) are in the last column
    // and the last row, which a loop that stops one short would drop.
    for (const POINT in : {POINT{12, 2}, POINT{375, 250}, POINT{749, 12}, POINT{12, 499}})
        EXPECT_TRUE(PtInRegion(shaped, in.x, in.y)) << in.x << "," << in.y;

    // Stripes give more rectangles than one batch holds; every batch reaches the region.
    const test::Surface stripes(100, 100, RGB(0, 0, 128));
    // Even columns become magenta, leaving 50 separate one-pixel runs in each row, 5000 over the
    // 100 rows. The points below test the first run, the last one and the magenta beside it.
    for (int x = 0; x < 100; x += 2)
        stripes->FillSolidRect({x, 0, x + 1, 100}, 0xFF00FF);
    const GdiRegion striped = BitmapToRegion(Snapshot(stripes, 100, 100));
    ASSERT_TRUE(striped);
    EXPECT_TRUE(PtInRegion(striped, 1, 0));
    EXPECT_TRUE(PtInRegion(striped, 99, 99));
    EXPECT_FALSE(PtInRegion(striped, 98, 99));

    const test::Surface plain(30, 20, RGB(0, 0, 128));
    const GdiRegion full = BitmapToRegion(Snapshot(plain, 30, 20));
    RECT box{};
    // Without magenta the region must come out as one plain rectangle. Its right and bottom edges
    // are exclusive, so they equal the bitmap's width and height.
    EXPECT_EQ(GetRgnBox(full, &box), SIMPLEREGION);
    const RECT whole{0, 0, 30, 20};
    EXPECT_TRUE(EqualRect(&box, &whole));
}

// A 2 by 2 bitmap file of 24-bit pixels, all of one colour.
std::string BitmapFile(BYTE red, BYTE green, BYTE blue) {
    constexpr int kRow = 8;  // 2 pixels of 3 bytes, padded to 4
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{sizeof info, 2, 2, 1, 24, BI_RGB, 2 * kRow, 0, 0, 0, 0};
    file.bfType = 0x4D42;
    // The pixels follow the two headers directly: 14 + 40 = 54 bytes, then 16 of pixels, 70 in
    // all.
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + info.biSizeImage;
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
    for (int row = 0; row < 2; ++row) {
        // The format stores blue first. Six values are given for eight bytes, so the two padding
        // bytes are zero.
        const char pixels[kRow] = {static_cast<char>(blue), static_cast<char>(green), static_cast<char>(red),
                                   static_cast<char>(blue), static_cast<char>(green), static_cast<char>(red)};
        bytes.append(pixels, kRow);
    }
    return bytes;
}

TEST(WindowHelpers, AnImageFileLoadsWhateverTheLengthOfItsPath) {
    const test::GdiPlus gdiplus;
    wchar_t temp[MAX_PATH];
    // The folder comes back with a trailing backslash, so names can be appended to it directly.
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = temp;
    EXPECT_FALSE(LoadBitmapFile(folder + L"no such picture.bmp"));

    // A name that takes the whole path past 255 characters.
    const std::wstring path = folder + std::wstring(258 - folder.size() - 4, L'p') + L".bmp";
    // The folder's length cancels out, so the path has 258 characters on any machine: more than
    // 255, yet within MAX_PATH with its terminator, so CreateFileW takes it as it is.
    ASSERT_GT(path.size(), 255u);
    const std::string bytes = BitmapFile(10, 200, 30);
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    // The file was opened without sharing, so the loader could not open it before this.
    CloseHandle(file);

    const GdiBitmap loaded = LoadBitmapFile(path);
    // Deleted ahead of the assertion, so that a failed load leaves no file behind.
    DeleteFileW(path.c_str());
    ASSERT_TRUE(loaded);
    const CMemoryDC dc;
    const auto selected = dc.Select(loaded);
    // Three different channel values make a swap of red and blue show.
    EXPECT_EQ(dc.GetPixel(1, 1), RGB(10, 200, 30));
}

TEST(WindowHelpers, TheSystemVersionIsAModernOne) {
    EXPECT_GE(GetOSMajorVersion(), 6u);
}

}  // namespace
}  // namespace zelk

/*
 * Calls the drawing helpers on an in-memory surface and reads pixels back to see what they drew. A
 * table pairs each call with a probe point and the colour expected there, and one loop runs every
 * row on a fresh surface, comparing the DC's state before and after. The later tests take what a
 * single probe can't show: inversion, text measurement, rectangles changed in place, colour-keyed
 * images and a PNG load that fails. Some helpers need a call made before them or leave a font
 * selected, so the order of lines inside those tests matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/ui/drawing/Surface.h"
#include "ui/drawing/BitmapEx.h"
#include "ui/drawing/Draw.h"
#include "ui/drawing/PngBitmap.h"

namespace zelk {
namespace {

using test::Surface;

// No row of the table expects this colour, so an untouched pixel can't pass for a drawn one.
constexpr COLORREF kGround = RGB(10, 20, 30);
constexpr int kSize = 120;

// What a DC holds that a drawing function must give back.
struct DcState {
    // These are the handles selected at the moment, so equality means the very same objects are
    // back, not merely similar ones.
    HGDIOBJ pen, brush, font;
    int rop, bkMode;
    COLORREF text;
    bool operator==(const DcState&) const = default;
};
DcState StateOf(const CDC& dc) {
    const HDC h = dc.GetSafeHdc();
    return {GetCurrentObject(h, OBJ_PEN),
            GetCurrentObject(h, OBJ_BRUSH),
            GetCurrentObject(h, OBJ_FONT),
            GetROP2(h),
            GetBkMode(h),
            GetTextColor(h)};
}

// The callable takes a pointer so that the loop can run the same row again with null. The expected
// colours are COLORREFs, with red in the low byte: 0x0000FF is red and 0x00FFFF is yellow.
struct DrawCase {
    const char* name;
    std::function<void(const CDC*)> draw;
    POINT probe;
    COLORREF expected;
};

const CFont& TestFont() {
    // Built on the first call and kept, so that every caller gets the same handle and can compare
    // it with what a DC holds.
    static const CFont font = [] {
        CFont made;
        CreateFontSimple(made, 40, L"Arial", FW_BOLD, 0);
        return made;
    }();
    return font;
}

// A shape with several features has one row for each probe and is drawn again for it, as each row
// starts on a clean surface.
const DrawCase kDrawCases[] = {
    {"GrayLine", [](const CDC* dc) { DrawGrayLine(dc, 10, 50, 100, 50); }, {50, 50}, 0x808080},
    {"FillRectRGB",
     [](const CDC* dc) {
         FillRectRGB(dc, {10, 10, 60, 60}, 1, 2, 3);
     },
     {30, 30},
     RGB(1, 2, 3)},
    {"WhiteFrame",
     [](const CDC* dc) {
         DrawWhiteFrame(dc, {10, 10, 60, 60});
     },
     {10, 30},
     0xFFFFFF},
    {"CornerMarks",
     [](const CDC* dc) {
         DrawCornerMarks(dc, {10, 10, 60, 60}, 9, 8, 7);
     },
     {12, 10},
     RGB(9, 8, 7)},
    {"CrossMark: red inside a black outline",
     [](const CDC* dc) {
         DrawCrossMark(dc, {10, 10, 110, 110});
     },
     {60, 60},
     0x0000FF},
    {"CrossMark outline",
     [](const CDC* dc) {
         // The probe is six pixels right of the centre, outside the red stroke but still on the
         // black one.
         DrawCrossMark(dc, {10, 10, 110, 110});
     },
     {66, 60},
     0x000000},
    {"TextCentered",
     [](const CDC* dc) {
         // The full block fills its cell, so a probe inside it meets solid text colour. A 40-high
         // line centred vertically in 120 would start at 40; the probe at 20 shows that the text
         // is centred only across and starts at the top.
         DrawTextCentered(dc, L"\x2588", {0, 0, kSize, kSize}, &TestFont(), 0x00FF00);
     },
     {60, 20},
     0x00FF00},
    {"CenteredLabel in yellow",
     [](const CDC* dc) {
         // The helper changes the rectangle it is given, so it needs a variable rather than a
         // temporary.
         RECT rect{0, 0, kSize, kSize};
         DrawCenteredLabel(dc, L"\x2588", rect, L"Arial");
     },
     {60, 60},
     0x00FFFF},
    // The socket symbol: a black border, a light face, and its white right edge.
    {"JackIcon border",
     [](const CDC* dc) {
         RECT r{10, 10, 110, 110};
         DrawJackIcon(dc, r);
     },
     {12, 60},
     0},
    {"JackIcon face",
     [](const CDC* dc) {
         RECT r{10, 10, 110, 110};
         DrawJackIcon(dc, r);
     },
     {40, 80},
     RGB(200, 200, 200)},
    {"JackIcon light edge",
     [](const CDC* dc) {
         RECT r{10, 10, 110, 110};
         DrawJackIcon(dc, r);
     },
     {100, 50},
     0xFFFFFF},
    // A 30-pixel ring: b 2, q 7; the disc from 2 to 28, the hole from 9 to 21.
    {"Ring disc",
     [](const CDC* dc) {
         // At x = 4 the probe is on the band, between the disc's edge at 2 and the hole's at 9.
         DrawRing(dc, {0, 0, 30, 30}, 255, 255, 0);
     },
     {4, 15},
     0x00FFFF},
    {"Ring hole",
     [](const CDC* dc) {
         DrawRing(dc, {0, 0, 30, 30}, 255, 255, 0);
     },
     {15, 15},
     RGB(75, 75, 75)},
    {"Ring of white is drawn light grey",
     [](const CDC* dc) {
         DrawRing(dc, {0, 0, 30, 30}, 255, 255, 255);
     },
     {4, 15},
     RGB(240, 240, 240)},
    {"JackDirection cable to the right",
     [](const CDC* dc) {
         DrawJackDirection(dc, {0, 0, 40, 40}, {0, 0, 110, 110}, CableDirection::Right, false);
     },
     {80, 12},
     0x808040},
};

TEST(Drawing, EachFunctionDrawsItsPixelsAndLeavesTheDcAsItFoundIt) {
    // Declared ahead of the loop, so GDI+ shuts down only after the last row's surface is gone.
    const test::GdiPlus gdiplus;
    for (const DrawCase& row : kDrawCases) {
        SCOPED_TRACE(row.name);
        const Surface surface(kSize, kSize, kGround);
        // A font of the caller's own is selected, so that a function that forgets to put it back shows.
        const CFont callerFont = [] {
            CFont made;
            CreateFontSimple(made, 12, L"Arial", FW_NORMAL, 0);
            return made;
        }();
        // The guard is declared after the surface and the font, so it is destroyed before both of
        // them.
        const auto selected = surface->Select(callerFont);
        // A new DC has black text, so a function that resets the colour to the default instead of
        // restoring it would be caught.
        surface->SetTextColor(RGB(1, 1, 1));
        // Taken after the font and colour are set, so that it records the caller's state and not
        // the DC's defaults.
        const DcState before = StateOf(surface.dc());
        row.draw(&surface.dc());
        EXPECT_EQ(StateOf(surface.dc()), before);
        EXPECT_EQ(surface.At(row.probe.x, row.probe.y), row.expected);
        row.draw(nullptr);  // draws nothing and does not fail
    }
}

TEST(Drawing, TheCircleMarkerInvertsSoThatDrawingItTwiceRestoresThePixels) {
    const Surface surface(40, 40, kGround);
    DrawCircleMarkerAt(&surface.dc(), {20, 20});
    // Without this check a marker that draws nothing would pass too, since the pixels would also
    // be unchanged at the end.
    EXPECT_NE(surface.At(20, 20), kGround);
    DrawCircleMarkerAt(&surface.dc(), {20, 20});
    for (int x = 8; x <= 32; x += 4)
        EXPECT_EQ(surface.At(x, 20), kGround) << x;
}

TEST(Drawing, TextHelpersDrawNothingInAnEmptyRectangleAndMeasureOneLine) {
    const Surface surface(40, 40, kGround);
    // This rectangle has no width and the next has no height. The probes at (10, 20) and (20, 10)
    // lie on their collapsed edges, where stray text would show.
    DrawTextCentered(&surface.dc(), L"\x2588", {10, 10, 10, 30}, &TestFont(), 0x00FF00);
    RECT empty{10, 10, 30, 10};
    DrawCenteredLabel(&surface.dc(), L"\x2588", empty, L"Arial");
    EXPECT_EQ(surface.At(10, 20), kGround);
    EXPECT_EQ(surface.At(20, 10), kGround);

    // The call leaves TestFont selected, and the GetTextMetrics and GetTextExtent calls below rely
    // on that to measure the same font.
    const int line = GetFontHeight(&surface.dc(), &TestFont());
    EXPECT_EQ(line, surface->GetTextMetrics().tmHeight) << "\"Wg\" stays on one line";
    EXPECT_EQ(GetCurrentObject(surface->GetSafeHdc(), OBJ_FONT), TestFont().Get()) << "left selected";
    EXPECT_EQ(GetTextWidth(&surface.dc(), &TestFont(), L"WgWgWg"), surface->GetTextExtent(L"WgWgWg").cx);
    // TestFont outlives this surface and is shared with other tests, so it is taken out of the DC
    // before the DC goes.
    SelectObject(surface->GetSafeHdc(), GetStockObject(SYSTEM_FONT));

    const LOGFONTW font = TestFont().GetLogFont();
    EXPECT_EQ(font.lfHeight, 40);
    EXPECT_EQ(font.lfWeight, FW_BOLD);
    EXPECT_STREQ(font.lfFaceName, L"Arial");
}

TEST(Drawing, TheLabelMovesItsRectangleToCentreTheTextAndTheSocketShrinksItsOwn) {
    const Surface surface(kSize, kSize, kGround);
    // Only top and bottom move: the height stays 100 while the top goes from 0 to beyond 30.
    RECT label{0, 0, 20, 100};
    DrawCenteredLabel(&surface.dc(), L"?", label, L"Arial");
    EXPECT_GT(label.top, 30);
    EXPECT_EQ(label.bottom - label.top, 100);
    // Each side comes in by 10, a tenth of the 100-pixel square. A caller that still needs the
    // outer rectangle must keep a copy.
    RECT socket{10, 10, 110, 110};
    DrawJackIcon(&surface.dc(), socket);
    const RECT face{20, 20, 100, 100};
    EXPECT_TRUE(EqualRect(&socket, &face));
}

// An image of two colours: the key colour in a square at the top left, the other elsewhere.
CBitmapEx KeyedImage(COLORREF key, COLORREF other) {
    const Surface ground(8, 8, other);
    ground->FillSolidRect({0, 0, 4, 4}, key);
    CBitmap image;
    // The screen's DC gives the bitmap the display's colour format. A new memory DC holds a
    // monochrome bitmap, and one made compatible with it would lose the colours.
    image.CreateCompatibleBitmap(CClientDC(nullptr).GetSafeHdc(), 8, 8);
    const CMemoryDC copy;
    const auto selected = copy.Select(image);
    copy.BitBlt(0, 0, 8, 8, ground->GetSafeHdc(), 0, 0, SRCCOPY);
    // Release gives up the handle, so that the local bitmap's destructor doesn't delete what the
    // result now holds.
    return CBitmapEx(image.Release());
}

TEST(MaskedBitmap, LeavesOutMagentaOrTheTopLeftColourAndNeedsItsSizeReadFirst) {
    struct Case {
        const char* name;
        COLORREF key;
        COLORREF argument;
    };
    const Case cases[] = {{"magenta", kMagenta, kMagenta}, {"the top-left pixel's colour", RGB(0, 0, 0), 0}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        CBitmapEx image = KeyedImage(row.key, RGB(0, 200, 0));
        const Surface surface(20, 20, kGround);
        EXPECT_FALSE(image.DrawTransparent(surface->GetSafeHdc(), 4, 4, row.argument)) << "size not read yet";
        // With the image at (4, 4), this is its pixel (4, 4), the first one outside the key
        // square, which would be green if anything had been drawn.
        EXPECT_EQ(surface.At(8, 8), kGround);
        // These two calls are more than checks: they read the size, and the same DrawTransparent
        // call that failed above succeeds after them.
        ASSERT_EQ(image.GetWidth(), 8);
        ASSERT_EQ(image.GetHeight(), 8);
        EXPECT_TRUE(image.DrawTransparent(surface->GetSafeHdc(), 4, 4, row.argument));
        // Surface (5, 5) is image pixel (1, 1), inside the 4 by 4 key square; (10, 10) is image
        // pixel (6, 6), in the other colour.
        EXPECT_EQ(surface.At(5, 5), kGround) << "the key colour is left out";
        EXPECT_EQ(surface.At(10, 10), RGB(0, 200, 0));
        EXPECT_EQ(surface.At(2, 2), kGround) << "nothing outside the image";
    }
}

TEST(PngBitmap, AnIdWithoutAPngResourceLeavesTheObjectEmpty) {
    const test::GdiPlus gdiplus;
    CGdiPlusBitmapResource bitmap;
    EXPECT_FALSE(bitmap.LoadFromResource(1, GetModuleHandleW(nullptr)));
    EXPECT_EQ(bitmap.m_pBitmap, nullptr);
    // A failed load leaves the object usable for another attempt, which fails in the same way.
    EXPECT_FALSE(bitmap.LoadFromResource(2, GetModuleHandleW(nullptr)));
}

}  // namespace
}  // namespace zelk

// The built applet carries every picture that the window and its pages load, at the size that they
// are drawn, and colour-keyed pictures have a hard edge.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/Owner.h"
#include "res/Resource.h"
#include "ui/drawing/Layout.h"
#include "ui/drawing/PngBitmap.h"
#include "tests/support/Paths.h"
#include "tests/ui/drawing/Surface.h"

namespace zelk {
namespace {

// Opens the built applet as a data file and checks the pictures in it against two tables, one of
// bitmaps and one of PNGs, then the cursors and the icon. The fixture loads the module for each
// test, and the tests look their resources up in it by id. Bitmaps are compared by size, depth
// and, where a row names a colour key, by their pixels; the three faces are also turned into
// window regions. PNGs are read twice, as raw header bytes and through CGdiPlusBitmapResource. A
// picture redrawn at another size fails until its row here is changed too.
enum class Key { None, Magenta, Black };

struct BitmapCase {
    int id;
    int width, height;
    // None ends a row's checks after size and depth; the other two have every pixel compared with
    // the key.
    Key key;
};

// The face size also serves the region test, which takes the bounding box and the four corner
// pixels from it.
constexpr int kFaceWidth = 750, kFaceHeight = 500, kTitleHeight = 32;
constexpr int kGlyph = 16, kTabWidth = 118, kTabHeight = 22;
constexpr int kLogoWidth = 120, kLogoHeight = 28;
constexpr int kBadgeWidth = 60, kBadgeHeight = 44, kSign = 32;
// The hot spot is the centre of the cursor: 16 is half of 32.
constexpr int kJack = 24, kCursor = 32, kHotSpot = 16, kMenuIcon = 32;
constexpr int kBeamWidth = 214, kBeamHeight = 197, kVendorWidth = 150, kVendorHeight = 36;

constexpr BitmapCase kBitmaps[] = {
    {IDB_BACKGROUND, kFaceWidth, kFaceHeight, Key::Magenta},
    {IDB_BACKGROUND_GRAPHITE, kFaceWidth, kFaceHeight, Key::Magenta},
    {IDB_BACKGROUND_SILVER, kFaceWidth, kFaceHeight, Key::Magenta},
    {IDB_TITLE, kFaceWidth, kTitleHeight, Key::Magenta},
    {IDB_TITLE_GRAPHITE, kFaceWidth, kTitleHeight, Key::Magenta},
    {IDB_TITLE_SILVER, kFaceWidth, kTitleHeight, Key::Magenta},
    {IDB_CLOSE, kGlyph, kGlyph, Key::Magenta},
    {IDB_MINIMISE, kGlyph, kGlyph, Key::Magenta},
    {IDB_HELP, kGlyph, kGlyph, Key::Magenta},
    {IDB_TAB_PLAYBACK_OFF, kTabWidth, kTabHeight, Key::Magenta},
    {IDB_TAB_PLAYBACK_ON, kTabWidth, kTabHeight, Key::Magenta},
    {IDB_TAB_PREFERENCES_OFF, kTabWidth, kTabHeight, Key::Magenta},
    {IDB_TAB_PREFERENCES_ON, kTabWidth, kTabHeight, Key::Magenta},
    {IDB_TAB_RECORD_OFF, kTabWidth, kTabHeight, Key::Magenta},
    {IDB_TAB_RECORD_ON, kTabWidth, kTabHeight, Key::Magenta},
    {IDB_LOGO, kLogoWidth, kLogoHeight, Key::Magenta},
    {IDB_LOGO_HOVER, kLogoWidth, kLogoHeight, Key::Magenta},
    {IDB_CHECK_ON, kGlyph, kGlyph, Key::Black},
    {IDB_CHECK_OFF, kGlyph, kGlyph, Key::Black},
    {IDB_RADIO_ON, kGlyph, kGlyph, Key::Magenta},
    {IDB_RADIO_OFF, kGlyph, kGlyph, Key::Magenta},
    {IDB_TREE_COLLAPSED, kGlyph, kGlyph, Key::None},
    {IDB_TREE_EXPANDED, kGlyph, kGlyph, Key::None},
    {IDB_CREDIT_DIGITAL, kBadgeWidth, kBadgeHeight, Key::None},
    {IDB_CREDIT_HOME_THEATER, kBadgeWidth, kBadgeHeight, Key::None},
    {IDB_CREDIT_MOBILE, kBadgeWidth, kBadgeHeight, Key::None},
    {IDB_CREDIT_SOUND_ROOM, kBadgeWidth, kBadgeHeight, Key::None},
    {IDB_CREDIT_DIGITAL_LIVE, kBadgeWidth, kBadgeHeight, Key::None},
    {IDB_CREDIT_HEADPHONE, kBadgeWidth, kBadgeHeight, Key::None},
    {IDB_CREDIT_PRO_LOGIC, kBadgeWidth, kBadgeHeight, Key::None},
    {IDB_CREDIT_PRO_LOGIC_X, kBadgeWidth, kBadgeHeight, Key::None},
    {IDB_CREDIT_SPEAKER, kBadgeWidth, kBadgeHeight, Key::None},
    {IDB_CREDIT_INFORMATION, kSign, kSign, Key::None},
    {IDB_CREDIT_HOME_THEATER_2, kBadgeWidth, kBadgeHeight, Key::None},
    {IDB_BUTTON_FACE, kTabWidth, kTabHeight, Key::Magenta},
    {IDB_SPEAKER_LARGE, 55, 90, Key::Magenta},
    {IDB_SPEAKER_LARGE_ABSENT, 55, 90, Key::Magenta},
    {IDB_SPEAKER, 31, 49, Key::Magenta},
    {IDB_SPEAKER_ABSENT, 31, 49, Key::Magenta},
    {IDB_SPEAKER_SMALL, 20, 27, Key::Magenta},
    {IDB_SUBWOOFER, 28, 28, Key::Magenta},
    {IDB_SUBWOOFER_ABSENT, 28, 28, Key::Magenta},
    {IDB_CENTRE_SMALL, 39, 18, Key::Magenta},
    {IDB_CENTRE, 65, 30, Key::Magenta},
    {IDB_CENTRE_ABSENT, 65, 30, Key::Magenta},
    {IDB_HEADPHONE, 200, 180, Key::Magenta},
    {IDB_MENU_POPUP_ON, kMenuIcon, kMenuIcon, Key::Magenta},
    {IDB_MENU_POPUP_OFF, kMenuIcon, kMenuIcon, Key::Magenta},
    {IDB_MENU_DIGITAL, kMenuIcon, kMenuIcon, Key::Magenta},
    {IDB_MENU_OTHER, kMenuIcon, kMenuIcon, Key::Magenta},
    {IDB_MENU_HEADPHONE, kMenuIcon, kMenuIcon, Key::Magenta},
    {IDB_MENU_LINE_IN, kMenuIcon, kMenuIcon, Key::Magenta},
    {IDB_MENU_LINE_OUT, kMenuIcon, kMenuIcon, Key::Magenta},
    {IDB_MENU_MICROPHONE, kMenuIcon, kMenuIcon, Key::Magenta},
    {IDB_MENU_REAR, kMenuIcon, kMenuIcon, Key::Magenta},
    {IDB_MENU_FRONT, kMenuIcon, kMenuIcon, Key::Magenta},
    {IDB_MENU_SIDE, kMenuIcon, kMenuIcon, Key::Magenta},
    {IDB_MENU_CENTRE, kMenuIcon, kMenuIcon, Key::Magenta},
};

// No key here: a PNG carries its transparency in its alpha channel, which the PNG test asks for in
// every row.
struct PngCase {
    int id;
    int width, height;
};

constexpr PngCase kPngs[] = {
    {IDP_JACK_BLACK_1, kJack, kJack},
    {IDP_JACK_BLACK_2, kJack, kJack},
    {IDP_JACK_GREY_1, kJack, kJack},
    {IDP_JACK_GREY_2, kJack, kJack},
    {IDP_JACK_BLUE_1, kJack, kJack},
    {IDP_JACK_BLUE_2, kJack, kJack},
    {IDP_JACK_GREEN_1, kJack, kJack},
    {IDP_JACK_GREEN_2, kJack, kJack},
    {IDP_JACK_RED_1, kJack, kJack},
    {IDP_JACK_RED_2, kJack, kJack},
    {IDP_JACK_ORANGE_1, kJack, kJack},
    {IDP_JACK_ORANGE_2, kJack, kJack},
    {IDP_JACK_YELLOW_1, kJack, kJack},
    {IDP_JACK_YELLOW_2, kJack, kJack},
    {IDP_JACK_PURPLE_1, kJack, kJack},
    {IDP_JACK_PURPLE_2, kJack, kJack},
    {IDP_JACK_PINK_1, kJack, kJack},
    {IDP_JACK_PINK_2, kJack, kJack},
    {IDP_JACK_WHITE_1, kJack, kJack},
    {IDP_JACK_WHITE_2, kJack, kJack},
    {IDP_JACK_SQUARE_1, kJack, kJack},
    {IDP_JACK_SQUARE_2, kJack, kJack},
    {IDP_VENDOR, kVendorWidth, kVendorHeight},
    {IDP_BEAM_NONE, kBeamWidth, kBeamHeight},
    {IDP_BEAM_DIRECTIONAL, kBeamWidth, kBeamHeight},
    {IDP_BEAM_SPEAKERPHONE, kBeamWidth, kBeamHeight},
    {IDP_BEAM_VOICE, kBeamWidth, kBeamHeight},
    {IDP_OVERLAY_DEFAULT, kGlyph, kGlyph},
};

// Both keys are compared exactly, so a bitmap whose background is off by one in a single channel
// already fails.
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
// A pixel this close to the key in every channel, without being the key, is an edge mixed with it.
constexpr int kFringeDistance = 80;

// The pixels of a bitmap, top row first, as COLORREF values.
std::vector<COLORREF> PixelsOf(HBITMAP bitmap, int width, int height) {
    BITMAPINFO info{};
    // The negative height asks for the rows from the top down; with a positive one the first pixel
    // would be the bottom-left, and the caller's check of the top-left corner would look at the
    // wrong place. At 32 bits each pixel fills one RGBQUAD and rows need no padding, while at 24
    // bits a row of 55 pixels would take 168 bytes instead of 165.
    info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<RGBQUAD> quads(static_cast<size_t>(width) * height);
    const HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, bitmap, 0, height, quads.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    std::vector<COLORREF> pixels;
    // An incomplete read gives an empty vector, which the caller's size check catches before it
    // touches the first pixel.
    if (rows != height) return pixels;
    for (const RGBQUAD& q : quads)
        pixels.push_back(RGB(q.rgbRed, q.rgbGreen, q.rgbBlue));
    return pixels;
}

// Against magenta (255, 0, 255) the pixel (200, 40, 200) is off by 55, 40 and 55 and counts as
// fringe. (255, 80, 255) does not, because a distance of 80 is no longer below the limit. All
// three channels must be close: one that is far off makes it a colour of the picture itself.
bool NearButNotKey(COLORREF pixel, COLORREF key) {
    if (pixel == key) return false;
    const auto within = [](int a, int b) { return std::abs(a - b) < kFringeDistance; };
    return within(GetRValue(pixel), GetRValue(key)) && within(GetGValue(pixel), GetGValue(key)) &&
           within(GetBValue(pixel), GetBValue(key));
}

uint32_t BigEndian(const unsigned char* bytes) {
    // Each byte is widened before its shift, since a plain unsigned char would become a signed int
    // and a high first byte would overflow it. The bytes 0, 0, 0, 24 give 24, the width of a jack
    // picture.
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

class ArtTest : public testing::Test {
  protected:
    void SetUp() override {
        // Loaded as data, the applet runs none of its code, so the test depends on the resources
        // alone. The handle serves resource functions only; no function can be called through it.
        m_applet.Reset(LoadLibraryExW(test::BinFile(L"zelkcpl.cpl").c_str(), nullptr,
                                      LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
        // A fatal failure here keeps the test body from running, so the tests use the handle
        // without checking it again.
        ASSERT_TRUE(m_applet);
    }
    ModuleHandle m_applet;
};

TEST_F(ArtTest, BitmapsHaveTheirSizesAndHardKeyedEdges) {
    for (const BitmapCase& c : kBitmaps) {
        SCOPED_TRACE(testing::Message() << "bitmap " << c.id);
        // LR_CREATEDIBSECTION keeps the depth stored in the resource instead of converting it to
        // the screen's, which is what gives the check for 24 bits a meaning. Zero for both sizes,
        // without LR_DEFAULTSIZE, loads the picture at its own size.
        const GdiBitmap bitmap(static_cast<HBITMAP>(
            LoadImageW(m_applet, MAKEINTRESOURCEW(c.id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
        ASSERT_TRUE(bitmap);
        BITMAP info{};
        ASSERT_TRUE(GetObjectW(bitmap, sizeof info, &info));
        EXPECT_EQ(info.bmWidth, c.width);
        EXPECT_EQ(info.bmHeight, c.height);
        EXPECT_EQ(info.bmBitsPixel, 24);
        // With a wrong size the pixel checks would run over the wrong area and only repeat the
        // failure, so the loop goes on to the next picture.
        if (c.key == Key::None || info.bmWidth != c.width || info.bmHeight != c.height) continue;

        const COLORREF key = c.key == Key::Magenta ? kMagenta : kBlack;
        const std::vector<COLORREF> pixels = PixelsOf(bitmap, c.width, c.height);
        ASSERT_EQ(pixels.size(), static_cast<size_t>(c.width) * c.height);
        EXPECT_EQ(pixels.front(), key) << "the top-left pixel is the key";
        // std::count returns a signed number, hence std::ssize and not size() on the other side.
        EXPECT_NE(std::count(pixels.begin(), pixels.end(), key), std::ssize(pixels)) << "something is drawn";
        // A pixel blended with the key is not equal to it, so keying would leave it in the picture
        // as a coloured rim.
        const auto fringe =
            std::count_if(pixels.begin(), pixels.end(), [key](COLORREF p) { return NearButNotKey(p, key); });
        EXPECT_EQ(fringe, 0) << "pixels that mix the picture with its key";
    }
}

// Each theme's face gives the window its rounded shape: the corners are left out, the rest is in.
TEST_F(ArtTest, EachFaceShapesTheWindowWithRoundedCorners) {
    // How far inside the edge the middles of the top and left sides are probed: at (375, 2) and
    // (2, 250).
    constexpr int kCornerInset = 2;
    for (const int id : {IDB_BACKGROUND, IDB_BACKGROUND_GRAPHITE, IDB_BACKGROUND_SILVER}) {
        SCOPED_TRACE(testing::Message() << "face " << id);
        const GdiBitmap face(static_cast<HBITMAP>(
            LoadImageW(m_applet, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
        const GdiRegion shape = BitmapToRegion(face);
        ASSERT_TRUE(shape);
        RECT box{};
        GetRgnBox(shape, &box);
        // The right and bottom of a RECT lie one past the last pixel. A box of the whole face says
        // that the shape reaches all four sides, though its corners are missing.
        const RECT whole{0, 0, kFaceWidth, kFaceHeight};
        EXPECT_TRUE(EqualRect(&box, &whole));
        // The last column is 749 and the last row 499. A probe at 750 or 500 would be outside any
        // shape of this size and prove nothing.
        for (const POINT corner : {POINT{0, 0}, POINT{kFaceWidth - 1, 0}, POINT{0, kFaceHeight - 1},
                                   POINT{kFaceWidth - 1, kFaceHeight - 1}})
            EXPECT_FALSE(PtInRegion(shape, corner.x, corner.y)) << corner.x << ", " << corner.y;
        EXPECT_TRUE(PtInRegion(shape, kFaceWidth / 2, kCornerInset));
        EXPECT_TRUE(PtInRegion(shape, kCornerInset, kFaceHeight / 2));
    }
}

TEST_F(ArtTest, PngsHaveTheirSizesAndAlpha) {
    constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Offsets from the start of the file: 8 bytes of signature, then 4 of length and 4 of chunk
    // type put the width at 16 and the height at 20. The end is one past the colour type, the last
    // byte read below.
    constexpr size_t kWidthAt = 16, kHeightAt = 20, kColourTypeAt = 25, kHeaderEnd = 26;
    constexpr unsigned char kTrueColourWithAlpha = 6;
    // Declared before the picture and so destroyed after it: a GDI+ bitmap has to be gone before
    // GDI+ shuts down.
    const test::GdiPlus gdiplus;
    CGdiPlusBitmapResource picture;  // one object for all, each load replacing the one before
    for (const PngCase& c : kPngs) {
        SCOPED_TRACE(testing::Message() << "PNG " << c.id);
        const HRSRC found = FindResourceW(m_applet, MAKEINTRESOURCEW(c.id), L"PNG");
        ASSERT_NE(found, nullptr);
        const DWORD size = SizeofResource(m_applet, found);
        // Fatal, because the reads below go up to byte 25 without looking at the size again.
        ASSERT_GE(size, kHeaderEnd);
        // The pointer leads into the loaded module: it needs no freeing and holds as long as
        // m_applet does.
        const auto* bytes = static_cast<const unsigned char*>(LockResource(LoadResource(m_applet, found)));
        ASSERT_NE(bytes, nullptr);
        EXPECT_EQ(std::memcmp(bytes, kSignature.data(), kSignature.size()), 0);
        EXPECT_EQ(BigEndian(bytes + kWidthAt), static_cast<uint32_t>(c.width));
        EXPECT_EQ(BigEndian(bytes + kHeightAt), static_cast<uint32_t>(c.height));
        EXPECT_EQ(bytes[kColourTypeAt], kTrueColourWithAlpha);

        // The header may be right and the picture still not decode, so it is loaded for real as
        // well. As the object is reused, a picture left over from the row before would show where
        // the size changes, as from the last jack (24 by 24) to the vendor picture (150 by 36).
        ASSERT_TRUE(picture.LoadFromResource(static_cast<UINT>(c.id), m_applet));
        EXPECT_EQ(picture.m_pBitmap->GetWidth(), static_cast<UINT>(c.width));
        EXPECT_EQ(picture.m_pBitmap->GetHeight(), static_cast<UINT>(c.height));
    }
}

TEST_F(ArtTest, CursorsAndIconLoad) {
    for (const int id : {IDCUR_HAND, IDCUR_GRAB}) {
        SCOPED_TRACE(testing::Message() << "cursor " << id);
        const CursorHandle cursor(static_cast<HCURSOR>(
            LoadImageW(m_applet, MAKEINTRESOURCEW(id), IMAGE_CURSOR, kCursor, kCursor, 0)));
        ASSERT_TRUE(cursor);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(cursor, &info));
        // GetIconInfo makes new bitmaps that the caller must delete, so both get an owner before
        // the first check.
        const GdiBitmap color(info.hbmColor), mask(info.hbmMask);
        // False marks a cursor; only for cursors does the hot spot come from the resource.
        EXPECT_FALSE(info.fIcon);
        EXPECT_EQ(info.xHotspot, static_cast<DWORD>(kHotSpot));
        EXPECT_EQ(info.yHotspot, static_cast<DWORD>(kHotSpot));
    }
    // Asked for at 16 by 16, the small icon size; without LR_SHARED the caller has to destroy it.
    const IconHandle icon(static_cast<HICON>(
        LoadImageW(m_applet, MAKEINTRESOURCEW(IDI_APPLET), IMAGE_ICON, kGlyph, kGlyph, 0)));
    EXPECT_TRUE(icon);
}

}  // namespace
}  // namespace zelk

/*
 * Checks the picture button by the pixels it shows and the notes its host records. Each test puts
 * a button on a PaintedHost, gives it pictures made here in memory, sends it messages and reads
 * colours back. Settle repaints everything, while Update paints only what is already invalid, so a
 * new colour after Update shows that the button asked for its own repaint.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/kits/ButtonST.h"
#include "tests/platform/PaintedHost.h"

namespace zelk {
namespace {

using testing::Calls;
using testing::PaintedHost;
using testing::PixelOf;

constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kGreen = RGB(0, 180, 0);
constexpr COLORREF kOrange = RGB(240, 140, 0);
constexpr int kPicture = 24;

// A square picture of the colour on a magenta ground, with a margin of 6 pixels.
GdiBitmap MakePicture(COLORREF color) {
    BITMAPINFO info{};
    // The negative height puts the first row at the top.
    info.bmiHeader = {sizeof info.bmiHeader, kPicture, -kPicture, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    GdiBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const CMemoryDC dc;
    // Destroyed before dc, so the caller gets a bitmap that is selected nowhere.
    const auto selected = dc.Select(bitmap);
    dc.FillSolidRect({0, 0, kPicture, kPicture}, kMagenta);
    dc.FillSolidRect({6, 6, kPicture - 6, kPicture - 6}, color);
    return bitmap;
}

// Records that its paint hook ran before the face was drawn.
class HookedButton : public CButtonST {
  public:
    void RefreshSkin() override { ++hooked; }
    int hooked = 0;
};

class ButtonKit : public testing::WindowTest {
  protected:
    // Can be called again within a test: the assignment destroys the former button before the new
    // one is created with the same id.
    HookedButton& Make(DWORD style) {
        button = std::make_unique<HookedButton>();
        EXPECT_TRUE(button->Create(L"", WS_CHILD | WS_VISIBLE | style, {20, 20, 60, 60}, &host,
                                   PaintedHost::kControlId));
        return *button;
    }

    // Declared before the button and so destroyed after it: the parent window outlives its child.
    PaintedHost host;
    std::unique_ptr<HookedButton> button;
};

TEST_F(ButtonKit, APictureLeavesItsTransparentColourOutOverTheFaceOrTheParent) {
    struct Case {
        bool transparent;
        COLORREF ground;
    };
    for (const Case& c : {Case{true, testing::kHostColor}, Case{false, GetSysColor(COLOR_BTNFACE)}}) {
        Make(BS_PUSHBUTTON);
        button->SetBitmaps(MakePicture(kGreen), kMagenta);
        // Takes its size from the picture set above, so the client area becomes 24 pixels wide.
        button->SizeToContent();
        button->DrawTransparent(c.transparent);
        host.Settle();
        EXPECT_EQ(button->GetClientRect().right, kPicture);
        EXPECT_GE(button->hooked, 1);
        // The point (2, 2) lies in the magenta margin, which must not show; (12, 12) lies in the
        // coloured square.
        EXPECT_EQ(PixelOf(*button, 2, 2), c.ground) << (c.transparent ? "transparent" : "opaque");
        EXPECT_EQ(PixelOf(*button, kPicture / 2, kPicture / 2), kGreen);
    }
}

TEST_F(ButtonKit, ACheckBoxTogglesItselfBeforeTheParentHearsTheClickAndShowsItsState) {
    Make(BS_AUTOCHECKBOX);
    ASSERT_TRUE(button->IsCheckBox());
    button->SetBitmaps(MakePicture(kOrange), kMagenta, MakePicture(kGreen), kMagenta);
    button->DrawTransparent(true);
    host.Settle();
    EXPECT_EQ(PixelOf(*button, 20, 20), kGreen) << "unchecked shows the second picture";

    button->SendMessage(BM_CLICK);
    // The click itself must have invalidated the button, as Update does not.
    host.Update();
    EXPECT_EQ(PixelOf(*button, 20, 20), kOrange) << "checked shows the first";
    button->SendMessage(BM_CLICK);
    // The host reads the check state while it handles the click, so "clicked 1" proves that the
    // box had toggled by then.
    EXPECT_EQ(host.notes, (Calls{L"clicked 1", L"clicked 0"}));

    button->SetCheck(BST_CHECKED);
    EXPECT_EQ(button->GetCheck(), BST_CHECKED);
}

TEST_F(ButtonKit, APushButtonKeepsNoState) {
    Make(BS_PUSHBUTTON);
    button->SendMessage(BM_CLICK);
    button->SendMessage(BM_CLICK);
    EXPECT_FALSE(button->IsCheckBox());
    // BM_GETCHECK stays 0 for a push button, however often it is clicked.
    EXPECT_EQ(host.notes, (Calls{L"clicked 0", L"clicked 0"}));
}

TEST_F(ButtonKit, ThePointerOverTheButtonShowsTheFirstPictureUnlessTrackingIsOff) {
    for (const bool track : {true, false}) {
        Make(BS_PUSHBUTTON);
        button->SetBitmaps(MakePicture(kOrange), kMagenta, MakePicture(kGreen), kMagenta);
        button->SetTrackPointer(track);
        host.Settle();
        // Sent straight to the button, wherever the real pointer is.
        button->SendMessage(WM_MOUSEMOVE, 0, testing::PointParam(5, 5));
        host.Update();
        EXPECT_EQ(PixelOf(*button, 20, 20), track ? kOrange : kGreen);
        button->SendMessage(WM_MOUSELEAVE);
        host.Update();
        // With tracking the first picture must give way again; without it the second was never
        // replaced.
        EXPECT_EQ(PixelOf(*button, 20, 20), kGreen);
    }
}

}  // namespace
}  // namespace zelk

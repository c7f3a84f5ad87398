/*
 * Checks the guards that CDC::Select returns against what GetCurrentObject reports for the device
 * context. One test runs several kinds of object through a callback, which sees the handle while
 * it is selected; the test looks again once guard and object are gone. The other nests guards and
 * moves one, to see each earlier object come back in turn.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/Gdi.h"

namespace zelk {
namespace {

struct SelectCase {
    const char* name;
    UINT type;  // OBJ_PEN, OBJ_BRUSH...
    std::function<void(const CDC&, const std::function<void(HGDIOBJ)>&)> drawWith;
};

// Each case makes an object, selects it while it draws, and hands its handle over while it is selected.
const SelectCase kSelectCases[] = {
    {"Pen", OBJ_PEN,
     [](const CDC& dc, const auto& check) {
         const CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
         // Declared after the pen and so destroyed before it: the previous pen is back in the
         // context when this one is deleted.
         const auto selected = dc.Select(pen);
         check(pen.Get());
     }},
    {"Brush", OBJ_BRUSH,
     [](const CDC& dc, const auto& check) {
         const CBrush brush(RGB(0, 0, 255));
         const auto selected = dc.Select(brush);
         check(brush.Get());
     }},
    {"Font", OBJ_FONT,
     [](const CDC& dc, const auto& check) {
         LOGFONTW description{};
         description.lfHeight = 14;
         const CFont font(description);
         const auto selected = dc.Select(font);
         check(font.Get());
     }},
    {"Bitmap", OBJ_BITMAP,
     [](const CDC& dc, const auto& check) {
         CBitmap bitmap;
         // A failure here leaves only the lambda, not the test; check is then not called and used
         // stays null.
         ASSERT_TRUE(bitmap.CreateCompatibleBitmap(dc.GetSafeHdc(), 8, 8));
         const auto selected = dc.Select(bitmap);
         check(bitmap.Get());
     }},
};

TEST(Gdi, SelectingReturnsAGuardThatPutsThePreviousObjectBackBeforeTheObjectIsDeleted) {
    const CMemoryDC dc;
    for (const SelectCase& row : kSelectCases) {
        SCOPED_TRACE(row.name);
        const HGDIOBJ before = GetCurrentObject(dc.GetSafeHdc(), row.type);
        HGDIOBJ used = nullptr;
        row.drawWith(dc, [&](HGDIOBJ object) {
            used = object;
            EXPECT_EQ(GetCurrentObject(dc.GetSafeHdc(), row.type), object);
        });
        EXPECT_EQ(GetCurrentObject(dc.GetSafeHdc(), row.type), before);
        // GetObjectType gives 0 for a handle that no longer names an object.
        EXPECT_EQ(GetObjectType(used), 0u) << "the object is deleted once it is no longer selected";
    }
}

TEST(Gdi, GuardsRestoreInReverseOrderAndAMovedGuardRestoresOnce) {
    const CMemoryDC dc;
    const HDC handle = dc.GetSafeHdc();
    const HGDIOBJ original = GetCurrentObject(handle, OBJ_PEN);
    const CPen first(PS_SOLID, 1, RGB(255, 0, 0));
    const CPen second(PS_SOLID, 1, RGB(0, 255, 0));
    {
        SelectGuard outer = dc.Select(first);
        {
            const auto inner = dc.Select(second);
            EXPECT_EQ(GetCurrentObject(handle, OBJ_PEN), second.Get());
        }
        EXPECT_EQ(GetCurrentObject(handle, OBJ_PEN), first.Get());
        // The duty to restore passes to moved, which carries it out at the end of the block.
        SelectGuard moved = std::move(outer);
        outer.Restore();  // NOLINT(bugprone-use-after-move): a moved-from guard must be harmless
        EXPECT_EQ(GetCurrentObject(handle, OBJ_PEN), first.Get()) << "the moved-from guard holds nothing";
    }
    EXPECT_EQ(GetCurrentObject(handle, OBJ_PEN), original);
}

}  // namespace
}  // namespace zelk

/*
 * Checks the conversions between a VARIANT and plain bytes or text. Bytes are written by PutBytes
 * and read back by BytesOf; the refusals use variants filled by hand, each wrong in one respect,
 * and expect an empty result from the reader.
 */
#include <windows.h>
#include <oleauto.h>

#include <gtest/gtest.h>

#include "platform/Com.h"
#include "platform/VariantData.h"

namespace zelk {
namespace {

SAFEARRAY* MakeArray(VARTYPE type, ULONG count) {
    return SafeArrayCreateVector(type, 0, count);
}

TEST(VariantData, BytesRoundTrip) {
    const BYTE bytes[] = {1, 2, 3, 250};
    Variant value;
    ASSERT_EQ(PutBytes(bytes, value.Put()), S_OK);
    const auto read = BytesOf(*value);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, std::vector<BYTE>(std::begin(bytes), std::end(bytes)));

    // An empty input gives an empty array, which reads back as a value and not as a refusal.
    ASSERT_EQ(PutBytes({}, value.Put()), S_OK);
    ASSERT_TRUE(BytesOf(*value));
    EXPECT_TRUE(BytesOf(*value)->empty());
}

TEST(VariantData, RefusesEveryOtherShape) {
    Variant empty;
    EXPECT_FALSE(BytesOf(*empty));
    EXPECT_FALSE(TextOf(*empty));

    Variant words;
    V_VT(words.Get()) = VT_ARRAY | VT_UI2;
    V_ARRAY(words.Get()) = MakeArray(VT_UI2, 20);
    EXPECT_FALSE(BytesOf(*words));

    Variant nullArray;
    V_VT(nullArray.Get()) = VT_ARRAY | VT_UI1;
    V_ARRAY(nullArray.Get()) = nullptr;
    EXPECT_FALSE(BytesOf(*nullArray));

    Variant square;
    // Two dimensions, 8 by 5 bytes: the element type fits, so only the number of dimensions speaks
    // against it.
    SAFEARRAYBOUND bounds[2] = {{8, 0}, {5, 0}};
    V_VT(square.Get()) = VT_ARRAY | VT_UI1;
    V_ARRAY(square.Get()) = SafeArrayCreate(VT_UI1, 2, bounds);
    EXPECT_FALSE(BytesOf(*square));

    Variant number;
    V_VT(number.Get()) = VT_I4;
    V_I4(number.Get()) = 40;
    EXPECT_FALSE(BytesOf(*number));
    EXPECT_FALSE(TextOf(*number));

    Variant nullText;
    V_VT(nullText.Get()) = VT_BSTR;
    V_BSTR(nullText.Get()) = nullptr;
    // A null BSTR often stands for an empty string, but TextOf refuses it.
    EXPECT_FALSE(TextOf(*nullText));
}

TEST(VariantData, TextKeepsEmbeddedCharacters) {
    Variant text;
    V_VT(text.Get()) = VT_BSTR;
    // The length 4 counts the zero; measured up to the zero, the text would have 2 characters.
    V_BSTR(text.Get()) = SysAllocStringLen(L"ab\0c", 4);
    ASSERT_TRUE(TextOf(*text));
    EXPECT_EQ(TextOf(*text)->size(), 4u);
}

}  // namespace
}  // namespace zelk

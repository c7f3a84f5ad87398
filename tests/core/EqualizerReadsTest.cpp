// What the application object takes from the equalizer's preset list and from the spectrum when the
// driver's arrays are short, long, out of range or of the wrong shape.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "core/App.h"
#include "platform/Com.h"
#include "tests/core/ShapedAnswers.h"
#include "tests/support/AppComponents.h"

namespace zelk::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Builds a one-dimensional array of texts with lower index 0. The array belongs to the variant,
// whose type is set to match.
void PutTexts(VARIANT* value, std::vector<const wchar_t*> texts) {
    V_VT(value) = VT_ARRAY | VT_BSTR;
    V_ARRAY(value) = SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(texts.size()));
    for (LONG i = 0; i < static_cast<LONG>(texts.size()); ++i) {
        // The array keeps a copy of the text.
        const Bstr text = MakeBstr(texts[static_cast<size_t>(i)]);
        // For texts the element is passed as the BSTR itself, not as its address, unlike the
        // numbers in PutLevels.
        SafeArrayPutElement(V_ARRAY(value), &i, text.Get());
    }
}

// Stores the levels unchanged, even those outside 0 to 1, so that any limiting seen in a test was
// done by the application.
void PutLevels(VARIANT* value, std::vector<float> levels) {
    V_VT(value) = VT_ARRAY | VT_R4;
    V_ARRAY(value) = SafeArrayCreateVector(VT_R4, 0, static_cast<ULONG>(levels.size()));
    for (LONG i = 0; i < static_cast<LONG>(levels.size()); ++i)
        SafeArrayPutElement(V_ARRAY(value), &i, &levels[static_cast<size_t>(i)]);
}

// Joins name and key, so that one comparison also catches a key paired with the wrong name.
std::vector<std::wstring> NamesOf(const EqPresetList& list) {
    std::vector<std::wstring> names;
    for (const auto& preset : list.presets)
        names.push_back(preset.name + L"/" + preset.key);
    return names;
}

// Each name comes with its key: the list ends where the keys run out, and says so.
TEST(EqualizerReads, APresetNameWithoutItsKeyEndsTheList) {
    CZelkCPLApp app;
    PresetListAnswers shortKeys([](VARIANT* names, VARIANT* keys) {
        PutTexts(names, {L"Pop", L"Rock", L"Jazz"});
        PutTexts(keys, {L"IDS_EQ_POP", L"IDS_EQ_ROCK"});
    });
    *test::ComponentsOf(app).m_spEQCtrl.Put() = &shortKeys;
    EqPresetList list;
    // Three names with two keys give two presets. The call itself succeeds, and the shortage is
    // told only by readError.
    EXPECT_EQ(app.GetEqPresetList(0x10001, list), S_OK);
    EXPECT_THAT(NamesOf(list), ElementsAre(L"Pop/IDS_EQ_POP", L"Rock/IDS_EQ_ROCK"));
    EXPECT_HRESULT_FAILED(list.readError);

    PresetListAnswers noArrays([](VARIANT* names, VARIANT*) {
        V_VT(names) = VT_I4;
        V_I4(names) = 3;
    });
    *test::ComponentsOf(app).m_spEQCtrl.Put() = &noArrays;
    // The same list object is passed again, so the check for an empty list also proves that the
    // two earlier presets were removed.
    EXPECT_EQ(app.GetEqPresetList(0x10001, list), S_OK);
    EXPECT_THAT(list.presets, IsEmpty());
    EXPECT_HRESULT_FAILED(list.readError);
    test::ComponentsOf(app).m_spEQCtrl.Reset();
}

TEST(EqualizerReads, TheSpectrumIsHeldToTheBinsAndToTheScale) {
    CZelkCPLApp app;
    const float noNumber = std::numeric_limits<float>::quiet_NaN();
    SpectrumAnswers shaped([&](VARIANT* v) { PutLevels(v, {1.3f, -0.2f, 0.5f, noNumber, 0.25f}); });
    *test::ComponentsOf(app).m_spAnalysis.Put() = &shaped;
    std::vector<float> levels;
    // Four bins are asked for and five levels come: 1.3 is cut to 1, -0.2 rises to 0, 0.5 stays,
    // the NaN becomes 0 and 0.25 is dropped.
    EXPECT_EQ(app.GetSpectrum(0x10001, 31.0f, 16000.0f, 4, levels), S_OK);
    EXPECT_THAT(levels, ElementsAre(1.0f, 0.0f, 0.5f, 0.0f));

    // 32 bytes for 32 bins: the count fits but the element type does not, so the read has to fail.
    SpectrumAnswers bytes([](VARIANT* v) {
        V_VT(v) = VT_ARRAY | VT_UI1;
        V_ARRAY(v) = SafeArrayCreateVector(VT_UI1, 0, 32);
    });
    *test::ComponentsOf(app).m_spAnalysis.Put() = &bytes;
    EXPECT_HRESULT_FAILED(app.GetSpectrum(0x10001, 31.0f, 16000.0f, 32, levels));
    test::ComponentsOf(app).m_spAnalysis.Reset();
}

}  // namespace
}  // namespace zelk::test

// Stand-in localisation library: plain English for every key the panel asks for.
#include <algorithm>
#include <array>
#include <string_view>

#include "core/driver/Localization.h"

namespace {

struct Text {
    std::wstring_view key;
    std::wstring_view text;
};

constexpr WORD kEnglishUS = 0x409;

// The texts of each part of the panel, in any order.
constexpr Text kByTopic[] = {
#include "texts/Window.inc"
#include "texts/Speakers.inc"
#include "texts/Devices.inc"
#include "texts/Dolby.inc"
#include "texts/Equalizer.inc"
#include "texts/JackMap.inc"
#include "texts/Levels.inc"
#include "texts/Microphone.inc"
#include "texts/General.inc"
#include "texts/Theme.inc"
#include "texts/MiniPanels.inc"
};

// Sorted by key when compiled, so that a lookup is a binary search.
constexpr auto kTexts = [] {
    std::array<Text, std::size(kByTopic)> texts{};
    std::copy(std::begin(kByTopic), std::end(kByTopic), texts.begin());
    std::sort(texts.begin(), texts.end(), [](const Text& a, const Text& b) { return a.key < b.key; });
    return texts;
}();

constexpr bool EachKeyOnce() {
    for (size_t i = 1; i < kTexts.size(); ++i)
        if (kTexts[i - 1].key == kTexts[i].key) return false;
    return true;
}
static_assert(EachKeyOnce(), "a key has two texts");

WORD g_language = kEnglishUS;

std::wstring_view Lookup(std::wstring_view key) {
    size_t low = 0, high = std::size(kTexts);
    while (low < high) {
        const size_t middle = (low + high) / 2;
        if (kTexts[middle].key < key)
            low = middle + 1;
        else
            high = middle;
    }
    return low < std::size(kTexts) && kTexts[low].key == key ? kTexts[low].text : key;
}

}  // namespace

extern "C" {

BSTR WINAPI LocalizeString(const wchar_t* key) {
    const std::wstring_view text = key ? Lookup(key) : std::wstring_view();
    return SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

WORD WINAPI LocalizeGetLangID() {
    return g_language;
}

void WINAPI LocalizeSetLangID(WORD language) {
    g_language = language;
}
}

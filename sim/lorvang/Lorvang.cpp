// Stand-in localisation library: plain English for every key the panel asks for.
#include <string_view>

#include "core/driver/Localization.h"

namespace {

struct Text {
    std::wstring_view key;
    std::wstring_view text;
};

constexpr WORD kEnglishUS = 0x409;

// Sorted by key, so that a lookup is a binary search.
constexpr Text kTexts[] = {
#include "Texts.inc"
};

constexpr bool IsSorted() {
    for (size_t i = 1; i < std::size(kTexts); ++i)
        if (!(kTexts[i - 1].key < kTexts[i].key)) return false;
    return true;
}
static_assert(IsSorted(), "Texts.inc must be sorted by key, each key once");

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

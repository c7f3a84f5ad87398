// The skin description file: an XML file whose "ZELKCPL" panels override theme values. A level's
// values are copied into the skin records, the file overwrites what it names, and only a file that
// was read whole copies them back.
#include "core/Skin.h"

#include <algorithm>
#include <cwctype>
#include <limits>

#include "core/App.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "platform/File.h"
#include "platform/Xml.h"

namespace zelk {

namespace {

constexpr wchar_t kRootTag[] = L"RIDUZARE";
constexpr wchar_t kPanelTag[] = L"PANEL";
constexpr wchar_t kOurPanel[] = L"ZELKCPL";
constexpr wchar_t kNameAttribute[] = L"name";
constexpr wchar_t kBackgroundTag[] = L"BACKGROUND";
constexpr wchar_t kControlTag[] = L"CONTROL";
constexpr wchar_t kIdTag[] = L"ID";

enum class Field { Number, Colour, Image };

// The children of a CONTROL that fill a field of its record.
struct ControlTag {
    const wchar_t* tag;
    Field field;
    int index;
};

constexpr ControlTag kControlTags[] = {
    {L"X", Field::Number, 0},  {L"Y", Field::Number, 1},  {L"W", Field::Number, 2},
    {L"H", Field::Number, 3},  {L"A1", Field::Number, 4}, {L"A2", Field::Number, 5},
    {L"A3", Field::Number, 6}, {L"A4", Field::Number, 7}, {L"C1", Field::Colour, 0},
    {L"C2", Field::Colour, 1}, {L"C3", Field::Colour, 2}, {L"C4", Field::Colour, 3},
    {L"C5", Field::Colour, 4}, {L"IM1", Field::Image, 0}, {L"IM2", Field::Image, 1},
    {L"IM3", Field::Image, 2},
};

int32_t& NumberOf(SkinElement& record, int index) {
    switch (index) {
        case 0:
            return record.x;
        case 1:
            return record.y;
        case 2:
            return record.w;
        case 3:
            return record.h;
        default:
            return record.a[index - 4];
    }
}

// Which theme value each colour and each A1 of the records carries.
struct ColourSlot {
    int element;
    int colour;
    DWORD ThemeValues::*value;
};

constexpr ColourSlot kColourSlots[] = {
    {SkinId::Texts, 0, &ThemeValues::textColor},
    {SkinId::Texts, 1, &ThemeValues::hoverColor},
    {SkinId::Texts, 2, &ThemeValues::navTextColor1},
    {SkinId::Texts, 3, &ThemeValues::navTextColor2},
    {SkinId::Spectrum, 0, &ThemeValues::fftGrad1},
    {SkinId::Spectrum, 1, &ThemeValues::fftGrad2},
    {SkinId::Tree, 0, &ThemeValues::treeColor1},
    {SkinId::Tree, 1, &ThemeValues::treeColor2},
    {SkinId::Tree, 2, &ThemeValues::treeColor3},
    {SkinId::Tree, 3, &ThemeValues::treeColor4},
    {SkinId::Tree, 4, &ThemeValues::treeTextColor1},
    {SkinId::Tree, 5, &ThemeValues::treeTextColor2},  // has no tag: a file cannot change it
    {SkinId::Sliders, 0, &ThemeValues::sliderColor},
    {SkinId::GroupBoxes, 0, &ThemeValues::groupColor1},
    {SkinId::GroupBoxes, 1, &ThemeValues::groupColor2},
    {SkinId::JackMap, 0, &ThemeValues::jackPanelColor},
};

struct NumberSlot {
    int element;
    DWORD ThemeValues::*value;
};

constexpr NumberSlot kNumberSlots[] = {
    {SkinId::Sliders, &ThemeValues::sliderAlpha},
    {SkinId::GroupBoxes, &ThemeValues::groupStyle},
    {SkinId::Graphics, &ThemeValues::graphics},
};

struct ImageSlot {
    int element;
    int image;
    std::wstring ThemeImages::*path;
};

constexpr ImageSlot kImageSlots[] = {
    {SkinId::Background, 0, &ThemeImages::background},
    {SkinId::Minimise, 0, &ThemeImages::minimise},
    {SkinId::Close, 0, &ThemeImages::close},
    {SkinId::Help, 0, &ThemeImages::help},
    {SkinId::PlaybackTab, 0, &ThemeImages::playbackOn},
    {SkinId::PlaybackTab, 1, &ThemeImages::playbackOff},
    {SkinId::RecordTab, 0, &ThemeImages::recordOn},
    {SkinId::RecordTab, 1, &ThemeImages::recordOff},
    {SkinId::PreferencesTab, 0, &ThemeImages::preferencesOn},
    {SkinId::PreferencesTab, 1, &ThemeImages::preferencesOff},
};

// The jack colour code of each jack element, from SkinId::FirstJack on.
constexpr int kJackElementColours[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 14, 10};
static_assert(std::size(kJackElementColours) == SkinId::LastJack - SkinId::FirstJack + 1);

bool IsHexDigit(wchar_t c) {
    return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
}

DWORD HexDigitValue(wchar_t c) {
    if (c <= L'9') return c - L'0';
    return (c | 0x20) - L'a' + 10;
}

COLORREF ColourFromAttributes(const XmlElement& element) {
    const auto channel = [&](const wchar_t* name) {
        return static_cast<BYTE>(ParseSkinNumber(element.Attribute(name).value_or(L"")) & 0xFF);
    };
    return RGB(channel(L"r"), channel(L"g"), channel(L"b"));
}

}  // namespace

DWORD ParseHexValue(std::wstring_view text) {
    std::wstring lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](wchar_t c) { return std::towlower(c); });
    std::wstring_view rest = lower;
    if (rest.find(L"0x") != std::wstring_view::npos)
        rest.remove_prefix(std::min(rest.find_first_not_of(L"0x"), rest.size()));
    unsigned long long value = 0;
    for (const wchar_t c : rest) {
        if (!IsHexDigit(c)) break;
        value =
            std::min<unsigned long long>(value * 16 + HexDigitValue(c), std::numeric_limits<DWORD>::max());
    }
    return static_cast<DWORD>(value);
}

int32_t ParseSkinNumber(std::wstring_view text) {
    size_t at = text.find_first_not_of(L" \t");
    if (at == std::wstring_view::npos) return 0;
    bool negative = false;
    if (text[at] == L'+' || text[at] == L'-') negative = text[at++] == L'-';
    constexpr long long kLimit = 1LL << 31;
    long long value = 0;
    for (; at < text.size() && text[at] >= L'0' && text[at] <= L'9'; ++at)
        value = std::min(value * 10 + (text[at] - L'0'), kLimit);
    value = negative ? -value : std::min(value, kLimit - 1);
    return static_cast<int32_t>(value);
}

int CZelkCPLApp::LoadSkin(const std::wstring& path) {
    std::string bytes;
    switch (ReadWholeFile(path, kMaxSkinFileBytes, bytes)) {
        case FileRead::CannotOpen:
            return SkinLoad::CannotOpen;
        case FileRead::TooLarge:
            return SkinLoad::TooLarge;
        case FileRead::Done:
            break;
    }
    const std::wstring text = Utf8ToWide(bytes);
    if (text.empty()) return SkinLoad::NotASkin;
    const auto document = XmlDocument::Parse(text);
    if (!document) return SkinLoad::NotASkin;
    return ParseSkin(*document, PathDirectoryOf(MakeCleanPath(path)));
}

int CZelkCPLApp::ParseSkin(const XmlDocument& document, const std::wstring& folder) {
    const XmlElement root = document.Root();
    if (root.Tag() != kRootTag) return SkinLoad::NotASkin;

    for (const XmlElement& panel : root.Children(kPanelTag)) {
        const std::wstring panelName = panel.Attribute(kNameAttribute).value_or(L"");
        if (CompareStringOrdinal(panelName.c_str(), -1, kOurPanel, -1, TRUE) != CSTR_EQUAL) continue;

        for (const XmlElement& child : panel.Children()) {
            const std::wstring tag = child.Tag();
            const std::wstring text = child.Text();
            DebugLog(L"ParseSkin: Panel: %s, Tag: %s,  Data: %s\n", panelName.c_str(), tag.c_str(),
                     text.c_str());
            if (tag == kBackgroundTag) m_skin[SkinId::Background].im[0] = folder + text;
            if (tag != kControlTag) continue;

            const std::wstring name = child.Attribute(kNameAttribute).value_or(L"");
            SkinElement* record = nullptr;
            for (const XmlElement& item : child.Children()) {
                const std::wstring itemTag = item.Tag();
                const std::wstring data = item.Text();
                DebugLog(L"ParseSkin: control: %s, Tag: %s,  Data: %s\n", name.c_str(), itemTag.c_str(),
                         data.c_str());
                if (itemTag == kIdTag) {
                    const int32_t id = ParseSkinNumber(data);
                    record = id >= 0 && id < kSkinElementCount ? &m_skin[id] : nullptr;
                    continue;
                }
                if (!record) continue;
                record->name = name;
                const auto known =
                    std::find_if(std::begin(kControlTags), std::end(kControlTags),
                                 [&](const ControlTag& entry) { return itemTag == entry.tag; });
                if (known == std::end(kControlTags)) continue;
                switch (known->field) {
                    case Field::Number:
                        NumberOf(*record, known->index) = ParseSkinNumber(data);
                        break;
                    case Field::Colour:
                        record->c[known->index] =
                            data.empty() ? ColourFromAttributes(item) : ParseHexValue(data);
                        break;
                    case Field::Image:
                        record->im[known->index] = folder + data;
                        break;
                }
            }
        }
    }
    return SkinLoad::Parsed;
}

ThemeLevel& CZelkCPLApp::LevelOf(SkinLevel level) {
    return level == SkinLevel::Machine ? m_theme.m_machine : m_theme.m_user;
}

void CZelkCPLApp::ApplyThemeToSkinSlots(SkinLevel level) {
    const ThemeLevel& from = LevelOf(level);
    m_skin[SkinId::Brand].name = m_config.Config_OemName;
    m_skin[SkinId::Brand].im[0] = m_config.Config_OemLogo;
    for (const ImageSlot& slot : kImageSlots)
        m_skin[slot.element].im[slot.image] = from.images.*slot.path;
    for (const ColourSlot& slot : kColourSlots)
        m_skin[slot.element].c[slot.colour] = from.values.*slot.value;
    for (const NumberSlot& slot : kNumberSlots)
        m_skin[slot.element].a[0] = static_cast<int32_t>(from.values.*slot.value);
    for (int element = SkinId::FirstJack; element <= SkinId::LastJack; ++element) {
        const JackImagePair& images = from.jackImages[kJackElementColours[element - SkinId::FirstJack]];
        std::copy(images.begin(), images.end(), m_skin[element].im.begin());
    }
}

void CZelkCPLApp::StoreSkinSlotsToTheme(SkinLevel level) {
    ThemeLevel& to = LevelOf(level);
    m_config.Config_OemName = m_skin[SkinId::Brand].name;
    m_config.Config_OemLogo = m_skin[SkinId::Brand].im[0];
    for (const ImageSlot& slot : kImageSlots)
        to.images.*slot.path = m_skin[slot.element].im[slot.image];
    for (const ColourSlot& slot : kColourSlots)
        to.values.*slot.value = m_skin[slot.element].c[slot.colour];
    for (const NumberSlot& slot : kNumberSlots)
        to.values.*slot.value = static_cast<DWORD>(m_skin[slot.element].a[0]);
    for (int element = SkinId::FirstJack; element <= SkinId::LastJack; ++element) {
        JackImagePair& images = to.jackImages[kJackElementColours[element - SkinId::FirstJack]];
        std::copy_n(m_skin[element].im.begin(), images.size(), images.begin());
    }
}

// The configured name as it stands, then the name inside the installation folder; the level takes
// the records back only from a file that was read.
void CZelkCPLApp::LoadSkinLevel(SkinLevel level) {
    ApplyThemeToSkinSlots(level);
    if (LoadSkin(m_config.Config_Skin) == SkinLoad::Parsed ||
        LoadSkin(m_config.InstallPath + m_config.Config_Skin) == SkinLoad::Parsed)
        StoreSkinSlotsToTheme(level);
}

}  // namespace zelk

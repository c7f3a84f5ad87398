#include "core/jacks/Layout.h"

#include <algorithm>

namespace zelk {

namespace {

// Rows by columns of the automatic layout's panel, by the number of jacks at its location.
constexpr PanelSize kAutoPanelSizes[] = {
    {0, 0}, {1, 1}, {2, 1}, {3, 1}, {2, 2}, {3, 2}, {3, 2}, {4, 2}, {4, 2},
};
constexpr int kAutoColumns = 2;

// The leading decimal digits of the text, held to the jack count.
int LeadingNumber(std::wstring_view text) {
    int value = 0;
    for (const wchar_t c : text) {
        if (c < L'0' || c > L'9') break;
        value = std::min(value * 10 + (c - L'0'), kMaxJacks);
    }
    return value;
}

}  // namespace

void AddJackDevice(JackInfo& jack, int code, BYTE sequence) {
    if (jack.deviceCount >= kMaxJackDevices) return;
    if (jack.deviceCount == 0) {
        jack.deviceType = code;
        jack.sequence = sequence;
    }
    jack.devices[static_cast<size_t>(jack.deviceCount++)] = {code, sequence};
}

DWORD DeviceBit(int code) {
    return code >= 0 && code < kCodeCount ? DWORD{1} << code : 0;
}

DWORD DeviceMask(const JackInfo& jack) {
    DWORD mask = 0;
    for (const JackDevice& entry : jack.DeviceList())
        mask |= DeviceBit(entry.code);
    return mask;
}

RECT JackRect(int row, int column) {
    return {kCell * column + kJackInset, kCell * row + kJackInset, kCell * column + kCell,
            kCell * row + kCell};
}

RECT PanelRect(PanelSize size, int top) {
    const int width = kCell * size.columns + kJackInset;
    const int height = kCell * size.rows + kJackInset;
    const int left = (kPanelAreaWidth - width) / 2;
    return {left, top, left + width, top + height};
}

int NextPanelTop(PanelSize size, const RECT& panel) {
    return panel.bottom + (size.columns >= kLabelsBelowColumns ? kLabelledPanelGap : kPanelGap);
}

int LabelSide(PanelSize size, int column) {
    if (size.columns >= kLabelsBelowColumns) return label::Below;
    return column == 0 ? label::Left : label::Right;
}

PanelSize ParsePanelSize(const std::wstring& text) {
    // The separator is looked for after the first character, which belongs to the rows.
    const size_t x = text.find_first_of(L"xX", 1);
    if (x == std::wstring::npos) return {};
    const std::wstring_view view(text);
    return {LeadingNumber(view.substr(0, x)), LeadingNumber(view.substr(x + 1))};
}

PanelSize AutoPanelSize(int jacks, int location, PanelSize rear) {
    if (jacks <= 0) return {};
    if (jacks >= static_cast<int>(std::size(kAutoPanelSizes)))
        return {(jacks + kAutoColumns - 1) / kAutoColumns, kAutoColumns};
    if (jacks == 2 && location == location::Front && rear.columns > 1) return {1, 2};
    return kAutoPanelSizes[jacks];
}

}  // namespace zelk

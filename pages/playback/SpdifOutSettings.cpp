/*
 * Offers the output formats that the driver reports and sets the one that the user picks. InitPage
 * prepares the texts and shows or hides the group; FillFormatList runs at each activation and
 * fills both the list and m_formats, with the current format selected. The two must stay in the
 * same order, because OnSelchangeFormat uses the list index to find the record that it sends to
 * the device.
 */
#include "pages/playback/SpdifOutSettings.h"

#include "core/Localize.h"
#include "platform/Format.h"

namespace zelk {

namespace {

constexpr WORD kDolbyDigitalTag = 0x92;
constexpr GUID kPcmSubFormat = {0x00000001, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
constexpr GUID kAc3SubFormat = {0xE06D802C, 0xDB46, 0x11CF, {0xB4, 0xD1, 0x00, 0x80, 0x5F, 0x6C, 0xBB, 0xEA}};

constexpr UINT kFormatGroup[] = {IDC_SPDIF_FORMAT_GROUP, IDC_SPDIF_FORMAT_LIST};

// A Dolby Digital record stands for the stream whatever its numbers say; a PCM record must agree in
// every field that the list shows, and in its sub-format.
bool Matches(const FormatRecord& record, const FormatRecord& current) {
    // For PCM one differing field is enough to fail: against a current format of 2 channels, 16
    // bits and 48000 Hz, a record with 24 bits does not match.
    if (record.Format.wFormatTag == kDolbyDigitalTag) return current.Format.wFormatTag == kDolbyDigitalTag;
    return record.Format.wBitsPerSample == current.Format.wBitsPerSample &&
           record.Format.nChannels == current.Format.nChannels &&
           record.Format.nSamplesPerSec == current.Format.nSamplesPerSec &&
           IsEqualGUID(record.SubFormat, current.SubFormat);
}

}  // namespace

CSpdifOutSettings::CSpdifOutSettings()
    : CDeviceSettings(kTemplate, IDC_SPDIFOUT_SETTINGS_FRAME, L"CSpdifOutSettings") {
    OnCommand(IDC_SPDIF_FORMAT_LIST, CBN_SELCHANGE, &CSpdifOutSettings::OnSelchangeFormat);
}

void CSpdifOutSettings::DoDataExchange(CDataExchange& dx) {
    CDeviceSettings::DoDataExchange(dx);
    dx.Control(IDC_SPDIF_FORMAT_GROUP, m_formatGroup);
    dx.Control(IDC_SPDIF_FORMAT_LIST, m_formatList);
}

void CSpdifOutSettings::InitPage() {
    m_formatGroup.SetText(LocalizeCString(L"IDS_SPDIF_DEFAULT_FORMAT"));
    // One configuration bit decides for the group and its list together; the list is filled on
    // activation whether it is shown or not.
    const int shown = (m_pApp->m_config.Config_Adv & AdvBit::SpdifFormats) ? SW_SHOW : SW_HIDE;
    m_formatGroup.ShowWindow(shown);
    m_formatList.ShowWindow(shown);
    FlowGroup(kFormatGroup);
}

void CSpdifOutSettings::FillFormatList() {
    // Emptied before the query, so that a failure below leaves an empty list and not the items of
    // an earlier activation.
    m_formatList.ResetContent();
    const std::wstring channelWord = LocalizeCString(L"IDS_SPDIF_CHANNEL");
    const std::wstring bitWord = LocalizeCString(L"IDS_SPDIF_BIT");
    const std::wstring dolbyWord = LocalizeCString(L"IDS_DOLBYFX_DD");

    FormatRecord current{};
    m_pApp->GetSpdifFormat(Endpoint(), current);
    if (FAILED(m_pApp->GetSupportedFormats(Endpoint(), m_formats))) return;

    // The first item is selected when no record matches. The loop does not stop at a match, so
    // among several matching records the last one is selected.
    int selected = 0;
    for (size_t k = 0; k < m_formats.size(); ++k) {
        const FormatRecord& record = m_formats[k];
        if (Matches(record, current)) selected = static_cast<int>(k);
        // A record with another sub-format gets an empty type name but still an item; leaving it
        // out would shift the later items against m_formats.
        const wchar_t* type = IsEqualGUID(record.SubFormat, kPcmSubFormat)   ? L"PCM"
                              : IsEqualGUID(record.SubFormat, kAc3SubFormat) ? dolbyWord.c_str()
                                                                             : L"";
        // A PCM record with 2 channels, 16 bits and 48000 Hz reads "2", the channel word, "16",
        // the bit word, then "48000 Hz, PCM".
        m_formatList.AddString(Format(L"%d %s, %d %s, %d Hz, %s", record.Format.nChannels,
                                      channelWord.c_str(), record.Format.wBitsPerSample, bitWord.c_str(),
                                      static_cast<int>(record.Format.nSamplesPerSec), type));
    }
    m_formatList.SetCurSel(selected);
}

void CSpdifOutSettings::OnSelchangeFormat() {
    const int index = m_formatList.GetCurSel();
    // Covers CB_ERR, which is negative, and an index beyond the records, as after DeactivatePage
    // has cleared them while the list keeps its items. The sign is tested before the cast, which
    // would turn -1 into a huge number.
    if (index < 0 || static_cast<size_t>(index) >= m_formats.size()) return;
    m_pApp->SetDeviceFormat(Endpoint(), m_formats[static_cast<size_t>(index)]);
}

}  // namespace zelk

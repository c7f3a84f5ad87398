// What the application object says about endpoints: the optional features the driver offers for each,
// the noise reducer's control block and the output format records.
#pragma once

#include <windows.h>
#include <mmsystem.h>
#include <mmreg.h>

namespace zelk {

// Flags of the feature table, by their index in a row.
enum class Feature : int {
    EQ,
    EQFFT,
    Bass,
    Dolby,
    DDL,
    Noise,
    Andrea,
};
inline constexpr int kFeatureCount = 7;

// The noise reducer's control block. The header is the caller's; bit 0 of the word is set while noise
// suppression is off. The other bits and the last four bytes are the driver's and go back as they came.
struct NoiseReducerBlock {
    static constexpr DWORD kSize = 16;
    static constexpr WORD kControl = 31;
    static constexpr WORD kCount = 1;
    static constexpr DWORD kBypassBit = 0x1;

    DWORD size = kSize;
    WORD control = kControl;
    WORD count = kCount;
    DWORD word = 0;
    DWORD tail = 0;

    bool Bypassed() const { return (word & kBypassBit) != 0; }
    void SetBypassed(bool bypassed) { word = bypassed ? (word | kBypassBit) : (word & ~kBypassBit); }
    BYTE* Bytes() { return reinterpret_cast<BYTE*>(this); }
};
static_assert(sizeof(NoiseReducerBlock) == NoiseReducerBlock::kSize);

// An output format as the driver exchanges it: 40 bytes inside a VARIANT's byte array.
using FormatRecord = WAVEFORMATEXTENSIBLE;
inline constexpr size_t kFormatRecordSize = 40;
static_assert(sizeof(FormatRecord) == kFormatRecordSize);

}  // namespace zelk

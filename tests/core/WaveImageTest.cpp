/*
 * Checks the parser that finds the format and the samples in a WAVE image held in memory. Small
 * builders put images together from chunks and can make a header claim a size that its body does
 * not have. A table feeds the images to ParseWaveImage, with a format size of 0 marking those to
 * be refused. The last test parses the built-in silence and checks its format field by field.
 */
#include <windows.h>
#include <mmreg.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/TestSound.h"
#include "core/WaveImage.h"

namespace zelk {
namespace {

using Bytes = std::vector<BYTE>;

// Lowest byte first, as RIFF stores its sizes: 0x12345678 becomes 78 56 34 12.
void PutU32(Bytes& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<BYTE>(value >> shift));
}

// A chunk whose header may claim another size than the body it carries.
Bytes Chunk(const char* id, const Bytes& body, std::optional<uint32_t> claimed = std::nullopt) {
    // Takes exactly four characters, so a shorter id must carry its space, as in "fmt ".
    Bytes out(id, id + 4);
    PutU32(out, claimed.value_or(static_cast<uint32_t>(body.size())));
    out.insert(out.end(), body.begin(), body.end());
    // Chunks start at even offsets. The padding byte is not counted in the size, so three bytes of
    // body claim 3 but take up 4.
    if (body.size() % 2) out.push_back(0);
    return out;
}

Bytes Riff(const std::vector<Bytes>& chunks, const char* form = "WAVE",
           std::optional<uint32_t> claimed = {}) {
    Bytes body(form, form + 4);
    for (const auto& chunk : chunks)
        body.insert(body.end(), chunk.begin(), chunk.end());
    Bytes out{'R', 'I', 'F', 'F'};
    // The size covers the form name and the chunks, but not the eight bytes of the RIFF header
    // before them.
    PutU32(out, claimed.value_or(static_cast<uint32_t>(body.size())));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// A stereo 16-bit format with the given extension size, padded to the chunk size asked for.
Bytes Format(size_t chunkSize, uint16_t extension = 0) {
    // The fields agree with each other: 2 channels of 16 bits make blocks of 4 bytes, and 48000 of
    // these a second make 192000 bytes.
    WAVEFORMATEX format{WAVE_FORMAT_PCM, 2, 48000, 192000, 4, 16, extension};
    Bytes out(chunkSize, 0);
    // The smaller size wins, so a chunk of 16 bytes loses the extension size at the end, and one
    // of 40 bytes keeps zeros behind the first 18.
    std::memcpy(out.data(), &format, std::min(chunkSize, sizeof(format)));
    return out;
}

// The two sample blocks differ in length and content, so a case shows which data chunk was taken.
// The cases keep pointers to them.
const Bytes kSamples(64, 0x11);
const Bytes kOtherSamples(6, 0x22);

struct WaveCase {
    const char* name;
    Bytes image;
    size_t formatSize;  // 0: the image is refused
    // Stays null for refused images; the test returns before it would be used.
    const Bytes* samples = nullptr;
};

class WaveImages : public testing::TestWithParam<WaveCase> {};

TEST_P(WaveImages, FindFormatAndSamplesOnlyInsideTheImage) {
    const auto& c = GetParam();
    // A copy of exactly the image's size, so that a read past its end is a read past the allocation.
    const Bytes image = c.image;
    const auto wave = ParseWaveImage(image);
    if (c.formatSize == 0) {
        EXPECT_FALSE(wave);
        return;
    }
    // Fatal, because the checks below read through the result.
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->format.size(), c.formatSize);
    EXPECT_EQ(reinterpret_cast<const WAVEFORMATEX*>(wave->format.data())->nChannels, 2);
    EXPECT_EQ(Bytes(wave->samples.begin(), wave->samples.end()), *c.samples);
}

// This image has 38 bytes: 12 of RIFF header and form, 8 of chunk header, 18 of format.
// HeaderCutShort drops the last 20, which leaves 6 of the chunk header's 8 bytes.
const Bytes kTail = Riff({Chunk("fmt ", Format(18))});

// A RIFF size past the end is cut to the image, but a chunk reaching past the end refuses it. In
// DataPastTheRiffBody the RIFF size is 46, of which the form, the format chunk and the data header
// use 38, so 8 bytes remain for 64 claimed. ExtensionPastTheFormat has 18 bytes but would need 18
// + 22 = 40. The second format in LaterFormatIsSkipped has just 2 bytes, so the image would be
// refused if it replaced the first.
INSTANTIATE_TEST_SUITE_P(
    Table, WaveImages,
    testing::Values(
        WaveCase{"FormatThenData", Riff({Chunk("fmt ", Format(18)), Chunk("data", kSamples)}), 18, &kSamples},
        WaveCase{"DataThenFormat", Riff({Chunk("data", kSamples), Chunk("fmt ", Format(40, 22))}), 40,
                 &kSamples},
        WaveCase{"OddChunkIsPadded",
                 Riff({Chunk("LIST", {1, 2, 3}), Chunk("fmt ", Format(18)), Chunk("data", kSamples)}), 18,
                 &kSamples},
        WaveCase{"EmptyDataBeforeFormatWaitsForMore",
                 Riff({Chunk("data", {}), Chunk("fmt ", Format(18)), Chunk("data", kOtherSamples)}), 18,
                 &kOtherSamples},
        WaveCase{"LaterFormatIsSkipped",
                 Riff({Chunk("data", {}), Chunk("fmt ", Format(18)), Chunk("fmt ", Format(2)),
                       Chunk("data", kSamples)}),
                 18, &kSamples},
        WaveCase{"RiffSizePastTheEndIsCut",
                 Riff({Chunk("fmt ", Format(18)), Chunk("data", kSamples)}, "WAVE", 0x7FFFFFF0), 18,
                 &kSamples},
        WaveCase{"FormatOf16Bytes", Riff({Chunk("fmt ", Format(16)), Chunk("data", kSamples)}), 0},
        WaveCase{"ExtensionPastTheFormat", Riff({Chunk("fmt ", Format(18, 22)), Chunk("data", kSamples)}), 0},
        WaveCase{"DataPastTheEnd", Riff({Chunk("fmt ", Format(18)), Chunk("data", kSamples, 0xFFFFFFF0)}), 0},
        WaveCase{"DataPastTheRiffBody",
                 Riff({Chunk("fmt ", Format(18)), Chunk("data", kSamples)}, "WAVE", 12 + 18 + 8 + 8), 0},
        WaveCase{"FormatPastTheEnd", Riff({Chunk("data", kSamples), Chunk("fmt ", Format(18), 0x10000)}), 0},
        WaveCase{"HeaderCutShort", Bytes(kTail.begin(), kTail.end() - 20), 0},
        WaveCase{"NoData", Riff({Chunk("fmt ", Format(18))}), 0},
        WaveCase{"NoFormat", Riff({Chunk("data", kSamples)}), 0},
        WaveCase{"NotWave", Riff({Chunk("fmt ", Format(18)), Chunk("data", kSamples)}, "AVI "), 0},
        WaveCase{"NotRiff", Bytes{'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, 0},
        WaveCase{"ShorterThanTheRiffHeader", Bytes{'R', 'I', 'F', 'F', 4, 0}, 0},
        WaveCase{"Empty", Bytes{}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

constexpr GUID kPcmSubFormat{0x00000001, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

// The stream that the build generates and compiles into the module.
TEST(SilenceImage, IsHalfASecondOfSevenOneSilence) {
    const auto wave = ParseWaveImage(SilenceImage());
    ASSERT_TRUE(wave);
    // Fatal, because the copy below reads that many bytes from the format.
    ASSERT_EQ(wave->format.size(), sizeof(WAVEFORMATEXTENSIBLE));
    WAVEFORMATEXTENSIBLE format;
    // Copied rather than cast, as the bytes inside the image need not be aligned for the
    // structure.
    std::memcpy(&format, wave->format.data(), sizeof(format));
    EXPECT_EQ(format.Format.wFormatTag, WAVE_FORMAT_EXTENSIBLE);
    EXPECT_EQ(format.Format.nChannels, 8);
    EXPECT_EQ(format.Format.nSamplesPerSec, 48000u);
    // Eight channels of two bytes make a block of 16, and 48000 blocks a second make 768000 bytes.
    EXPECT_EQ(format.Format.nAvgBytesPerSec, 768000u);
    EXPECT_EQ(format.Format.nBlockAlign, 16);
    EXPECT_EQ(format.Format.wBitsPerSample, 16);
    EXPECT_EQ(format.Samples.wValidBitsPerSample, 16);
    EXPECT_EQ(format.dwChannelMask, 0x63Fu);
    EXPECT_EQ(format.SubFormat, kPcmSubFormat);
    // 382864 bytes are 23929 blocks of 16, just under half a second at 48000 a second.
    EXPECT_EQ(wave->samples.size(), 382864u);
    // The count equals the length, so every sample byte is zero.
    EXPECT_EQ(std::count(wave->samples.begin(), wave->samples.end(), 0), 382864);
}

}  // namespace
}  // namespace zelk

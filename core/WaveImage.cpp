/*
 * Finds the format and sample chunks of a WAVE image held in memory, without copying.
 * ParseWaveImage walks the chunks, checks each size against the body before using it, and returns
 * spans into the caller's image, which must outlive them.
 */
#include "core/WaveImage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace zelk {

namespace {

constexpr size_t kRiffHeaderSize = 12;  // "RIFF", the body size, "WAVE"
constexpr size_t kRiffSizeOffset = 4;
constexpr size_t kFormTypeOffset = 8;
constexpr size_t kChunkHeaderSize = 8;  // the id and the size
constexpr size_t kFormatSize = 18;      // a WAVEFORMATEX without its extension
constexpr size_t kExtensionSizeOffset = 16;

// Compares four characters without the terminator; the caller must have checked that they lie
// inside the image.
bool HasId(std::span<const BYTE> image, size_t offset, const char (&id)[5]) {
    return std::memcmp(image.data() + offset, id, 4) == 0;
}

// Little-endian, and without assuming that the offset is aligned.
uint32_t ReadU32(std::span<const BYTE> image, size_t offset) {
    const BYTE* p = image.data() + offset;
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

uint16_t ReadU16(std::span<const BYTE> image, size_t offset) {
    const BYTE* p = image.data() + offset;
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

}  // namespace

std::optional<WaveImage> ParseWaveImage(std::span<const BYTE> image) {
    if (image.size() < kRiffHeaderSize || !HasId(image, 0, "RIFF") || !HasId(image, kFormTypeOffset, "WAVE"))
        return std::nullopt;

    // A RIFF size that claims more than the image holds is cut to the image.
    const uint64_t bodyEnd =
        std::min<uint64_t>(kFormTypeOffset + uint64_t{ReadU32(image, kRiffSizeOffset)}, image.size());

    WaveImage wave;
    bool haveFormat = false;
    bool haveSamples = false;
    // The position is 64 bits wide so that adding a chunk size near 4 GB cannot wrap.
    for (uint64_t at = kRiffHeaderSize; at < bodyEnd;) {
        if (bodyEnd - at < kChunkHeaderSize) return std::nullopt;
        const size_t header = static_cast<size_t>(at);
        const uint32_t size = ReadU32(image, header + 4);
        const size_t start = header + kChunkHeaderSize;
        if (size > bodyEnd - start) return std::nullopt;

        const auto chunk = image.subspan(start, size);
        if (HasId(image, header, "fmt ") && !haveFormat) {
            // The length test comes first because the extension size sits in bytes 16 and 17. A
            // 40-byte format announcing 22 extra bytes passes, as 18 + 22 = 40; a 16-byte one is
            // refused.
            if (size < kFormatSize || kFormatSize + ReadU16(chunk, kExtensionSizeOffset) > size)
                return std::nullopt;
            wave.format = chunk;
            haveFormat = true;
            if (haveSamples && !wave.samples.empty()) return wave;
        } else if (HasId(image, header, "data")) {
            // Until a format turns up, a later data chunk replaces an earlier one.
            wave.samples = chunk;
            haveSamples = true;
            if (haveFormat) return wave;
        }
        // Chunks are padded to even length: 5 bytes starting at 20 put the next header at 26.
        at = start + uint64_t{size} + (size & 1);
    }
    return std::nullopt;
}

}  // namespace zelk

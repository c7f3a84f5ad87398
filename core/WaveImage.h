// Reading a RIFF/WAVE image: where its format and its samples lie, for the test-sound stream.
#pragma once

#include <windows.h>

#include <optional>
#include <span>

namespace zelk {

struct WaveImage {
    std::span<const BYTE> format;   // the "fmt " chunk: a WAVEFORMATEX followed by its extension
    std::span<const BYTE> samples;  // the "data" chunk
};

// The first "fmt " chunk and the "data" chunk that goes with it, in either order. Nothing outside the
// image is read: a chunk that runs past the end of the image (or of the RIFF body), a format shorter
// than a WAVEFORMATEX or than the extension it announces, and an image without both chunks give nothing.
std::optional<WaveImage> ParseWaveImage(std::span<const BYTE> image);

}  // namespace zelk

// Reading and filling VARIANTs as the driver exchanges them. A VARIANT is read only when it holds exactly
// the expected shape: a text, or a one-dimensional array of bytes, texts or floats.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zelk {

std::optional<std::wstring> TextOf(const VARIANT& value);
std::optional<std::vector<BYTE>> BytesOf(const VARIANT& value);
// A null text in the array reads as an empty one.
std::optional<std::vector<std::wstring>> TextsOf(const VARIANT& value);
std::optional<std::vector<float>> FloatsOf(const VARIANT& value);

// Fills an empty VARIANT with a one-dimensional array holding a copy of the bytes.
HRESULT PutBytes(std::span<const BYTE> bytes, VARIANT* target);

}  // namespace zelk

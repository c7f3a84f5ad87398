// Lists handed out in a VARIANT holding a one-dimensional SAFEARRAY, and the bytes of one read back.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zelk::sim {

HRESULT PutBytes(VARIANT* out, std::span<const BYTE> bytes);
HRESULT PutFloats(VARIANT* out, std::span<const float> values);
HRESULT PutTexts(VARIANT* out, std::span<const std::wstring> texts);
// The bytes of a VT_ARRAY | VT_UI1 VARIANT, or nothing for any other VARIANT.
std::optional<std::vector<BYTE>> BytesOf(const VARIANT* value);

}  // namespace zelk::sim

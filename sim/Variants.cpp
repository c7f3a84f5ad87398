/*
 * Builds VARIANTs that own a one-dimensional SAFEARRAY and copies the bytes of one back out. The
 * three Put functions supply only an element type, a count and a callback that fills the locked
 * data, while one shared template creates, locks, unlocks and cleans up. The array is attached to
 * the VARIANT after filling has succeeded, so a failed call leaves it VT_EMPTY.
 */
#include "sim/Variants.h"

#include <oleauto.h>

#include <cstring>
#include <limits>

#include "sim/Computer.h"

namespace zelk::sim {
namespace {

template <class Fill>
HRESULT PutArray(VARIANT* out, VARTYPE type, size_t count, Fill fill) {
    if (!out) return E_POINTER;
    VariantInit(out);
    // S_OK does not prove that an array came back: in this mode the caller gets a VT_I4 of
    // 2147483647, which BytesOf turns into nullopt because the type differs.
    if (Computer::Get().Nonsensical()) {
        out->vt = VT_I4;
        out->lVal = std::numeric_limits<LONG>::max();
        return S_OK;
    }
    SAFEARRAY* array = SafeArrayCreateVector(type, 0, static_cast<ULONG>(count));
    if (!array) return E_OUTOFMEMORY;
    void* data = nullptr;
    if (FAILED(SafeArrayAccessData(array, &data))) {
        SafeArrayDestroy(array);
        return E_FAIL;
    }
    const bool filled = fill(data);
    // The unlock comes before both outcomes, since SafeArrayDestroy refuses an array that is still
    // locked.
    SafeArrayUnaccessData(array);
    if (!filled) {
        SafeArrayDestroy(array);
        return E_OUTOFMEMORY;
    }
    out->vt = static_cast<VARTYPE>(VT_ARRAY | type);
    out->parray = array;
    return S_OK;
}

}  // namespace

HRESULT PutBytes(VARIANT* out, std::span<const BYTE> bytes) {
    return PutArray(out, VT_UI1, bytes.size(), [&](void* data) {
        if (!bytes.empty()) std::memcpy(data, bytes.data(), bytes.size());
        return true;
    });
}

HRESULT PutFloats(VARIANT* out, std::span<const float> values) {
    return PutArray(out, VT_R4, values.size(), [&](void* data) {
        if (!values.empty()) std::memcpy(data, values.data(), values.size_bytes());
        return true;
    });
}

HRESULT PutTexts(VARIANT* out, std::span<const std::wstring> texts) {
    return PutArray(out, VT_BSTR, texts.size(), [&](void* data) {
        auto* strings = static_cast<BSTR*>(data);
        for (size_t i = 0; i < texts.size(); ++i) {
            // An empty text still yields a non-null BSTR of length 0, so null here means that
            // memory ran out.
            strings[i] = SysAllocStringLen(texts[i].data(), static_cast<UINT>(texts[i].size()));
            if (!strings[i]) return false;  // the array's destruction frees the ones made
        }
        return true;
    });
}

std::optional<std::vector<BYTE>> BytesOf(const VARIANT* value) {
    if (!value || value->vt != (VT_ARRAY | VT_UI1) || !value->parray || SafeArrayGetDim(value->parray) != 1)
        return std::nullopt;
    // Both bounds are inclusive: 0 and 4 make 5 bytes. The starting values 0 and -1 describe an
    // empty array.
    LONG low = 0, high = -1;
    SafeArrayGetLBound(value->parray, 1, &low);
    SafeArrayGetUBound(value->parray, 1, &high);
    std::vector<BYTE> bytes(high >= low ? static_cast<size_t>(high - low + 1) : 0);
    void* data = nullptr;
    if (FAILED(SafeArrayAccessData(value->parray, &data))) return std::nullopt;
    if (!bytes.empty()) std::memcpy(bytes.data(), data, bytes.size());
    SafeArrayUnaccessData(value->parray);
    return bytes;
}

}  // namespace zelk::sim

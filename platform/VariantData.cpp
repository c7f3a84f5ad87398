#include "platform/VariantData.h"

#include <oleauto.h>

#include <cstring>

namespace zelk {

namespace {

constexpr VARTYPE kByteArray = VT_ARRAY | VT_UI1;
constexpr VARTYPE kTextArray = VT_ARRAY | VT_BSTR;
constexpr VARTYPE kFloatArray = VT_ARRAY | VT_R4;

// Holds a SAFEARRAY's data in place for as long as it lives.
class ArrayAccess {
  public:
    explicit ArrayAccess(SAFEARRAY* array) : m_array(array) {
        if (FAILED(SafeArrayAccessData(array, &m_data))) m_data = nullptr;
    }
    ArrayAccess(const ArrayAccess&) = delete;
    ArrayAccess& operator=(const ArrayAccess&) = delete;
    ~ArrayAccess() {
        if (m_data) SafeArrayUnaccessData(m_array);
    }
    void* Data() const { return m_data; }

  private:
    SAFEARRAY* m_array;
    void* m_data = nullptr;
};

// The elements of a one-dimensional array of the type, each made into an Out.
template <class Element, class Out, class Convert>
std::optional<std::vector<Out>> ElementsOf(const VARIANT& value, VARTYPE type, Convert convert) {
    if (V_VT(&value) != type) return std::nullopt;
    SAFEARRAY* array = V_ARRAY(&value);
    if (!array || SafeArrayGetDim(array) != 1 || SafeArrayGetElemsize(array) != sizeof(Element))
        return std::nullopt;
    LONG lower = 0;
    LONG upper = 0;
    if (FAILED(SafeArrayGetLBound(array, 1, &lower)) || FAILED(SafeArrayGetUBound(array, 1, &upper)))
        return std::nullopt;
    if (upper < lower) return std::vector<Out>();
    const size_t count = static_cast<size_t>(static_cast<LONGLONG>(upper) - lower + 1);
    const ArrayAccess access(array);
    if (!access.Data()) return std::nullopt;
    const auto* first = static_cast<const Element*>(access.Data());
    std::vector<Out> elements;
    elements.reserve(count);
    for (size_t i = 0; i < count; ++i)
        elements.push_back(convert(first[i]));
    return elements;
}

}  // namespace

std::optional<std::wstring> TextOf(const VARIANT& value) {
    if (V_VT(&value) != VT_BSTR || !V_BSTR(&value)) return std::nullopt;
    return std::wstring(V_BSTR(&value), SysStringLen(V_BSTR(&value)));
}

std::optional<std::vector<BYTE>> BytesOf(const VARIANT& value) {
    return ElementsOf<BYTE, BYTE>(value, kByteArray, [](BYTE byte) { return byte; });
}

std::optional<std::vector<std::wstring>> TextsOf(const VARIANT& value) {
    return ElementsOf<BSTR, std::wstring>(value, kTextArray, [](BSTR text) {
        return text ? std::wstring(text, SysStringLen(text)) : std::wstring();
    });
}

std::optional<std::vector<float>> FloatsOf(const VARIANT& value) {
    return ElementsOf<float, float>(value, kFloatArray, [](float level) { return level; });
}

HRESULT PutBytes(std::span<const BYTE> bytes, VARIANT* target) {
    SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(bytes.size()));
    if (!array) return E_OUTOFMEMORY;
    {
        const ArrayAccess access(array);
        if (!access.Data()) {
            SafeArrayDestroy(array);
            return E_OUTOFMEMORY;
        }
        if (!bytes.empty()) std::memcpy(access.Data(), bytes.data(), bytes.size());
    }
    V_VT(target) = kByteArray;
    V_ARRAY(target) = array;
    return S_OK;
}

}  // namespace zelk

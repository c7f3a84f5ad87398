#include "core/Localize.h"

#include "core/driver/Localization.h"
#include "platform/Com.h"

namespace zelk {

std::wstring LocalizeCString(const std::wstring& key) {
    const Bstr text(LocalizeString(key.c_str()));
    return ToString(text);
}

}  // namespace zelk

// A storage object and an event manager kept in the test: values are held by their full address,
// and every write reaches an ordered call list.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "core/App.h"
#include "core/driver/Interfaces.h"
#include "platform/Com.h"

namespace zelk::test {

using Address = std::tuple<DWORD, DWORD, std::wstring, std::wstring>;  // location, kind, sub-key, name

// Supplies the IUnknown part for any driver interface that has a kIid, so that a fake adds only
// the interface's own methods.
template <class Interface>
class FakeObject : public Interface {
  public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        // Only IUnknown and the one interface are answered; for any other id the output stays
        // null.
        if (iid != IID_IUnknown && iid != Interface::kIid) return E_NOINTERFACE;
        *object = this;
        return S_OK;
    }
    // The test owns the object; the counts only keep the holders honest.
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override { return --m_references; }
    ULONG References() const { return m_references; }

  private:
    // The test's own hold is not counted, so one Hold brings this to 1, and a test can see whether
    // a holder has let go.
    ULONG m_references = 0;
};

// Numbers and texts live in separate maps, so a number is never found by a text read of the same
// address. Put prepares values without a trace, while the setters that the application calls also
// append to writes.
class FakeStorage : public FakeObject<driver::IStorageCtrl> {
  public:
    std::map<Address, DWORD> integers;
    std::map<Address, std::wstring> strings;
    std::vector<std::wstring> writes;  // "location kind sub-key name = value", in order

    void Put(DWORD location, DWORD kind, const wchar_t* name, DWORD value, const wchar_t* subKey = L"") {
        integers[{location, kind, subKey, name}] = value;
    }
    // Texts are filed under kind 8, so a read with another kind does not find them.
    void Put(DWORD location, const wchar_t* name, std::wstring value, const wchar_t* subKey = L"") {
        strings[{location, 8, subKey, name}] = std::move(value);
    }

    // A call to one of these slots fails with E_NOTIMPL and leaves no trace in writes.
    HRESULT STDMETHODCALLTYPE Reserved03() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved04() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved05() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved06() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved07() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved08() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved09() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved10() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved11() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved14() override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE GetStorageString(DWORD location, DWORD kind, BSTR subKey, BSTR name,
                                               BSTR* value) override {
        // All four parts of the address must match. The text is copied by its length into a new
        // BSTR that the caller has to free.
        const auto found = strings.find({location, kind, ToString(subKey), ToString(name)});
        // A missing value gives the registry's own not-found error, and the output is not written.
        if (found == strings.end()) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
        *value = SysAllocStringLen(found->second.data(), static_cast<UINT>(found->second.size()));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetStorageInteger(DWORD location, DWORD kind, BSTR subKey, BSTR name,
                                                DWORD* value) override {
        const auto found = integers.find({location, kind, ToString(subKey), ToString(name)});
        if (found == integers.end()) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
        *value = found->second;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetStorageString(DWORD location, DWORD kind, BSTR subKey, BSTR name,
                                               BSTR value) override {
        // Logged on each call, even if the value does not change, so a test can detect needless
        // writes.
        Record(location, kind, subKey, name, ToString(value));
        strings[{location, kind, ToString(subKey), ToString(name)}] = ToString(value);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetStorageInteger(DWORD location, DWORD kind, BSTR subKey, BSTR name,
                                                DWORD value) override {
        Record(location, kind, subKey, name, std::to_wstring(value));
        integers[{location, kind, ToString(subKey), ToString(name)}] = value;
        return S_OK;
    }

  private:
    // Location 1, kind 4, sub-key Sub, name Name and value 5 give "1 4 Sub Name = 5". A null
    // sub-key adds no separator of its own, whereas an empty one leaves two spaces, so the two
    // differ in the log.
    void Record(DWORD location, DWORD kind, BSTR subKey, BSTR name, const std::wstring& value) {
        writes.push_back(std::to_wstring(location) + L" " + std::to_wstring(kind) + L" " + ToString(subKey) +
                         (subKey ? L" " : L"") + ToString(name) + L" = " + value);
    }
};

// Keeps the verify flag of each port and logs reads as well as writes in one list, so that a test
// can check their order.
class FakeEvents : public FakeObject<driver::IEventManager> {
  public:
    std::map<DWORD, DWORD> verified;
    std::vector<std::wstring> calls;

    HRESULT STDMETHODCALLTYPE RegisterWindow(HWND) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE UnregisterWindow(HWND) override { return E_NOTIMPL; }
// The number is pasted into the method name as text, so 08 and 09 are fine although they would be
// invalid as octal literals.
#define ZELK_FAKE_RESERVED(n)                          \
    HRESULT STDMETHODCALLTYPE Reserved##n() override { \
        return E_NOTIMPL;                              \
    }
    ZELK_FAKE_RESERVED(05)
    ZELK_FAKE_RESERVED(06)
    ZELK_FAKE_RESERVED(07)
    ZELK_FAKE_RESERVED(08)
    ZELK_FAKE_RESERVED(09)
    ZELK_FAKE_RESERVED(10)
    ZELK_FAKE_RESERVED(11)
    ZELK_FAKE_RESERVED(12)
    ZELK_FAKE_RESERVED(13)
    ZELK_FAKE_RESERVED(14)
#undef ZELK_FAKE_RESERVED
    HRESULT STDMETHODCALLTYPE SetJackVerify(DWORD port, DWORD flag) override {
        calls.push_back(L"SetJackVerify " + std::to_wstring(port) + L" " + std::to_wstring(flag));
        verified[port] = flag;
        return S_OK;
    }
    // A port that was never set reads as 0. It is looked up with count first, so that reading does
    // not add an entry to verified.
    HRESULT STDMETHODCALLTYPE GetJackVerify(DWORD port, DWORD* flag) override {
        calls.push_back(L"GetJackVerify " + std::to_wstring(port));
        *flag = verified.count(port) ? verified[port] : 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetInternalSpeakerMute(DWORD, DWORD) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE ExecExpressions(DWORD) override {
        return E_NOTIMPL;
    }
};

// Places a fake in a component holder. Release never deletes the fake, so the test must keep it
// alive for as long as the holder points to it.
template <class T, class Fake>
void Hold(ComPtr<T>& holder, Fake& fake) {
    *holder.Put() = &fake;
    // Writing the pointer through Put counts nothing, so the holder's reference is added by hand
    // to match its later Release.
    fake.AddRef();
}

}  // namespace zelk::test

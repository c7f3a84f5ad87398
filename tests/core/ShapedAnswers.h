// Components that answer with a VARIANT the test chose, to show what the application object does with
// answers of the wrong shape. They live on the test's stack; methods that they do not answer are absent.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <functional>
#include <string>
#include <utility>

#include "core/driver/Interfaces.h"

namespace zelk::test {

// The counts only keep COM's rules.
#define ZELK_ON_THE_STACK                                                             \
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {       \
        if (iid != IID_IUnknown && iid != kIid) return *out = nullptr, E_NOINTERFACE; \
        *out = this;                                                                  \
        return S_OK;                                                                  \
    }                                                                                 \
    ULONG STDMETHODCALLTYPE AddRef() override {                                       \
        return 2;                                                                     \
    }                                                                                 \
    ULONG STDMETHODCALLTYPE Release() override {                                      \
        return 1;                                                                     \
    }

// Answers every endpoint property with the VARIANT chosen for its key.
class PropertyAnswers : public driver::IEndpointPropertyCtrl {
  public:
    using Fill = std::function<void(const std::wstring& key, VARIANT*)>;
    // For answers that differ by key, so that one property can be misshapen while others are well
    // formed.
    explicit PropertyAnswers(Fill fill) : m_fill(std::move(fill)) {}
    // For a single answer to all keys. It takes a plain function pointer, so a lambda passed here
    // must not capture anything; the wrapper drops the key.
    explicit PropertyAnswers(void (*fill)(VARIANT*))
        : m_fill([fill](const std::wstring&, VARIANT* value) { fill(value); }) {}
    // QueryInterface knows IUnknown and kIid and refuses other ids with a null pointer. Release
    // always returns 1 and never deletes, so a pointer to this object must be let go before the
    // object leaves its scope.
    ZELK_ON_THE_STACK

    HRESULT STDMETHODCALLTYPE SetDefaultEndpoint(driver::Handle, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetEndpointProperty(driver::Handle, DWORD, DWORD, BSTR key,
                                                  VARIANT* value) override {
        // The length comes from the BSTR itself, so a key with embedded zeros arrives whole. A
        // null key is passed on as an empty text.
        m_fill(key ? std::wstring(key, SysStringLen(key)) : std::wstring(), value);
        // The call succeeds whatever the function wrote, so the caller can learn of a wrong shape
        // only from the VARIANT's own type and contents.
        return S_OK;
    }

  private:
    Fill m_fill;
};

// Answers both format reads with the chosen VARIANT.
class FormatAnswers : public driver::IDeviceCtrl {
  public:
    // Fills the VARIANT that both reads hand out.
    explicit FormatAnswers(std::function<void(VARIANT*)> fill) : m_fill(std::move(fill)) {}

    // Its pointer rules are those of the other classes here: the counts do not own the object, its
    // scope does.
    ZELK_ON_THE_STACK

    HRESULT STDMETHODCALLTYPE GetSupportedFormats(driver::Handle, VARIANT* formats) override {
        // The VARIANT is neither initialised nor cleared here. The function sets both type and
        // value, and what it allocates belongs to the caller, as COM rules for out parameters.
        m_fill(formats);
        return S_OK;
    }
    // Shares the function with GetSupportedFormats, so a test that wants different answers from
    // the two has to keep its own state in the function. The handle and the DWORD are ignored.
    HRESULT STDMETHODCALLTYPE GetSpdifFormat(driver::Handle, DWORD, VARIANT* format) override {
        m_fill(format);
        return S_OK;
    }

// Builds an override that fails. The override keyword lets the compiler compare each signature
// with the interface, so a mistyped one does not build instead of quietly adding a new method.
#define ZELK_ABSENT(...)                             \
    HRESULT STDMETHODCALLTYPE __VA_ARGS__ override { \
        return E_NOTIMPL;                            \
    }
    // These return without writing to their out parameters, so a caller that overlooks the HRESULT
    // reads back whatever it had put there.
    ZELK_ABSENT(EnumerateEndpoints(DWORD, driver::Handle*, DWORD*))
    ZELK_ABSENT(GetEndpointType(driver::Handle, DWORD*))
    ZELK_ABSENT(Reserved05())
    ZELK_ABSENT(Reserved06())
    ZELK_ABSENT(GetChannelMask(driver::Handle, DWORD*))
    ZELK_ABSENT(GetFriendlyName(driver::Handle, BSTR*))
    ZELK_ABSENT(Reserved09())
    ZELK_ABSENT(GetEndpointId(driver::Handle, BSTR*))
    ZELK_ABSENT(Reserved11())
    ZELK_ABSENT(Reserved12())
    ZELK_ABSENT(Reserved13())
    ZELK_ABSENT(SetControlsEx(driver::Handle, BYTE*))
    ZELK_ABSENT(GetControlsEx(driver::Handle, BYTE*, DWORD, DWORD*))
    ZELK_ABSENT(Reserved16())
    ZELK_ABSENT(SetSpeakerConfig(driver::Handle, DWORD, DWORD))
    ZELK_ABSENT(Reserved18())
    ZELK_ABSENT(Reserved19())
    ZELK_ABSENT(Reserved20())
    ZELK_ABSENT(IsHeadphone(driver::Handle, DWORD*))
    ZELK_ABSENT(Reserved22())
    ZELK_ABSENT(Reserved23())
    ZELK_ABSENT(GetDataFlow(driver::Handle, DWORD*))
    ZELK_ABSENT(GetDefaultEndpoint(DWORD, driver::Handle*))
    ZELK_ABSENT(GetDeviceVendorId(driver::Handle, DWORD*, DWORD*))
    ZELK_ABSENT(Reserved27())
    ZELK_ABSENT(Reserved28())
    ZELK_ABSENT(Reserved29())
    ZELK_ABSENT(Reserved30())
    ZELK_ABSENT(Reserved31())
    ZELK_ABSENT(Reserved32())
    ZELK_ABSENT(Reserved33())
    ZELK_ABSENT(Reserved34())
    ZELK_ABSENT(GetHdmiState(driver::Handle, DWORD*, DWORD*, DWORD*, DWORD*))
    ZELK_ABSENT(HasSlavedDevice(driver::Handle, DWORD*, DWORD*))
    ZELK_ABSENT(SetDeviceFormat(driver::Handle, VARIANT*, DWORD))
#undef ZELK_ABSENT

  private:
    // Runs once for each read, so it must be able to fill a fresh VARIANT every time.
    std::function<void(VARIANT*)> m_fill;
};

// Answers the preset list with the two VARIANTs chosen for it; nothing else.
class PresetListAnswers : public driver::IEQCtrl {
  public:
    using Fill = std::function<void(VARIANT* names, VARIANT* keys)>;
    // One function fills both VARIANTs, so a test can make them disagree, for example three names
    // beside two keys.
    explicit PresetListAnswers(Fill fill) : m_fill(std::move(fill)) {}
    ZELK_ON_THE_STACK

    HRESULT STDMETHODCALLTYPE GetPresetNameList(driver::Handle, VARIANT* names, VARIANT* keys) override {
        // Neither VARIANT is checked against the other, and the call reports success even when
        // their lengths or types differ.
        m_fill(names, keys);
        return S_OK;
    }
    // Fails without writing a count, so code that goes on from the preset list to the bands gets
    // none from this object.
    HRESULT STDMETHODCALLTYPE GetBandCount(driver::Handle, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetBandFrequency(driver::Handle, DWORD, float*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved05() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetBandGain(driver::Handle, DWORD, float*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetBandGain(driver::Handle, DWORD, float) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE LoadPreset(driver::Handle, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved09() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SavePreset(driver::Handle, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved11() override { return E_NOTIMPL; }

  private:
    Fill m_fill;
};

// Answers the spectrum with the chosen VARIANT.
class SpectrumAnswers : public driver::IAnalysis {
  public:
    // The function sees just the VARIANT, not the range or the count of the request.
    explicit SpectrumAnswers(std::function<void(VARIANT*)> fill) : m_fill(std::move(fill)) {}
    ZELK_ON_THE_STACK

    HRESULT STDMETHODCALLTYPE Start(driver::Handle) override { return S_OK; }
    // Start and Stop succeed and keep no state, so GetSpectrum answers the same before, between
    // and after them.
    HRESULT STDMETHODCALLTYPE Stop(driver::Handle) override { return S_OK; }
    // The requested count is ignored, so the answer may hold fewer or more levels than the caller
    // asked for.
    HRESULT STDMETHODCALLTYPE GetSpectrum(driver::Handle, float, float, DWORD, VARIANT* levels) override {
        m_fill(levels);
        return S_OK;
    }

  private:
    std::function<void(VARIANT*)> m_fill;
};

#undef ZELK_ON_THE_STACK

}  // namespace zelk::test

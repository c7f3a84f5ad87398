// The application object: the spine of the panel. It holds the driver components, the configuration,
// the devices, the ports and the theme; the main window and every page reach them through it.
#pragma once

#include <windows.h>
#include <cpl.h>

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/AndraApi.h"
#include "core/PanelWindow.h"
#include "core/Endpoints.h"
#include "core/jacks/Layout.h"
#include "core/driver/Interfaces.h"
#include "core/driver/Service.h"
#include "platform/Com.h"
#include "platform/WinApp.h"
#include "platform/Window.h"
#include "ui/theme/Skin.h"
#include "ui/theme/ThemeSettings.h"
#include "ui/theme/ThemeSource.h"

namespace zelk {

inline constexpr int kMiniPanelCount = 5;
inline constexpr int kMaxEndpoints = 25;
inline constexpr int kChannelCount = 8;

// The driver components, in the order in which the application object holds them; core/App.cpp says
// when each is made and released.
struct Components {
    ComPtr<driver::IDolbyDLCtrls> m_spDolbyDLCtrls;
    ComPtr<driver::IDolbyMSCtrls> m_spDolbyMSCtrls;
    ComPtr<driver::IBassMgrHDA2> m_spBassMgr;
    ComPtr<driver::ISpkrNode2> m_spSpkrNode2;
    ComPtr<driver::IPortConfig> m_spPortConfig;
    ComPtr<driver::IEventManager> m_spEventManager;
    ComPtr<driver::IDeviceCtrl> m_spDeviceCtrl;
    ComPtr<driver::IMixerCtrl> m_spMixerCtrl;
    ComPtr<driver::IEndpointPropertyCtrl> m_spEndpointPropertyCtrl;
    ComPtr<driver::IStorageCtrl> m_spStorage;
    ComPtr<driver::IEQCtrl> m_spEQCtrl;
    ComPtr<driver::IAnalysis> m_spAnalysis;
    ComPtr<driver::ICODECCtrls> m_spCODECCtrls;
    ComPtr<driver::IInputMonitor> m_spInputMonitor;
};

// The main window's pages, and the stored navigation value that remembers none of them: the index
// one past the last page.
inline constexpr int kPageCount = 26;
inline constexpr int kNoPage = kPageCount;

// Bits of Config_Adv: the features that the pages offer.
namespace AdvBit {
inline constexpr int Power = 0x1;
inline constexpr int SpdifFormats = 0x8;
inline constexpr int Popups = 0x100;
inline constexpr int MicSelect = 0x800;
inline constexpr int InternalSpeaker = 0x1000;
inline constexpr int Headphone = 0x2000;
inline constexpr int DockJackTest = 0x4000;
inline constexpr int MuteRule = 0x10000;
inline constexpr int InputMonitor = 0x200000;
}  // namespace AdvBit

// The stored settings that the application object keeps, with the values the start-up presets.
struct Configuration {
    int Config_Demo = 0;
    int Config_Dolby = 2;
    int Config_Credits = 0;
    int Config_SpkFlags = 0x5A;
    int Config_Lang = 0;
    int Config_Opacity = 100;
    int Config_Portmap = 0;
    int Config_Adv = AdvBit::Power | AdvBit::SpdifFormats | AdvBit::Popups | AdvBit::InputMonitor;
    int Config_Levels = 0;
    int Config_Theme = 0;
    int Config_ThemeOptions = 0xFFFF;
    int DefDebug = 0;
    int CheckMask = 1;
    int Config_NavTop = 0;
    int Config_NavPlayback = 0;
    int Config_NavRecord = 0;
    int Config_NavPref = 0;
    int Config_NavSubPlayback = kNoPage;
    int Config_NavSubRecord = kNoPage;
    int Config_NavSubPref = kNoPage;
    std::wstring InstallPath;
    std::wstring Config_OemLogo;
    std::wstring Config_OemName;
    std::wstring Config_Skin;
};

// An endpoint of the endpoint list as the device lists of the mini-panel pages offer it.
struct EndpointChoice {
    DWORD handle = 0;
    DWORD flow = driver::DataFlow::Render;
    DWORD type = 0;  // the endpoint type, a default-device code
    std::wstring name;
};

// The equalizer preset keys of an endpoint; complete is false when a name could not be read, and keys
// then holds those before it.
struct PresetKeys {
    std::vector<std::wstring> keys;
    bool complete = true;
};

// Where the panel's life stands.
struct LifeCycle {
    bool started = false;         // the start-up has begun: only then does the configuration writer store
    bool gdiplusStarted = false;  // GDI+ is shut down only when it was started
    bool fading = false;          // the main window fades in: the opacity member holds a passing value
    ULONG_PTR gdiplusToken = 0;
};

// The two theme levels that a skin file fills.
enum class SkinLevel { Machine = 1, User = 2 };

class XmlDocument;
namespace test {
struct AppComponents;
}

struct SpeakerInfo {
    DWORD reserved = 0;
    DWORD size = 1;  // 0 absent, 1 small, 2 large; the subwoofer 0 or 1
    DWORD crossover = 40;
};

// The driver's ports in enumeration order, with the information record of each.
struct PortList {
    UINT count = 0;  // at most kMaxPorts
    std::array<driver::PortId, kMaxPorts> ids{};
    std::array<driver::PortInfo, kMaxPorts> info{};
};

// The jack layouts and which of them is in use.
struct JackLayouts {
    std::vector<CMapInfo> layouts;
    int current = 0;                              // stored as "Config"
    std::array<int, kLocationCount> locations{};  // 1 where an enumerated port sits
};

// A preset of the driver's equalizer: the name the driver loads it by and the text key it is shown with.
struct EqPreset {
    std::wstring name;
    std::wstring key;
};

// The driver's preset list, read up to the first name or key that could not be read.
struct EqPresetList {
    std::vector<EqPreset> presets;  // in the driver's order; a preset named "Custom" among them
    HRESULT readError = S_OK;       // what ended the list early, else S_OK
};

// Pro Logic IIx modes as the driver exchanges them.
enum class PLIIxMode : DWORD { Off = 0, Music = 1, Movie = 2 };

// The Pro Logic IIx values as the driver reports them: the mode as it stands (a PLIIxMode, anything else
// unknown); a dimension (0 to 6, shown as -3 to +3) or centre width (0 to 7) outside its
// range is none, and one that cannot be read keeps its default.
struct PLIIxSettings {
    static constexpr int kLastDimension = 6;
    static constexpr int kLastWidth = 7;
    static constexpr int kNeutralDimension = 3;
    static constexpr int kDefaultWidth = 4;
    DWORD mode = 0;
    bool panorama = false;
    std::optional<int> dimension = kNeutralDimension;
    std::optional<int> width = kDefaultWidth;
};
// The natural bass boost steps that the surround pages offer, 0 to 6.
inline constexpr int kNaturalBassSteps = 7;

// The codec's power-saving values, by their driver properties.
enum class PowerSetting { Enable, Latency, ExternalAmpPowerDown };

// A record endpoint's microphone boost as the driver reports it, held to what a page can show.
struct MicBoost {
    float decibels = 0;
    int highestStep = 0;  // 0 when the endpoint reports no steps
};

class CZelkCPLApp : public CWinApp, public IThemeSource {
  public:
    // COM for the thread, then the service's storage object.
    CZelkCPLApp();
    // The storage, then COM.
    ~CZelkCPLApp() override;

    BOOL InitInstance(HWND controlPanel);
    LONG OnNewInquire(NEWCPLINFOW* info);
    void OnExit();

    // First, so that every interface is released before COM is uninitialised.
    ComApartment m_com;
    LifeCycle m_life;
    Configuration m_config;
    // The main window, while there is one.
    IPanelWindow* m_panel = nullptr;
    std::array<SpeakerInfo, kChannelCount> m_speakers{};
    float m_testDuration = 1.0f;
    std::vector<std::wstring> m_miniPanels;
    std::array<DWORD, kMaxEndpoints> m_endpoints{};
    int m_endpointCount = 0;
    DWORD m_currentEndpoint = 0;
    std::array<std::array<DWORD, kFeatureCount>, kMaxEndpoints> m_features{};

    // Ports, jack layouts and jack names (core/jacks/).
    PortList m_ports;
    JackLayouts m_jacks;
    // The layout in use; null when the index names none.
    CMapInfo* CurrentLayout();
    const CMapInfo* CurrentLayout() const;
    // Fills the port list with every port, held to its capacity; reported is the driver's own count.
    HRESULT EnumerateAllPorts(DWORD& reported);
    bool ReadLayoutConfig();
    // Makes the layout that fits the speaker configuration current, through the jack map page.
    void SelectSchemaForSpeakers(int speakerConfig);
    // Sends the speaker configuration that the layout is made for to the speaker output, unless the one
    // in force already suits it; an open layout sends nothing.
    void SetSpeakersForSchema(int layout);
    bool AutoLayoutConfig();
    void WriteJackCapabilities();
    bool ValidatePorts();
    bool UpdatePorts(int mask, bool initial);
    bool CheckVerifiedDevices();
    void SetJackVerified(int jack, int deviceType, BYTE sequence, bool verified);
    bool ReconfigurePorts(int jack);
    bool JackPluggedIn(driver::PortId port);
    bool MuteInternalSpeaker(bool mute);
    // A port's information record; none without the port component, or when the driver refuses it.
    std::optional<driver::PortInfo> GetPortInfo(driver::PortId port);
    // Makes the headphone port that the storage names ("HPSlaveNid") follow the speakers, or lets it go.
    // The node is the one named, left as it was when it cannot be read; the storage's error then, and
    // E_POINTER without the port component.
    HRESULT SetHeadphoneSlaved(bool slaved, DWORD& node);
    // Has the service apply its jack rules now; E_POINTER without the event manager.
    HRESULT ApplyJackRules();
    int FindJack(int layout, int color, int location, driver::PortId port) const;
    std::wstring GetPanelLocationName(int location) const;
    std::wstring GetJackDeviceName(int code, BYTE sequence) const;
    std::wstring GetJackShortName(int code, BYTE sequence) const;

    // What the mini-panel pages list (core/MiniPanels.cpp). Without DeviceCtrl there are no choices and
    // every default endpoint is 0; without EQCtrl, or when the driver refuses, there are no presets.
    std::vector<EndpointChoice> ListEndpointChoices() const;
    DWORD DefaultEndpoint(DWORD flow) const;
    std::optional<PresetKeys> GetPresetKeys(DWORD handle) const;

    // Configuration, theme and skin file (core/Config.cpp, core/Skin.cpp).
    CThemeSettings m_theme;
    SkinElements m_skin;
    // What the windows hand to the skinned controls inside them.
    const CThemeSettings& Theme() const override { return m_theme; }
    int ThemeNumber() const override { return m_config.Config_Theme; }
    void ReadConfig();
    void FindMiniPanels();
    void ReadJackVerify();
    void SaveConfig();
    // Takes features out of Config_Adv for the rest of the run, when the machine cannot offer them.
    void WithdrawFeatures(int advBits);

    // The service's storage (core/Storage.cpp), through the logged wrappers: a value that cannot be read
    // is none, and a write reports whether the storage took it.
    std::optional<DWORD> ReadStoredInteger(driver::Scope location, driver::Kind kind, const wchar_t* subKey,
                                           const wchar_t* name) const;
    bool StoreInteger(driver::Scope location, driver::Kind kind, const wchar_t* subKey, const wchar_t* name,
                      DWORD value) const;
    // 0 parsed; 1 the file cannot be read; 2 it is too large; 3 it is no skin description.
    int LoadSkin(const std::wstring& path);
    int ParseSkin(const XmlDocument& document, const std::wstring& folder);
    void ApplyThemeToSkinSlots(SkinLevel level);
    void StoreSkinSlotsToTheme(SkinLevel level);

    // Which driver components the start-up connected. A page that offers nothing without one asks first;
    // every other question answers as a refusal when its component is missing.
    bool HasDevices() const { return static_cast<bool>(m_components.m_spDeviceCtrl); }
    bool HasEndpointProperties() const { return static_cast<bool>(m_components.m_spEndpointPropertyCtrl); }
    bool HasMixer() const { return static_cast<bool>(m_components.m_spMixerCtrl); }
    bool HasEventManager() const { return static_cast<bool>(m_components.m_spEventManager); }
    bool HasPortConfig() const { return static_cast<bool>(m_components.m_spPortConfig); }
    bool HasInputMonitor() const { return static_cast<bool>(m_components.m_spInputMonitor); }
    bool HasDolby() const { return static_cast<bool>(m_components.m_spDolbyMSCtrls); }
    bool HasCodec() const { return static_cast<bool>(m_components.m_spCODECCtrls); }

    // The start-up and the main window (applet/Startup.cpp). The object behind m_pMainWnd is owned
    // here from its construction until its window has gone: an early end of the start-up frees it, and the
    // window hands itself back from its last message.
    std::unique_ptr<CWnd> m_mainWindow;
    void ReleaseMainWindow(const CWnd* window);
    // Registers a window for the service's messages and logs the outcome as "WHO: Registered hWnd = %d
    // with VexaSV" or "WHO: Failed to register ..."; nothing without the event manager. Only S_OK counts
    // as done unless anySuccess lets every success code count.
    void RegisterServiceWindow(HWND window, const wchar_t* who, bool anySuccess = false);
    // What a second opening within one load starts from: the presets, no components but the storage, no
    // devices, ports or layouts.
    void ResetForStart();

    // Endpoints, their features and formats (core/Endpoints.cpp, core/Formats.cpp); speakers, bass and
    // levels (core/SpeakerConfig.cpp). Every handle is an endpoint handle.
    // The driver's endpoints, held to the list's capacity and sorted by type; false without the device
    // component or when the driver refuses.
    bool ReadEndpointList();
    bool SortEndpoints();
    HRESULT GetDeviceVendorId(DWORD& vendorDevice, DWORD& word);
    void ScanEndpoints();
    int HasEndpointFeature(DWORD handle, Feature feature) const;
    int ProbeEndpointFeature(DWORD handle, Feature feature);
    int HasAndreaEndpointPage(DWORD handle);
    HRESULT IsExtTabEnabled(DWORD handle, int& enabled);
    bool HasSlavedDevice(DWORD handle);
    bool GetNoiseReducerCtrls(DWORD handle, NoiseReducerBlock& block);
    // E_FAIL without the device component.
    HRESULT SetNoiseReducerCtrls(DWORD handle, NoiseReducerBlock& block);
    HRESULT GetInputMonitorState(DWORD target, DWORD connection, int& state);
    HRESULT SetDeviceFormat(DWORD handle, const FormatRecord& format);
    HRESULT GetSpdifFormat(DWORD handle, FormatRecord& format);
    HRESULT GetSupportedFormats(DWORD handle, std::vector<FormatRecord>& formats);
    void SetSpeakerConfig(DWORD handle, int code);
    int GetHWSpeakerConfig(DWORD handle, DWORD& pluggedGroups, DWORD& presentGroups);
    int GetDriverSpeakerConfig(DWORD handle, DWORD& groups);
    bool GetBassSettings(DWORD handle, int& enable, int& boost);
    bool SetBassSettings(DWORD handle, int enable, int boost);
    bool GetNaturalBassSettings(DWORD handle, int& enable, int& boost);
    bool SetNaturalBassSettings(DWORD handle, int enable, int boost);
    bool SetFullrangeSpeakerPairSize(DWORD handle, int channel);
    bool GetBassSpeakerSizes(DWORD handle);
    int GetChannelLevels(DWORD handle, std::span<float, kChannelCount> levels);
    int SetChannelLevels(DWORD handle, std::span<const float, kChannelCount> levels);
    // The set-up pages' master level (0 to 1), one channel's level, and the subwoofer's crossover,
    // read into and written from the speaker table (core/SpeakerSetup.cpp).
    std::optional<float> GetMasterLevel(DWORD handle);
    bool SetChannelLevel(DWORD handle, int channel, float level);
    bool ReadLfeCrossover(DWORD handle);
    bool WriteLfeCrossover(DWORD handle, DWORD hertz);

    // The surround values (core/Dolby.cpp). The Pro Logic IIx values are none without the component or
    // when the mode cannot be read, and the virtualiser reads as off then. The natural bass is read as
    // GetNaturalBassSettings reads it, with a boost outside the pages' steps as none.
    std::optional<PLIIxSettings> GetPLIIxSettings(DWORD handle);
    bool GetVirtualizerEnable(DWORD handle);
    bool GetNaturalBassStep(DWORD handle, int& enable, std::optional<int>& boost);
    // The Pro Logic IIx writes answer E_FAIL without the component. The values go after the mode: the
    // panorama, then the dimension and the centre width that are given; the last write's result counts.
    HRESULT SetPLIIxMode(DWORD handle, PLIIxMode mode);
    HRESULT SetPLIIxValues(DWORD handle, bool panorama, std::optional<int> dimension,
                           std::optional<int> width);
    // Switches the virtualiser, and Pro Logic IIx to Movie with it, or both off.
    void SetVirtualizer(DWORD handle, bool on);

    // The equalizer, its presets and the spectrum (core/Equalizer.cpp). Without the component each call
    // answers E_FAIL and changes nothing; a frequency or gain that is no number is a failed read.
    bool HasEqualizer() const { return static_cast<bool>(m_components.m_spEQCtrl); }
    bool HasAnalysis() const { return static_cast<bool>(m_components.m_spAnalysis); }
    HRESULT GetEqBandCount(DWORD handle, DWORD& count);
    HRESULT GetEqBandFrequency(DWORD handle, DWORD band, float& hertz);
    HRESULT GetEqBandGain(DWORD handle, DWORD band, float& decibels);
    HRESULT SetEqBandGain(DWORD handle, DWORD band, float decibels);
    HRESULT LoadEqPreset(DWORD handle, const std::wstring& name);
    HRESULT SaveEqPreset(DWORD handle, const std::wstring& name);
    HRESULT GetEqPresetList(DWORD handle, EqPresetList& list);
    HRESULT StartAnalysis(DWORD handle);
    HRESULT StopAnalysis(DWORD handle);
    // At most `bins` levels, each held to 0 .. 1 (a value that is no number is 0); a spectrum that is
    // not an array of floats fails.
    HRESULT GetSpectrum(DWORD handle, float lowHertz, float highHertz, int bins, std::vector<float>& levels);
    // The combo index of the preset entry chosen last for the endpoint, which both equalizer pages share.
    bool ReadEqPresetIndex(DWORD handle, int& index);
    void WriteEqPresetIndex(DWORD handle, int index);

    // The levels page's endpoint questions (core/Levels.cpp); none when the component is missing or the
    // call fails. A volume is a finite master volume from 0 to 1.
    std::optional<float> GetEndpointVolume(DWORD handle);
    bool SetEndpointVolume(DWORD handle, float volume);
    std::optional<bool> GetEndpointMute(DWORD handle);
    bool SetEndpointMute(DWORD handle, bool mute);
    std::optional<DWORD> GetEndpointFlow(DWORD handle);
    std::optional<DWORD> GetDefaultEndpoint(DWORD flow);
    // Empty when the name cannot be read.
    std::wstring GetEndpointName(DWORD handle);
    std::optional<DWORD> GetEndpointKind(DWORD handle);
    // The output whose jacks the speaker configuration sets: the current endpoint when it is a speaker
    // or line out, else the first of them in the device list.
    std::optional<DWORD> SpeakerEndpoint();
    // Whether a display is attached to a digital output.
    std::optional<bool> GetHdmiPresent(DWORD handle);
    // The endpoint's icon-path property, as text.
    std::optional<std::wstring> GetEndpointIconPath(DWORD handle);
    // Makes the endpoint the default of its direction; false without the property component or when refused.
    bool MakeDefaultEndpoint(DWORD handle);
    // The mixer's notifications for an endpoint, posted to the window; E_POINTER without the mixer.
    HRESULT RegisterMixerEvents(DWORD handle, HWND window);
    HRESULT UnregisterMixerEvents(DWORD handle, HWND window);

    // Device settings (core/DeviceSettings.cpp). The boost read fails without the mixer or when the
    // boost cannot be read; steps that cannot be read leave the highest step at 0. The monitor level
    // of an input on a playback endpoint lies in 0..1.
    bool GetMicBoost(DWORD handle, MicBoost& boost);
    HRESULT GetMonitorLevel(DWORD target, DWORD input, float& level);
    // The writes fail without their component; a level is held to 0..1.
    bool SetMicBoost(DWORD handle, float decibels);
    HRESULT SetMonitorConnection(DWORD target, DWORD input, bool on);
    HRESULT SetMonitorLevel(DWORD target, DWORD input, float level);
    // The service's jack events for a window; E_POINTER without the event manager.
    HRESULT RegisterEventWindow(HWND window);
    HRESULT UnregisterEventWindow(HWND window);
    // The codec's power saving as the general preferences set it; E_POINTER without the codec component.
    HRESULT GetPowerSaving(PowerSetting setting, DWORD& value);
    HRESULT SetPowerSaving(PowerSetting setting, DWORD value);

    // Beam forming, through the vendor's library (core/BeamForming.cpp): the filter in use and a new one,
    // each CAndraApi::kNotAvailable without the library, and the modes that it offers.
    DWORD GetBeamFilter() const;
    DWORD SetBeamFilter(DWORD filter);
    struct BeamModes {
        bool speakerphone = false;
        bool voice = false;
        bool directional = false;
    };
    BeamModes AvailableBeamModes() const;

  private:
    // The driver's components, which only core reaches. The test tone player asks the speaker node and
    // the device component itself; the tests of core put components of their own in through their peer.
    friend class CPlayChannel;
    friend struct test::AppComponents;
    Components m_components;
    std::unique_ptr<CAndraApi> m_andra;

    void ApplyLanguage() const;
    // The sequence the port has as a speaker; a port of another use is switched to it and back.
    BYTE SpeakerSequence(driver::PortId port);
    // The jack of the current layout that belongs to the port at this position; -1 when none does.
    int JackOfPort(UINT position) const;
    // Creates a driver component into its holder and logs the outcome with the component's own lines.
    HRESULT Connect(const driver::ComponentId& component);
    // The components that the panel can do without, in their order; a missing one leaves its holder null.
    void ConnectOptionalComponents();
    // Every driver component but the storage, each with its log line, then the beam-forming library.
    void ReleaseComponents();
    ThemeLevel& LevelOf(SkinLevel level);
    void LoadSkinLevel(SkinLevel level);
    bool ReadBass(DWORD handle, DWORD group, int& enable, int& boost);
    bool WriteBass(DWORD handle, DWORD group, int enable, int boost);
    HRESULT ReadPortList(DWORD handle, DWORD flags);
};

}  // namespace zelk

// The driver package's component interfaces. Method positions are a binary contract with the driver:
// every slot that the panel does not call is kept as a reserved method so that the others stay in place.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include "core/driver/DriverIds.h"

namespace zelk::driver {

using Handle = DWORD;  // an endpoint handle
using PortId = DWORD;

// The five words that PortConfig::GetPortInfo returns for a port.
struct PortInfo {
    // The order and width of these fields are part of the contract, since the driver fills the
    // struct through a bare pointer. The reserved word has to stay, as it keeps connectivity at
    // byte offset 16.
    DWORD color;
    DWORD connectionType;
    DWORD location;
    DWORD reserved;
    DWORD connectivity;  // 0 jack, 1 none, 2 built in
};
// Stops the build if a field is added or changes width; five 4-byte words make 20.
static_assert(sizeof(PortInfo) == 20);

// One entry of InputMonitor::EnumerateConnections; the second byte names the connection fed.
struct ConnectionRecord {
    // Plain bytes have no alignment needs and leave no padding, so in an array record i starts at
    // byte 4 * i. The connection fed is therefore bytes[1].
    BYTE bytes[4];
};
static_assert(sizeof(ConnectionRecord) == 4);

// Which way an endpoint's data goes, as DeviceCtrl::GetDataFlow reports it and GetDefaultEndpoint takes it.
namespace DataFlow {
// An unscoped enum based on DWORD, so the values pass to GetDefaultEndpoint and compare with the
// result of GetDataFlow without a cast. The surrounding namespace keeps the short names from
// spreading.
enum : DWORD {
    Render = 0,   // playback
    Capture = 1,  // recording
};
}  // namespace DataFlow

// Declares one vtable entry. On 32-bit x86 the callee removes the arguments from the stack under
// this convention, so a parameter list has to match the driver's as exactly as the position does.
#define ZELK_SLOT virtual HRESULT STDMETHODCALLTYPE

// IUnknown fills slots 0 to 2, so numbering starts at 3 here and in the interfaces below. The nine
// reserved methods cover 3 to 11 and put GetStorageString at 12, which is byte 96 of a 64-bit
// vtable. A virtual destructor would take a slot of its own and must not be added.
struct IStorageCtrl : IUnknown {
    // A static member takes up neither a vtable slot nor room in the object. The id comes from
    // kRegCtrl, the one case here where the constant is not named after its interface.
    static constexpr const GUID& kIid = kRegCtrl.iid;
    // Reserved methods carry their slot number in the name, which also keeps the names distinct.
    // Overloads would be risky, because Microsoft's compiler groups overloaded virtual functions
    // together in the vtable instead of following declaration order.
    ZELK_SLOT Reserved03() = 0;
    ZELK_SLOT Reserved04() = 0;
    ZELK_SLOT Reserved05() = 0;
    ZELK_SLOT Reserved06() = 0;
    ZELK_SLOT Reserved07() = 0;
    ZELK_SLOT Reserved08() = 0;
    ZELK_SLOT Reserved09() = 0;
    ZELK_SLOT Reserved10() = 0;
    ZELK_SLOT Reserved11() = 0;
    // The key and name must be real BSTRs, which carry a length prefix, so a plain wide string
    // literal will not do. By COM convention the returned string belongs to the caller, who
    // releases it with SysFreeString.
    ZELK_SLOT GetStorageString(DWORD location, DWORD kind, BSTR subKey, BSTR name, BSTR* value) = 0;    // 12
    ZELK_SLOT GetStorageInteger(DWORD location, DWORD kind, BSTR subKey, BSTR name, DWORD* value) = 0;  // 13
    ZELK_SLOT Reserved14() = 0;
    ZELK_SLOT SetStorageString(DWORD location, DWORD kind, BSTR subKey, BSTR name, BSTR value) = 0;    // 15
    ZELK_SLOT SetStorageInteger(DWORD location, DWORD kind, BSTR subKey, BSTR name, DWORD value) = 0;  // 16
};

// The longest of these tables, reaching slot 39. Its reserved runs are uneven, so count again
// after any edit: 27 to 34, for instance, are eight placeholders that put GetHdmiState at 35.
struct IDeviceCtrl : IUnknown {
    static constexpr const GUID& kIid = kDeviceCtrl.iid;
    ZELK_SLOT EnumerateEndpoints(DWORD capacity, Handle* handles, DWORD* count) = 0;  // 3
    ZELK_SLOT GetEndpointType(Handle handle, DWORD* type) = 0;                        // 4
    ZELK_SLOT Reserved05() = 0;
    ZELK_SLOT Reserved06() = 0;
    ZELK_SLOT GetChannelMask(Handle handle, DWORD* mask) = 0;  // 7
    ZELK_SLOT GetFriendlyName(Handle handle, BSTR* name) = 0;  // 8
    ZELK_SLOT Reserved09() = 0;
    // The test sound takes the DirectSound device GUID from this string, using the part behind the
    // first separator between braces.
    ZELK_SLOT GetEndpointId(Handle handle, BSTR* id) = 0;  // 10
    ZELK_SLOT Reserved11() = 0;
    ZELK_SLOT Reserved12() = 0;
    ZELK_SLOT Reserved13() = 0;
    // No size goes with the block, unlike in GetControlsEx, so the caller has to supply as many
    // bytes as the driver expects.
    ZELK_SLOT SetControlsEx(Handle handle, BYTE* block) = 0;                             // 14
    ZELK_SLOT GetControlsEx(Handle handle, BYTE* block, DWORD size, DWORD* status) = 0;  // 15
    ZELK_SLOT Reserved16() = 0;
    ZELK_SLOT SetSpeakerConfig(Handle handle, DWORD mask, DWORD mask2) = 0;  // 17
    ZELK_SLOT Reserved18() = 0;
    ZELK_SLOT Reserved19() = 0;
    ZELK_SLOT Reserved20() = 0;
    ZELK_SLOT IsHeadphone(Handle handle, DWORD* headphone) = 0;  // 21
    ZELK_SLOT Reserved22() = 0;
    ZELK_SLOT Reserved23() = 0;
    ZELK_SLOT GetDataFlow(Handle handle, DWORD* flow) = 0;                   // 24
    ZELK_SLOT GetDefaultEndpoint(DWORD flow, Handle* handle) = 0;            // 25
    ZELK_SLOT GetDeviceVendorId(Handle handle, DWORD* id, DWORD* word) = 0;  // 26
    ZELK_SLOT Reserved27() = 0;
    ZELK_SLOT Reserved28() = 0;
    ZELK_SLOT Reserved29() = 0;
    ZELK_SLOT Reserved30() = 0;
    ZELK_SLOT Reserved31() = 0;
    ZELK_SLOT Reserved32() = 0;
    ZELK_SLOT Reserved33() = 0;
    ZELK_SLOT Reserved34() = 0;
    ZELK_SLOT GetHdmiState(Handle handle, DWORD* present, DWORD* out2, DWORD* out3, DWORD* out4) = 0;  // 35
    ZELK_SLOT HasSlavedDevice(Handle handle, DWORD* has, DWORD* plugged) = 0;                          // 36
    // By COM convention the caller initialises the VARIANT before the call and clears it
    // afterwards, which frees any array or string inside it.
    ZELK_SLOT GetSupportedFormats(Handle handle, VARIANT* formats) = 0;                                // 37
    ZELK_SLOT SetDeviceFormat(Handle handle, VARIANT* format, DWORD reserved) = 0;                     // 38
    ZELK_SLOT GetSpdifFormat(Handle handle, DWORD reserved, VARIANT* format) = 0;                      // 39
};

// Every call takes a leading 0 and a trailing status word that the panel does not read.
struct IPortConfig : IUnknown {
    static constexpr const GUID& kIid = kPortConfig.iid;
    // PortId and Handle are both plain DWORDs, so the compiler does not notice when one is passed
    // for the other. The port calls here take a PortId in second place, after the zero.
    ZELK_SLOT SetPortDeviceType(DWORD zero, PortId port, DWORD type, DWORD flag, DWORD* status) = 0;   // 3
    ZELK_SLOT GetPortDeviceType(DWORD zero, PortId port, DWORD* type, DWORD flag, DWORD* status) = 0;  // 4
    ZELK_SLOT GetPortInfo(DWORD zero, PortId port, PortInfo* info, DWORD one, DWORD flag,
                          DWORD* status) = 0;                                                           // 5
    ZELK_SLOT GetPortSequence(DWORD zero, PortId port, BYTE* sequence, DWORD flag, DWORD* status) = 0;  // 6
    ZELK_SLOT Reserved07() = 0;
    ZELK_SLOT GetPortCapabilities(DWORD zero, PortId port, DWORD* mask, DWORD flag, DWORD* status) = 0;  // 8
    // The status word is the sole output, so a caller that ignores it can learn the answer from
    // the HRESULT alone. The same goes for GetPresence and the two sense-support queries below.
    ZELK_SLOT TestPortCapability(DWORD zero, PortId port, DWORD type, DWORD flag, DWORD* status) = 0;    // 9
    // The first argument here is an endpoint handle, where the other methods of this interface
    // take the zero. The capacity follows the array, whereas IDeviceCtrl::EnumerateEndpoints takes
    // it first.
    ZELK_SLOT EnumeratePorts(Handle handle, PortId* ids, DWORD capacity, DWORD* count, DWORD flags,
                             DWORD* status) = 0;                                                       // 10
    ZELK_SLOT GetPresence(DWORD zero, PortId port, DWORD flag, DWORD* status) = 0;                     // 11
    ZELK_SLOT GetImpedance(DWORD zero, PortId port, DWORD* impedance, DWORD flag, DWORD* status) = 0;  // 12
    ZELK_SLOT IsPresenceSenseSupported(DWORD zero, PortId port, DWORD flag, DWORD* status) = 0;        // 13
    ZELK_SLOT IsImpedanceSenseSupported(DWORD zero, PortId port, DWORD flag, DWORD* status) = 0;       // 14
};

// Registration is by window handle, so a window should be unregistered before it is destroyed;
// Windows can reuse the handle value for another window. The ten reserved slots 5 to 14 put
// SetJackVerify at 15.
struct IEventManager : IUnknown {
    static constexpr const GUID& kIid = kEventManager.iid;
    ZELK_SLOT RegisterWindow(HWND window) = 0;    // 3
    ZELK_SLOT UnregisterWindow(HWND window) = 0;  // 4
    ZELK_SLOT Reserved05() = 0;
    ZELK_SLOT Reserved06() = 0;
    ZELK_SLOT Reserved07() = 0;
    ZELK_SLOT Reserved08() = 0;
    ZELK_SLOT Reserved09() = 0;
    ZELK_SLOT Reserved10() = 0;
    ZELK_SLOT Reserved11() = 0;
    ZELK_SLOT Reserved12() = 0;
    ZELK_SLOT Reserved13() = 0;
    ZELK_SLOT Reserved14() = 0;
    // The jack calls identify their target by port, not by endpoint handle, although both are
    // DWORDs.
    ZELK_SLOT SetJackVerify(PortId port, DWORD verified) = 0;       // 15
    ZELK_SLOT GetJackVerify(PortId port, DWORD* verified) = 0;      // 16
    ZELK_SLOT SetInternalSpeakerMute(PortId port, DWORD mute) = 0;  // 17
    ZELK_SLOT ExecExpressions(DWORD zero) = 0;                      // 18
};

// The order of getters and setters is not uniform: the virtualizer pair has the setter first, at
// 9, while the mode pair has the getter first, at 13. Swapping a pair to tidy it up would send a
// pointer where the driver expects a value, or a value where it writes through a pointer.
struct IDolbyMSCtrls : IUnknown {
    static constexpr const GUID& kIid = kDolbyMSCtrls.iid;
    ZELK_SLOT Reserved03() = 0;
    ZELK_SLOT Reserved04() = 0;
    ZELK_SLOT Reserved05() = 0;
    ZELK_SLOT Reserved06() = 0;
    ZELK_SLOT Reserved07() = 0;
    ZELK_SLOT Reserved08() = 0;
    ZELK_SLOT SetVirtualizerEnable(Handle handle, DWORD enable) = 0;   // 9
    ZELK_SLOT GetVirtualizerEnable(Handle handle, DWORD* enable) = 0;  // 10
    ZELK_SLOT Reserved11() = 0;
    ZELK_SLOT Reserved12() = 0;
    ZELK_SLOT DPLIIxGetPLIIxMode(Handle handle, DWORD* mode) = 0;   // 13
    ZELK_SLOT DPLIIxSetPLIIxMode(Handle handle, DWORD mode) = 0;    // 14
    // Dimension and centre width are signed, unlike the DWORD switches and modes around them, so
    // negative values can be passed without a cast.
    ZELK_SLOT SetPLIIxDimension(Handle handle, LONG value) = 0;     // 15
    ZELK_SLOT GetPLIIxDimension(Handle handle, LONG* value) = 0;    // 16
    ZELK_SLOT SetPLIIxPanorama(Handle handle, DWORD enable) = 0;    // 17
    ZELK_SLOT GetPLIIxPanorama(Handle handle, DWORD* enable) = 0;   // 18
    ZELK_SLOT SetPLIIxCenterWidth(Handle handle, LONG value) = 0;   // 19
    ZELK_SLOT GetPLIIxCenterWidth(Handle handle, LONG* value) = 0;  // 20
    ZELK_SLOT Reserved21() = 0;
    ZELK_SLOT Reserved22() = 0;
    ZELK_SLOT SetVirtualizerMode(Handle handle, DWORD mode) = 0;  // 23
    ZELK_SLOT GetDolbyFeature(Handle handle, DWORD* value) = 0;   // 24
};

// Created and released only; the panel calls none of its operations.
struct IDolbyDLCtrls : IUnknown {
    // The id together with IUnknown's three methods is enough to create and release the object.
    // Calling anything further would first need the slots from 3 upwards declared in the driver's
    // order.
    static constexpr const GUID& kIid = kDolbyDLCtrls.iid;
};

// Pairs do not always sit side by side: the setter of the speaker pair size is at 15 and its
// getter at 18, with the two LfePresent calls in between. Moving them together would shift those
// two.
struct IBassMgrHDA2 : IUnknown {
    static constexpr const GUID& kIid = kBassMgrHDA2.iid;
    ZELK_SLOT get_Bypass(Handle handle, DWORD group, DWORD* bypass) = 0;               // 3
    ZELK_SLOT put_Bypass(Handle handle, DWORD group, DWORD bypass) = 0;                // 4
    ZELK_SLOT get_LfeCrossoverFrequency(Handle handle, DWORD zero, DWORD* hertz) = 0;  // 5
    ZELK_SLOT put_LfeCrossoverFrequency(Handle handle, DWORD zero, DWORD hertz) = 0;   // 6
    ZELK_SLOT Reserved07() = 0;
    ZELK_SLOT Reserved08() = 0;
    ZELK_SLOT Reserved09() = 0;
    ZELK_SLOT Reserved10() = 0;
    ZELK_SLOT Reserved11() = 0;
    ZELK_SLOT Reserved12() = 0;
    ZELK_SLOT Reserved13() = 0;
    ZELK_SLOT Reserved14() = 0;
    ZELK_SLOT put_SpeakerPairSize(Handle handle, DWORD zero, DWORD pair, DWORD size) = 0;   // 15
    ZELK_SLOT get_LfePresent(Handle handle, DWORD zero, DWORD* present) = 0;                // 16
    ZELK_SLOT put_LfePresent(Handle handle, DWORD zero, DWORD present) = 0;                 // 17
    ZELK_SLOT get_SpeakerPairSize(Handle handle, DWORD zero, DWORD pair, DWORD* size) = 0;  // 18
    // The level is a float, and on x64 floating-point arguments travel in different registers from
    // integers. Declaring the setter's value as a DWORD would compile but hand the driver an
    // unrelated number.
    ZELK_SLOT get_BassBoostDb(Handle handle, DWORD group, float* decibels) = 0;             // 19
    ZELK_SLOT put_BassBoostDb(Handle handle, DWORD group, float decibels) = 0;              // 20
};

// The test sound is driven through this interface, with one reserved slot on either side of
// SetBypass.
struct ISpkrNode2 : IUnknown {
    static constexpr const GUID& kIid = kSpkrNode2.iid;
    ZELK_SLOT Reserved03() = 0;
    ZELK_SLOT SetBypass(Handle handle, DWORD zero, DWORD bypass) = 0;  // 4
    ZELK_SLOT Reserved05() = 0;
    // Bit n of the mask selects noise slot n. CPlayChannel starts a test with one bit and on = 1,
    // then ends it in two calls: an empty mask with on still 1, and after the stream has stopped,
    // an empty mask with on = 0.
    ZELK_SLOT SetNoiseControls(Handle handle, DWORD zero, DWORD channelMask, DWORD on) = 0;  // 6
};

// Sparse table: ten reserved slots, 9 to 18, precede RegisterEvent, five precede GetMicBoost and
// four precede SetChannelVolume at 34.
struct IMixerCtrl : IUnknown {
    static constexpr const GUID& kIid = kMixerCtrl.iid;
    ZELK_SLOT Reserved03() = 0;
    ZELK_SLOT Reserved04() = 0;
    ZELK_SLOT GetVolume(Handle handle, DWORD channel, float* level) = 0;  // 5
    ZELK_SLOT SetVolume(Handle handle, DWORD channel, float level) = 0;   // 6
    ZELK_SLOT GetMute(Handle handle, DWORD* mute) = 0;                    // 7
    ZELK_SLOT SetMute(Handle handle, DWORD mute) = 0;                     // 8
    ZELK_SLOT Reserved09() = 0;
    ZELK_SLOT Reserved10() = 0;
    ZELK_SLOT Reserved11() = 0;
    ZELK_SLOT Reserved12() = 0;
    ZELK_SLOT Reserved13() = 0;
    ZELK_SLOT Reserved14() = 0;
    ZELK_SLOT Reserved15() = 0;
    ZELK_SLOT Reserved16() = 0;
    ZELK_SLOT Reserved17() = 0;
    ZELK_SLOT Reserved18() = 0;
    // Takes the endpoint as well as the window, unlike IEventManager::RegisterWindow, so a window
    // following two endpoints needs a call for each.
    ZELK_SLOT RegisterEvent(Handle handle, HWND window, DWORD mask) = 0;    // 19
    ZELK_SLOT UnregisterEvent(Handle handle, HWND window, DWORD mask) = 0;  // 20
    ZELK_SLOT GetChannelCount(Handle handle, DWORD* count) = 0;             // 21
    ZELK_SLOT Reserved22() = 0;
    ZELK_SLOT Reserved23() = 0;
    ZELK_SLOT Reserved24() = 0;
    ZELK_SLOT Reserved25() = 0;
    ZELK_SLOT Reserved26() = 0;
    ZELK_SLOT GetMicBoost(Handle handle, float* decibels) = 0;      // 27
    ZELK_SLOT SetMicBoost(Handle handle, float decibels) = 0;       // 28
    ZELK_SLOT GetMicBoostSteps(Handle handle, VARIANT* steps) = 0;  // 29
    ZELK_SLOT Reserved30() = 0;
    ZELK_SLOT Reserved31() = 0;
    ZELK_SLOT Reserved32() = 0;
    ZELK_SLOT Reserved33() = 0;
    ZELK_SLOT SetChannelVolume(Handle handle, DWORD channel, float level) = 0;  // 34
};

// The property comes back in a VARIANT, so check its type tag before reading a member, and clear
// it after use.
struct IEndpointPropertyCtrl : IUnknown {
    static constexpr const GUID& kIid = kEndpointPropertyCtrl.iid;
    ZELK_SLOT SetDefaultEndpoint(Handle handle, DWORD zero) = 0;  // 3
    ZELK_SLOT GetEndpointProperty(Handle handle, DWORD selector, DWORD flag, BSTR key,
                                  VARIANT* value) = 0;  // 4
};

struct IEQCtrl : IUnknown {
    static constexpr const GUID& kIid = kEQCtrl.iid;
    ZELK_SLOT GetBandCount(Handle handle, DWORD* count) = 0;                  // 3
    ZELK_SLOT GetBandFrequency(Handle handle, DWORD band, float* hertz) = 0;  // 4
    ZELK_SLOT Reserved05() = 0;
    ZELK_SLOT GetBandGain(Handle handle, DWORD band, float* decibels) = 0;  // 6
    ZELK_SLOT SetBandGain(Handle handle, DWORD band, float decibels) = 0;   // 7
    ZELK_SLOT LoadPreset(Handle handle, BSTR name) = 0;                     // 8
    ZELK_SLOT Reserved09() = 0;
    ZELK_SLOT SavePreset(Handle handle, BSTR name) = 0;  // 10
    ZELK_SLOT Reserved11() = 0;
    // Fills two VARIANTs in one call; both need initialising beforehand and clearing afterwards.
    ZELK_SLOT GetPresetNameList(Handle handle, VARIANT* names, VARIANT* keys) = 0;  // 12
};

// No slot is reserved here: the three methods follow IUnknown directly at 3, 4 and 5, so a new
// declaration can only go after them.
struct IAnalysis : IUnknown {
    static constexpr const GUID& kIid = kAnalysis.iid;
    ZELK_SLOT Start(Handle handle) = 0;  // 3
    ZELK_SLOT Stop(Handle handle) = 0;   // 4
    ZELK_SLOT GetSpectrum(Handle handle, float lowHertz, float highHertz, DWORD bins,
                          VARIANT* levels) = 0;  // 5
};

// Codec power; these calls take no endpoint.
struct ICODECCtrls : IUnknown {
    static constexpr const GUID& kIid = kCODECCtrls.iid;
    // Getters sit at odd slots and setters at even ones, from 3 to 8. With no handle to choose an
    // endpoint, a value set here is not tied to one.
    ZELK_SLOT get_PowerSaveEnable(DWORD* value) = 0;             // 3
    ZELK_SLOT put_PowerSaveEnable(DWORD value) = 0;              // 4
    ZELK_SLOT get_PowerDownLatency(DWORD* value) = 0;            // 5
    ZELK_SLOT put_PowerDownLatency(DWORD value) = 0;             // 6
    ZELK_SLOT get_ExternalAmpPowerDownEnable(DWORD* value) = 0;  // 7
    ZELK_SLOT put_ExternalAmpPowerDownEnable(DWORD value) = 0;   // 8
};

struct IInputMonitor : IUnknown {
    static constexpr const GUID& kIid = kInputMonitor.iid;
    // One capacity covers both arrays, so ids and records each need room for that many entries.
    ZELK_SLOT EnumerateConnections(DWORD capacity, DWORD* ids, ConnectionRecord* records,
                                   DWORD* count) = 0;                                        // 3
    ZELK_SLOT SetConnectionState(DWORD connection, Handle handle, DWORD one, DWORD on) = 0;  // 4
    ZELK_SLOT Reserved05() = 0;
    // The setter has an extra argument before the level that the getter lacks, so the two argument
    // lists are not interchangeable.
    ZELK_SLOT SetConnectionVolume(DWORD connection, Handle handle, DWORD one, float level) = 0;  // 6
    ZELK_SLOT GetConnectionVolume(DWORD connection, Handle handle, float* level) = 0;            // 7
    ZELK_SLOT Reserved08() = 0;
    ZELK_SLOT Reserved09() = 0;
    ZELK_SLOT Reserved10() = 0;
    ZELK_SLOT Reserved11() = 0;
    ZELK_SLOT Reserved12() = 0;
    ZELK_SLOT Reserved13() = 0;
    ZELK_SLOT Reserved14() = 0;
    ZELK_SLOT Reserved15() = 0;
    // Eight reserved slots, 8 to 15, keep this at 16. The connection is the sole input; no
    // endpoint handle is passed, unlike in the volume calls.
    ZELK_SLOT GetConnection(DWORD connection, DWORD* routed) = 0;  // 16
};

#undef ZELK_SLOT

}  // namespace zelk::driver

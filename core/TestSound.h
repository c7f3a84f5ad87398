// The test sound of the set-up pages: the driver's noise generator on one speaker, or on every speaker
// of the configuration in turn, while a looping silent stream keeps the endpoint's audio path running.
#pragma once

#include <windows.h>
#include <dsound.h>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "platform/Com.h"

namespace zelk {

class CZelkCPLApp;

inline constexpr int kOpenAttempts = 10;     // DirectSoundCreate while the device is busy
inline constexpr DWORD kOpenRetryMs = 500;   // the pause between two of them
inline constexpr UINT kTestTickMs = 100;     // the test timer
inline constexpr int kTicksPerSecond = 10;   // a cycle step lasts this many ticks
inline constexpr UINT_PTR kTestTimerId = 2;  // the test timer of both set-up pages

// Runs the attempt until it gives anything but "busy" (DSERR_ALLOCATED, DSERR_NODRIVER), at most
// kOpenAttempts times, waiting kOpenRetryMs between two attempts. The last result is returned.
HRESULT RetryWhileBusy(const std::function<HRESULT()>& attempt, const std::function<void(DWORD)>& wait);

// The DirectSound device named by an endpoint id: the GUID behind its first "}.{". Nothing when the
// rest is not a GUID (or is the nil GUID), so that the default device is opened.
std::optional<GUID> DirectSoundGuidOf(std::wstring_view endpointId);

// The noise generator's slot for a channel index 0-7. The quadraphonic layout has its centre/subwoofer
// pair and its rear pair in each other's slots.
int NoiseSlotOf(DWORD configCode, int channel);

// The channels that a test of all speakers visits, in order, for a speaker configuration code.
std::span<const int> CycleOrderOf(DWORD configCode);

// The silent stream: the "WAVE" resource of this module; empty when it is missing.
std::span<const BYTE> SilenceImage();

// Test duration in timer ticks: seconds times ten, truncated; what is not a sensible number is 0.
int TicksOf(float seconds);

// One DirectSound object on one device and one static secondary buffer holding the samples of a WAVE
// image, played in a loop.
class CDirectSound {
  public:
    // A null device opens the default playback device. The owner gets the cooperative level; it may be null.
    CDirectSound(const GUID* device, HWND owner);
    CDirectSound(const CDirectSound&) = delete;
    CDirectSound& operator=(const CDirectSound&) = delete;
    // The buffer, then the DirectSound object.
    virtual ~CDirectSound();

    // Opens DirectSound when not yet open, then builds the buffer from the image, which must outlive
    // this object. False on any failure.
    bool Create(std::span<const BYTE> image);
    bool FillBuffer(const BYTE* samples, DWORD size);
    // From the start, looping; only when there is something to play.
    void Play();
    void StopBuffer();
    // The buffer is there and DirectSound says it plays in a loop.
    bool IsLooping() const;

  private:
    const BYTE* m_samples = nullptr;
    DWORD m_sampleSize = 0;
    ComPtr<IDirectSoundBuffer> m_buffer;
    ComPtr<IDirectSound> m_device;
    const GUID* m_deviceGuid;
    HWND m_owner;
};

// One test at a time, driven by the owning page's timer: the page forwards its WM_TIMER for kTestTimerId
// to OnTimer and calls Stop before it goes.
class CPlayChannel {
  public:
    CPlayChannel(CZelkCPLApp& app, HWND window, UINT_PTR timerId = kTestTimerId);
    CPlayChannel(const CPlayChannel&) = delete;
    CPlayChannel& operator=(const CPlayChannel&) = delete;
    virtual ~CPlayChannel() = default;

    // Ends any running test and starts the noise on one channel (0-7) for the given seconds.
    void PlayChannel(DWORD device, int channel, float seconds);
    // Every speaker of the configuration in turn, from the first, each for the given seconds.
    void TestAllSpeakers(DWORD device, DWORD configCode, float seconds);
    void Stop();
    void OnTimer();
    // Stops the stream and goes on to the next step of the cycle; past its end, the test ends.
    void NextChannel();
    // Closes any stream and opens a new one on the endpoint.
    void OpenDirectSound(DWORD device);

    bool Playing() const { return m_playing; }
    bool Cycling() const { return m_cycleIndex >= 0; }
    const CDirectSound* Stream() const { return m_stream.get(); }

  private:
    void StartTimer(float seconds);

    std::unique_ptr<CDirectSound> m_stream;
    std::optional<GUID> m_deviceGuid;
    int m_tickCount = 0;
    int m_duration = 0;
    int m_cycleIndex = -1;
    DWORD m_configCode = 0;
    float m_seconds = 0;
    bool m_playing = false;
    UINT_PTR m_timerId;
    HWND m_window;
    CZelkCPLApp& m_app;
    DWORD m_device = 0;
};

}  // namespace zelk

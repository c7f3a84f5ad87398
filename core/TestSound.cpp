/*
 * Runs the speaker test from timer ticks that the owning page passes in. CPlayChannel switches on
 * the driver's noise for a channel mask, while a CDirectSound loops the silent WAVE resource on
 * the same endpoint. In a cycle, NextChannel calls PlayChannel, which stops the previous step and
 * starts the next one, and OnTimer later leads back to NextChannel. m_cycleIndex holds the next
 * position in the order, or -1 once a cycle has run out. Stop and the retries while opening sleep
 * on the calling thread, so a step can hold up the page's messages.
 */
#include "core/TestSound.h"

#include <rpc.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "core/App.h"
#include "core/Log.h"
#include "core/Speakers.h"
#include "core/WaveImage.h"
#include "res/Resource.h"

namespace zelk {

namespace {

// Indexed by channel number; the entry is the bit position to use in the noise mask. NoiseSlotOf
// consults it for the Quad code alone.
constexpr std::array<int, kChannelCount> kQuadraphonicSlots = {FrontLeft, FrontRight, RearLeft, RearRight,
                                                               Center,    Subwoofer,  SideLeft, SideRight};

constexpr int kStereoOrder[] = {FrontLeft, FrontRight};
// Goes round the room, so rear right comes before rear left. The 5.1 and 7.1 orders do the same
// and leave the subwoofer for last.
constexpr int kQuadraphonicOrder[] = {FrontLeft, FrontRight, RearRight, RearLeft};
constexpr int kFiveOneOrder[] = {FrontLeft, Center, FrontRight, RearRight, RearLeft, Subwoofer};
constexpr int kSevenOneOrder[] = {FrontLeft, Center,   FrontRight, SideRight,
                                  RearRight, RearLeft, SideLeft,   Subwoofer};
constexpr int kThreeOneOrder[] = {FrontLeft, Center, FrontRight, Subwoofer};

// The span refers to one of the constexpr arrays above, so an order handed out by CycleOrderOf
// does not dangle.
struct CycleOrder {
    DWORD configCode;
    std::span<const int> channels;
};
constexpr CycleOrder kCycleOrders[] = {
    {SpeakerConfig::Quad, kQuadraphonicOrder},     {SpeakerConfig::FiveOne, kFiveOneOrder},
    {SpeakerConfig::SevenOneWide, kSevenOneOrder}, {SpeakerConfig::SevenOne, kSevenOneOrder},
    {SpeakerConfig::ThreeOne, kThreeOneOrder},
};

constexpr std::wstring_view kIdSeparator = L"}.{";
constexpr DWORD kStopSettleMs = 50;   // before the stream is stopped
constexpr DWORD kStopDrainMs = 200;   // after it
constexpr float kLongestTest = 3600;  // seconds

void LogNoiseFailure(HRESULT result) {
    if (FAILED(result)) DebugLog(L" Speaker Manager SetNoiseControls Failed! hr = 0x%x\n", result);
}

}  // namespace

// Resource memory stays mapped with the module and needs no unlocking or freeing. That lets
// CDirectSound keep a bare pointer into the image instead of a copy.
std::span<const BYTE> SilenceImage() {
    const HMODULE module = ModuleInstance();
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(IDR_SILENCE_WAVE), L"WAVE");
    if (!found) return {};
    HGLOBAL loaded = LoadResource(module, found);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) return {};
    return {static_cast<const BYTE*>(bytes), SizeofResource(module, found)};
}

// The waits fall between attempts, not after the last: ten attempts 500 ms apart make nine waits,
// so a device that stays busy costs 4.5 seconds of pauses before its error comes back.
HRESULT RetryWhileBusy(const std::function<HRESULT()>& attempt, const std::function<void(DWORD)>& wait) {
    HRESULT result = attempt();
    for (int made = 1; made < kOpenAttempts && (result == DSERR_ALLOCATED || result == DSERR_NODRIVER);
         ++made) {
        wait(kOpenRetryMs);
        result = attempt();
    }
    return result;
}

// An id shaped like {0.0.0.00000000}.{GUID} is cut after the separator, and dropping the closing
// brace leaves the bare form that UuidFromStringW accepts. An id without the separator is parsed
// whole, so one that begins with an opening brace gives nothing.
std::optional<GUID> DirectSoundGuidOf(std::wstring_view endpointId) {
    if (const size_t at = endpointId.find(kIdSeparator); at != std::wstring_view::npos)
        endpointId.remove_prefix(at + kIdSeparator.size());
    std::wstring text;
    for (const wchar_t c : endpointId)
        if (c != L'}') text += c;

    GUID guid{};
    if (UuidFromStringW(reinterpret_cast<RPC_WSTR>(text.data()), &guid) != RPC_S_OK) return std::nullopt;
    if (guid == GUID{}) return std::nullopt;
    return guid;
}

// A channel out of range comes back unchanged, so the caller must check it before shifting by the
// result, as PlayChannel does.
int NoiseSlotOf(DWORD configCode, int channel) {
    if (configCode != SpeakerConfig::Quad || channel < 0 || channel >= kChannelCount) return channel;
    return kQuadraphonicSlots[static_cast<size_t>(channel)];
}

std::span<const int> CycleOrderOf(DWORD configCode) {
    for (const auto& order : kCycleOrders)
        if (order.configCode == configCode) return order.channels;
    return kStereoOrder;
}

// Converting NaN or infinity to int is undefined, hence the check before the cast; the cap keeps
// the result within 36000. For example, 2.55 gives 25 ticks and 0.05 gives 0, which OnTimer treats
// as no time limit.
int TicksOf(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return 0;
    return static_cast<int>(std::fmin(seconds, kLongestTest) * kTicksPerSecond);
}

// ---- CDirectSound

CDirectSound::CDirectSound(const GUID* device, HWND owner) : m_deviceGuid(device), m_owner(owner) {}

// Left to themselves, the members would go in reverse order of declaration, the device before its
// buffer.
CDirectSound::~CDirectSound() {
    m_buffer.Reset();
    m_device.Reset();
}

bool CDirectSound::Create(std::span<const BYTE> image) {
    if (!m_device) {
        const HRESULT opened =
            RetryWhileBusy([&] { return DirectSoundCreate(m_deviceGuid, m_device.Put(), nullptr); },
                           [](DWORD ms) { Sleep(ms); });
        if (FAILED(opened)) {
            m_device.Reset();
            return false;
        }
        m_device->SetCooperativeLevel(m_owner, DSSCL_NORMAL);
    }

    // Cleared first, so that Play finds nothing to play if the new image does not parse.
    m_samples = nullptr;
    m_sampleSize = 0;
    const auto wave = ParseWaveImage(image);
    if (!wave) return false;
    // Points into the caller's image, not into the local result, and Play may need it again to
    // refill a lost buffer.
    m_samples = wave->samples.data();
    m_sampleSize = static_cast<DWORD>(wave->samples.size());

    DSBUFFERDESC description{};
    description.dwSize = sizeof(description);
    description.dwFlags = DSBCAPS_STATIC;
    description.dwBufferBytes = m_sampleSize;
    description.lpwfxFormat = reinterpret_cast<WAVEFORMATEX*>(const_cast<BYTE*>(wave->format.data()));
    description.guid3DAlgorithm = GUID{};
    if (FAILED(m_device->CreateSoundBuffer(&description, m_buffer.Put(), nullptr))) {
        m_buffer.Reset();
        return false;
    }
    return FillBuffer(m_samples, m_sampleSize);
}

// Locking the entire buffer from offset 0 cannot wrap, so no second block is requested. A lost
// buffer is restored and locked once more before giving up.
bool CDirectSound::FillBuffer(const BYTE* samples, DWORD size) {
    if (!m_buffer || !samples) return false;
    void* block = nullptr;
    DWORD blockSize = 0;
    const auto lock = [&] {
        return m_buffer->Lock(0, 0, &block, &blockSize, nullptr, nullptr, DSBLOCK_ENTIREBUFFER);
    };
    HRESULT locked = lock();
    if (locked == DSERR_BUFFERLOST) {
        m_buffer->Restore();
        locked = lock();
    }
    if (FAILED(locked)) return false;
    // The buffer was made as large as the samples; never copy more than either holds.
    std::memcpy(block, samples, std::min(blockSize, size));
    return SUCCEEDED(m_buffer->Unlock(block, blockSize, nullptr, 0));
}

void CDirectSound::Play() {
    if (!m_device || !m_buffer || !m_samples || m_sampleSize == 0) return;
    m_buffer->SetCurrentPosition(0);
    if (m_buffer->Play(0, 0, DSBPLAY_LOOPING) == DSERR_BUFFERLOST) {
        // Restoring a lost buffer brings back its memory but not its contents, so the samples are
        // copied in again.
        FillBuffer(m_samples, m_sampleSize);
        m_buffer->Play(0, 0, DSBPLAY_LOOPING);
    }
}

void CDirectSound::StopBuffer() {
    if (m_buffer) m_buffer->Stop();
}

bool CDirectSound::IsLooping() const {
    DWORD status = 0;
    return m_buffer && SUCCEEDED(m_buffer->GetStatus(&status)) && (status & DSBSTATUS_PLAYING) &&
           (status & DSBSTATUS_LOOPING);
}

// ---- CPlayChannel

CPlayChannel::CPlayChannel(CZelkCPLApp& app, HWND window, UINT_PTR timerId)
    : m_timerId(timerId), m_window(window), m_app(app) {}

void CPlayChannel::PlayChannel(DWORD device, int channel, float seconds) {
    m_device = device;
    Stop();
    // Pages pass one of the eight channels; anything else would index past the speaker table.
    if (channel < 0 || channel >= kChannelCount) return;

    if (m_app.m_speakers[channel].size == 0) {
        // An absent speaker stays silent, but a cycle still spends its step on it.
        StartTimer(seconds);
        return;
    }

    OpenDirectSound(device);
    if (!m_stream) return;

    DebugLog(L" PlayChannel: input channel %d\n", channel);
    DWORD groups = 0;
    // NextChannel picks its order by this same field, so after an audible step a cycle follows the
    // configuration read here.
    m_configCode = static_cast<DWORD>(m_app.GetDriverSpeakerConfig(m_app.m_currentEndpoint, groups));
    const int slot = NoiseSlotOf(m_configCode, channel);
    const DWORD mask = DWORD{1} << slot;
    DebugLog(L" PlayChannel: NoisePlugin slot %d, dwFlags = 0x%x\n", slot, mask);
    if (auto* speakers = m_app.m_components.m_spSpkrNode2.Get())
        LogNoiseFailure(speakers->SetNoiseControls(device, 0, mask, 1));

    StartTimer(seconds);
    m_stream->Play();
    // Set without regard to whether the stream plays, because the noise may be on and Stop takes
    // its full path only when this is set.
    m_playing = true;
}

void CPlayChannel::TestAllSpeakers(DWORD device, DWORD configCode, float seconds) {
    m_cycleIndex = 0;
    m_seconds = seconds;
    m_device = device;
    m_configCode = configCode;
    NextChannel();
}

// Leaves m_cycleIndex alone, because PlayChannel comes through here between the steps of a cycle.
// The full path blocks for 250 ms while a stream exists: the mask is emptied first, the stream
// stops, and only then is the noise switched off.
void CPlayChannel::Stop() {
    if (!m_playing) {
        // Also what ends a step on an absent speaker: only its timer runs.
        KillTimer(m_window, m_timerId);
        m_tickCount = 0;
        return;
    }

    auto* speakers = m_app.m_components.m_spSpkrNode2.Get();
    if (speakers) {
        if (const HRESULT result = speakers->SetBypass(m_device, 0, 0); FAILED(result))
            DebugLog(L" Speaker Manager SetBypass Failed! hr = 0x%x\n", result);
        LogNoiseFailure(speakers->SetNoiseControls(m_device, 0, 0, 1));
    }
    if (m_stream) {
        Sleep(kStopSettleMs);
        m_stream->StopBuffer();
        Sleep(kStopDrainMs);
    }
    KillTimer(m_window, m_timerId);
    m_tickCount = 0;
    if (speakers) LogNoiseFailure(speakers->SetNoiseControls(m_device, 0, 0, 0));
    if (m_stream) {
        DebugLog(L" Closing DSound Interface\n");
        m_stream.reset();
    }
    m_playing = false;
}

void CPlayChannel::OnTimer() {
    ++m_tickCount;
    if (m_duration <= 0) return;
    if (m_tickCount > m_duration) Stop();
    if (m_cycleIndex >= 0 && m_tickCount % kTicksPerSecond == 0) NextChannel();
}

void CPlayChannel::NextChannel() {
    if (m_stream) m_stream->StopBuffer();

    const auto order = CycleOrderOf(m_configCode);
    // A stereo cycle plays at indexes 0 and 1; the third call finds 2, marks the cycle as over and
    // stops the last speaker.
    if (m_cycleIndex < 0 || static_cast<size_t>(m_cycleIndex) >= order.size()) {
        m_cycleIndex = -1;
        Stop();
        return;
    }
    const int channel = order[static_cast<size_t>(m_cycleIndex++)];
    PlayChannel(m_device, channel, m_seconds);
}

void CPlayChannel::OpenDirectSound(DWORD device) {
    if (m_stream) {
        DebugLog(L" Closing DSound Interface\n");
        m_stream.reset();
    }
    DebugLog(L" Opening DSound Interface\n");

    // The stream holds a pointer to this member, so the old stream has to be gone before the value
    // changes. If no GUID is found, the default device is opened.
    m_deviceGuid.reset();
    if (auto* devices = m_app.m_components.m_spDeviceCtrl.Get()) {
        Bstr id;
        if (SUCCEEDED(devices->GetEndpointId(device, id.Put())))
            m_deviceGuid = DirectSoundGuidOf(ToString(id));
    }

    // The pages live in the main window; its handle gets the cooperative level.
    m_stream = std::make_unique<CDirectSound>(m_deviceGuid ? &*m_deviceGuid : nullptr,
                                              m_window ? GetAncestor(m_window, GA_ROOT) : nullptr);
    // A stream that cannot be built stays attached and simply does not play.
    if (const auto image = SilenceImage(); !image.empty()) m_stream->Create(image);
}

// Setting a timer with the same window and id replaces the running one, so each step starts with a
// full interval.
void CPlayChannel::StartTimer(float seconds) {
    m_tickCount = 0;
    m_duration = TicksOf(seconds);
    SetTimer(m_window, m_timerId, kTestTickMs, nullptr);
}

}  // namespace zelk

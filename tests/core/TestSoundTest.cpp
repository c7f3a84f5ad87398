/*
 * Checks how the test sound picks its device, its channels and its length, how opening is retried,
 * and whether the stream loops. The first tests use tables and pure functions; the retry test
 * passes in its own attempt and wait functions, so it needs neither a device nor real time. The
 * last two open DirectSound itself and therefore depend on a playback device being there.
 */
#include <windows.h>
#include <dsound.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/App.h"
#include "core/TestSound.h"

namespace zelk {
namespace {

constexpr GUID kSpeakersGuid{0x5A2D3F00, 0x1C2B, 0x4D3E, {0x8F, 0x90, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}};

struct GuidCase {
    const wchar_t* endpointId;
    std::optional<GUID> expected;
};

class EndpointIds : public testing::TestWithParam<GuidCase> {};

TEST_P(EndpointIds, NameTheDirectSoundDeviceBehindTheSeparator) {
    const auto guid = DirectSoundGuidOf(GetParam().endpointId);
    // Fatal, so that the expected value is not dereferenced below when only one of the two is
    // empty.
    ASSERT_EQ(guid.has_value(), GetParam().expected.has_value());
    if (guid) {
        EXPECT_EQ(*guid, *GetParam().expected);
    }
}

// Hex digits may be in either case, a second closing brace does no harm, and an id without the
// separator is read as the GUID itself. An id that ends before the GUID, or holds other text
// there, names no device.
INSTANTIATE_TEST_SUITE_P(
    Table, EndpointIds,
    testing::Values(GuidCase{L"{0.0.0.00000000}.{5a2d3f00-1c2b-4d3e-8f90-a1b2c3d4e5f6}", kSpeakersGuid},
                    GuidCase{L"{0.0.0.00000000}.{5A2D3F00-1C2B-4D3E-8F90-A1B2C3D4E5F6}}", kSpeakersGuid},
                    GuidCase{L"5a2d3f00-1c2b-4d3e-8f90-a1b2c3d4e5f6", kSpeakersGuid},
                    GuidCase{L"{0.0.0.00000000}.{00000000-0000-0000-0000-000000000000}", std::nullopt},
                    GuidCase{L"{0.0.0.00000000}.{", std::nullopt},
                    GuidCase{L"{0.0.0.00000000}.{not a guid}", std::nullopt},
                    GuidCase{L"{0.0.0.00000000}", std::nullopt}, GuidCase{L"", std::nullopt}));

TEST(NoiseSlot, SwapsThePairsOnlyForQuadraphonic) {
    constexpr DWORD kQuadraphonic = 3;
    // Slots 2 and 3 trade places with 4 and 5, so channel 4 gets slot 2 and channel 2 gets slot 4.
    // The other channels keep their own number.
    const int quad[] = {0, 1, 4, 5, 2, 3, 6, 7};
    for (int channel = 0; channel < kChannelCount; ++channel) {
        EXPECT_EQ(NoiseSlotOf(kQuadraphonic, channel), quad[channel]) << channel;
        for (const DWORD other : {1u, 4u, 6u, 8u, 9u})
            EXPECT_EQ(NoiseSlotOf(other, channel), channel);
    }
}

TEST(CycleOrder, FollowsTheSpeakerConfiguration) {
    // The numbers are channels in the order they sound. Configuration 3 leaves out 2 and 3; where
    // channel 3 takes part, it comes last. The final row passes a channel mask instead of a code
    // and gets the front pair, like any code without an order of its own.
    const std::vector<std::pair<DWORD, std::vector<int>>> orders = {
        {3, {0, 1, 5, 4}},
        {6, {0, 2, 1, 5, 4, 3}},
        {7, {0, 2, 1, 7, 5, 4, 6, 3}},
        {8, {0, 2, 1, 7, 5, 4, 6, 3}},
        {9, {0, 2, 1, 3}},
        {4, {0, 1}},
        {1, {0, 1}},
        {0x63F, {0, 1}},
    };
    for (const auto& [code, order] : orders) {
        const auto got = CycleOrderOf(code);
        EXPECT_EQ(std::vector<int>(got.begin(), got.end()), order) << code;
    }
}

TEST(TestDuration, IsTenthsOfASecondTruncated) {
    // 0.55 seconds are 5.5 tenths and give 5. A huge finite value is held at 36000 tenths, one
    // hour, but infinity gives 0 like NaN and negative values.
    const std::vector<std::pair<float, int>> cases = {
        {1.0f, 10},    {0.55f, 5},         {0.05f, 0},
        {-1.0f, 0},    {std::nanf(""), 0}, {std::numeric_limits<float>::infinity(), 0},
        {1e30f, 36000}};
    for (const auto& [seconds, ticks] : cases)
        EXPECT_EQ(TicksOf(seconds), ticks) << seconds;
}

struct RetryCase {
    const char* name;
    std::vector<HRESULT> results;  // what the attempts give, in turn
    HRESULT expected;
    int attempts;
};

class OpenRetries : public testing::TestWithParam<RetryCase> {};

TEST_P(OpenRetries, WaitHalfASecondWhileTheDeviceIsBusy) {
    const auto& c = GetParam();
    int made = 0;
    std::vector<DWORD> waits;
    // at() throws once the listed results are used up, so an attempt too many fails the test
    // instead of reading past the vector.
    const HRESULT result = RetryWhileBusy([&] { return c.results.at(static_cast<size_t>(made++)); },
                                          [&](DWORD ms) { waits.push_back(ms); });
    EXPECT_EQ(result, c.expected);
    EXPECT_EQ(made, c.attempts);
    // There is one wait between two attempts and none after the last, hence attempts - 1 entries
    // of 500 milliseconds.
    EXPECT_EQ(waits, std::vector<DWORD>(static_cast<size_t>(c.attempts - 1), 500));
}

// Gives times + 1 results: Busy(9, S_OK) succeeds at the tenth attempt, while Busy(10, S_OK) would
// succeed only at an eleventh.
std::vector<HRESULT> Busy(int times, HRESULT last) {
    std::vector<HRESULT> results(static_cast<size_t>(times), DSERR_ALLOCATED);
    results.push_back(last);
    return results;
}

// Ten attempts are the limit, after which the last busy result is returned. A missing driver is
// retried like a busy device; another failure such as E_INVALIDARG ends the loop at once, even
// though a success is listed after it.
INSTANTIATE_TEST_SUITE_P(
    Table, OpenRetries,
    testing::Values(RetryCase{"AtOnce", {S_OK}, S_OK, 1}, RetryCase{"TenthAttempt", Busy(9, S_OK), S_OK, 10},
                    RetryCase{"BusyTenTimes", Busy(10, S_OK), DSERR_ALLOCATED, 10},
                    RetryCase{"NoDriverYet", {DSERR_NODRIVER, DSERR_ALLOCATED, S_OK}, S_OK, 3},
                    RetryCase{"OtherFailure", {DSERR_ALLOCATED, E_INVALIDARG, S_OK}, E_INVALIDARG, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// DirectSound for real, on the prefix's null playback device.
TEST(DirectSoundStream, LoopsTheSilenceOnTheDefaultDevice) {
    // Declared before the stream so that it is destroyed after it.
    ComApartment com;
    CDirectSound stream(nullptr, nullptr);
    ASSERT_TRUE(stream.Create(SilenceImage()));
    EXPECT_FALSE(stream.IsLooping());
    stream.Play();
    EXPECT_TRUE(stream.IsLooping());
    stream.StopBuffer();
    EXPECT_FALSE(stream.IsLooping());
}

TEST(DirectSoundStream, RefusesAnUnknownDeviceAndABadImage) {
    ComApartment com;
    CDirectSound unknown(&kSpeakersGuid, nullptr);
    EXPECT_FALSE(unknown.Create(SilenceImage()));
    // Playing after a failed Create must be harmless and leave the stream not looping.
    unknown.Play();
    EXPECT_FALSE(unknown.IsLooping());

    // 64 zero bytes carry no RIFF header, so the image is refused although the default device is
    // asked for.
    const std::vector<BYTE> notWave(64, 0);
    CDirectSound bad(nullptr, nullptr);
    EXPECT_FALSE(bad.Create(notWave));
    bad.Play();
    EXPECT_FALSE(bad.IsLooping());
}

}  // namespace
}  // namespace zelk

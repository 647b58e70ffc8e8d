/*
 * Checks the two ways a Mixer is driven: by NullAudioDevice from update() calls that pass game
 * time, and by SdlAudioDevice from its own audio thread. The first can be tested to the exact
 * frame, while the second can only be waited for.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "toy/audio/null_audio_device.h"
#include "toy/audio/sdl_audio_device.h"

namespace toy {
namespace {

// Mono zeros of the given length. Playback position moves through silence as well, which is enough
// for these tests.
std::shared_ptr<AudioClip> silentClip(double seconds) {
    return std::make_shared<AudioClip>("quiet", 1,
                                       std::vector<float>(size_t(seconds * AudioClip::kFrequency)));
}

TEST(AudioDeviceTest, NullDeviceAdvancesPlaybackOnTheGameClock) {
    Mixer mixer;
    NullAudioDevice device(mixer);
    const VoiceId once = mixer.play(silentClip(0.5), {});
    // At pitch 2 the 0.5 s clip lasts 0.25 s, so this voice is gone by frame 15.
    const VoiceId fast = mixer.play(silentClip(0.5), {.pitch = 2});
    const VoiceId loop = mixer.play(silentClip(0.5), {.loop = true});
    int frames = 0;
    // The frame limit ends the test if the voice never finishes.
    while (mixer.alive(once) && frames < 1000) {
        device.update(1 / 60.0f);
        ++frames;
        if (frames == 15) {
            EXPECT_NEAR(mixer.position(once), 0.25, 1e-4);
            EXPECT_FALSE(mixer.alive(fast));
        }
    }
    EXPECT_EQ(frames, 30);  // 0.5 s at 60 frames a second
    EXPECT_TRUE(mixer.alive(loop));
    // The clip's full length has just passed, so the looping voice has wrapped to its start.
    EXPECT_NEAR(mixer.position(loop), 0.0, 1e-3);
}

TEST(AudioDeviceTest, SdlDeviceCallbackPullsTheMixer) {
    // The last argument 0 keeps a driver already chosen in the environment. The call has to come
    // before the device opens.
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // CI machines have no sound card
    Mixer mixer;
    // Far longer than the 3 s wait below, so the voice cannot run out while the test watches it.
    const VoiceId voice = mixer.play(silentClip(10), {});
    auto device = SdlAudioDevice::open(mixer);
    if (!device) GTEST_SKIP() << "SDL has no audio driver here";
    EXPECT_STREQ(device->name(), "sdl");
    // The audio thread runs on its own; wait (bounded) for it to consume frames.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (mixer.position(voice) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GT(mixer.position(voice), 0.0);
    device.reset();  // closing waits for the callback; the mixer stays usable
    const double stopped = mixer.position(voice);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(mixer.position(voice), stopped);
}

}  // namespace
}  // namespace toy

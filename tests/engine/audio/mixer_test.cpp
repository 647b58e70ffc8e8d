/*
 * Tests the mixer alone, without a world or an audio device. Voices are started with play(), moved
 * on by mix() or advance(), and watched through the output samples or alive() and position().
 * Constant clips make sums easy to predict, while ramp clips turn each sample into a readout of
 * the position it came from. Output is interleaved stereo, so the left sample of frame i is out[2
 * * i].
 */
#include "toy/audio/mixer.h"

#include <gtest/gtest.h>

#include <vector>

#include "toy/core/log.h"

namespace toy {
namespace {

// The length is in frames, and a frame holds one sample per channel, hence the product for the
// buffer size.
std::shared_ptr<AudioClip> constantClip(float value, size_t frames, int channels = 1) {
    return std::make_shared<AudioClip>("const", channels, std::vector<float>(frames * channels, value));
}

// A clip whose sample i is i / frames, to read positions back from the output.
std::shared_ptr<AudioClip> rampClip(size_t frames) {
    std::vector<float> samples(frames);
    for (size_t i = 0; i < frames; ++i) samples[i] = float(i) / float(frames);
    return std::make_shared<AudioClip>("ramp", 1, std::move(samples));
}

std::vector<float> mixFrames(Mixer& mixer, int frames) {
    std::vector<float> out(size_t(frames) * 2);
    mixer.mix(out.data(), frames);
    return out;
}

// Output frames mixed until the voice ends (with a cap).
int framesUntilEnd(Mixer& mixer, VoiceId voice) {
    int frames = 0;
    // The voice is checked once per block of 64, so the result is rounded up to a multiple of 64
    // and callers need that much tolerance. The cap keeps a voice that never ends, such as a loop,
    // from hanging the test.
    while (mixer.alive(voice) && frames < 1'000'000) {
        mixFrames(mixer, 64);
        frames += 64;
    }
    return frames;
}

TEST(MixerTest, OneShotsLayerAndVolumesScale) {
    Mixer mixer;
    const VoiceId music = mixer.play(constantClip(0.25f, 1000), {.volume = 1, .loop = true});
    mixer.play(constantClip(0.5f, 100), {.volume = 0.5f});
    mixer.play(constantClip(0.5f, 200), {.volume = 0.2f});
    std::vector<float> out = mixFrames(mixer, 50);
    EXPECT_FLOAT_EQ(out[0], 0.25f + 0.25f + 0.1f);
    EXPECT_FLOAT_EQ(out[1], out[0]);  // mono reaches both channels
    EXPECT_EQ(mixer.aliveVoices(), 3);

    out = mixFrames(mixer, 100);  // frames 50..149: the first one-shot ends at 100
    // Frame 60 of this block is frame 110 overall, so the 100-frame clip is silent and the
    // 200-frame one still adds 0.5 * 0.2.
    EXPECT_FLOAT_EQ(out[2 * 60], 0.25f + 0.1f);
    EXPECT_EQ(mixer.aliveVoices(), 2);

    // The update passes the whole set of settings, so loop is given again: a field left out goes
    // back to its default.
    mixer.update(music, {.volume = 0.5f, .loop = true});
    mixer.setMasterVolume(2);
    out = mixFrames(mixer, 10);
    EXPECT_FLOAT_EQ(out[0], 2 * (0.125f + 0.1f));
}

TEST(MixerTest, SumIsClampedAndStereoKeepsChannels) {
    Mixer mixer;
    for (int i = 0; i < 3; ++i) mixer.play(constantClip(0.6f, 100), {});
    mixer.play(std::make_shared<AudioClip>("lr", 2, std::vector<float>{-0.5f, 0.25f, -0.5f, 0.25f}), {});
    const std::vector<float> out = mixFrames(mixer, 1);
    EXPECT_FLOAT_EQ(out[0], 1.0f);  // 1.8 - 0.5 clamped
    EXPECT_FLOAT_EQ(out[1], 1.0f);  // 1.8 + 0.25 clamped
    // A second mixer with the stereo clip alone is needed, since clamping made both channels above
    // equal and would hide a swap.
    Mixer quiet;
    quiet.play(std::make_shared<AudioClip>("lr", 2, std::vector<float>{-0.5f, 0.25f, -0.5f, 0.25f}), {});
    const std::vector<float> lr = mixFrames(quiet, 1);
    EXPECT_FLOAT_EQ(lr[0], -0.5f);
    EXPECT_FLOAT_EQ(lr[1], 0.25f);
}

TEST(MixerTest, PitchScalesDurationByResampling) {
    struct Case {
        float pitch;
        int wantFrames;
    };
    // The wanted length is 4480 divided by the pitch: 2240 at pitch 2, and 2987 after rounding at
    // 1.5.
    for (const Case c : {Case{1, 4480}, Case{2, 2240}, Case{0.5f, 8960}, Case{1.5f, 2987}}) {
        Mixer mixer;
        const VoiceId v = mixer.play(constantClip(0.5f, 4480), {.pitch = c.pitch});
        EXPECT_NEAR(framesUntilEnd(mixer, v), c.wantFrames, 64) << c.pitch;
    }
    // Halfway between two samples at pitch 0.5: linear interpolation.
    Mixer mixer;
    mixer.play(rampClip(100), {.pitch = 0.5f});
    const std::vector<float> out = mixFrames(mixer, 4);
    // Output frame 1 reads clip position 0.5, midway between samples 0 and 0.01. Frame 3 reads
    // position 1.5, midway between 0.01 and 0.02.
    EXPECT_FLOAT_EQ(out[2 * 1], 0.005f);
    EXPECT_FLOAT_EQ(out[2 * 3], 0.015f);
}

TEST(MixerTest, LoopWrapsAndOneShotEnds) {
    Mixer mixer;
    const VoiceId loop = mixer.play(rampClip(100), {.loop = true});
    const VoiceId once = mixer.play(rampClip(100), {});
    const std::vector<float> out = mixFrames(mixer, 250);
    EXPECT_TRUE(mixer.alive(loop));
    EXPECT_FALSE(mixer.alive(once));
    // 250 frames of a 100-frame loop are two full laps and 50 frames. In the same way output
    // frames 120 and 230 read clip frames 20 and 30.
    EXPECT_NEAR(mixer.position(loop), 50.0 / AudioClip::kFrequency, 1e-9);
    EXPECT_FLOAT_EQ(out[2 * 120], 0.2f);  // only the looping voice sounds after frame 100
    EXPECT_FLOAT_EQ(out[2 * 230], 0.3f);
}

TEST(MixerTest, SeekMovesPlaybackAndPauseHoldsIt) {
    Mixer mixer;
    // The start offset is in seconds, so dividing by kFrequency names an exact clip frame. Frame
    // 200 of the 1000-frame ramp has the value 0.2.
    const VoiceId v = mixer.play(rampClip(1000), {}, 200.0 / AudioClip::kFrequency);
    EXPECT_FLOAT_EQ(mixFrames(mixer, 1)[0], 0.2f);
    mixer.seek(v, 700.0 / AudioClip::kFrequency);
    EXPECT_FLOAT_EQ(mixFrames(mixer, 1)[0], 0.7f);

    mixer.update(v, {.paused = true});
    EXPECT_FLOAT_EQ(mixFrames(mixer, 100)[0], 0.0f);
    // Neither way of moving time may shift a paused voice. The seek to 700 and the one frame mixed
    // after it leave it at 701, and it resumes from there.
    mixer.advance(100);
    EXPECT_NEAR(mixer.position(v), 701.0 / AudioClip::kFrequency, 1e-9);
    mixer.update(v, {});
    EXPECT_FLOAT_EQ(mixFrames(mixer, 1)[0], 0.701f);

    mixer.seek(v, 10);  // past the end: the voice ends
    EXPECT_FALSE(mixer.alive(v));
    // A voice that has ended reports position zero, not the place where it stopped.
    EXPECT_EQ(mixer.position(v), 0.0);
}

TEST(MixerTest, AdvanceMovesVoicesLikeMixing) {
    Mixer mixed, advanced;
    const VoiceId a = mixed.play(rampClip(1000), {.pitch = 1.25f, .loop = true});
    const VoiceId b = advanced.play(rampClip(1000), {.pitch = 1.25f, .loop = true});
    mixFrames(mixed, 1500);
    // Three advances of 500 must equal one mix of 1500. At pitch 1.25 both cover 1875 clip frames,
    // which wraps to 875.
    for (int i = 0; i < 3; ++i) advanced.advance(500);
    EXPECT_NEAR(mixed.position(a), advanced.position(b), 1e-9);
    // One call can span many laps, here 125 times the clip's length, so wrapping just once would
    // not be enough.
    advanced.advance(100000);
    EXPECT_TRUE(advanced.alive(b));
}

TEST(MixerTest, StaleIdsAndFullMixerAreHarmless) {
    Mixer mixer;
    const VoiceId first = mixer.play(constantClip(0.5f, 10), {});
    mixer.stop(first);
    const VoiceId second = mixer.play(constantClip(0.5f, 10), {});
    // The slot is reused at once, so an id must carry more than its slot for the old one to be
    // told apart from the new voice.
    EXPECT_EQ(first.slot, second.slot);
    EXPECT_FALSE(mixer.alive(first));
    mixer.stop(first);  // must not touch the newer voice
    EXPECT_TRUE(mixer.alive(second));

    // Counting starts at 1 because the second voice already holds a slot.
    for (int i = 1; i < Mixer::kMaxVoices; ++i) ASSERT_TRUE(mixer.play(constantClip(0.1f, 10), {}));
    LogCapture log;
    EXPECT_FALSE(mixer.play(constantClip(0.1f, 10), {}));
    EXPECT_FALSE(mixer.play(nullptr, {}));
    EXPECT_EQ(log.countAtLeast(LogLevel::Warning), 2);
    // The count covers the stopped first voice too: first, second and kMaxVoices - 1 more make
    // kMaxVoices + 1.
    EXPECT_EQ(mixer.voicesStarted(), uint64_t(Mixer::kMaxVoices) + 1) << "refused plays are not counted";

    mixFrames(mixer, 20);  // all end; their slots are free again
    mixer.collect();
    EXPECT_EQ(mixer.aliveVoices(), 0);
    EXPECT_TRUE(mixer.play(constantClip(0.1f, 10), {}));
}

}  // namespace
}  // namespace toy

/*
 * Turns JSON descriptions of tones, chords, noise and melodies into clips and checks the samples
 * themselves: length, peak, pitch by counting wave cycles, and silence where it is due. The same
 * description must give identical samples each time, noise included. Note names are tested on
 * their own through noteFrequency. A description that cannot be used gives no clip and one warning
 * that names the clip.
 */
#include "toy/audio/clip_synthesizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "toy/core/log.h"

namespace toy {
namespace {

using nlohmann::json;

// json::parse throws on malformed text, so descriptions passed here must be valid JSON even when
// their content is wrong. The name "test" is what the warning check looks for.
std::shared_ptr<AudioClip> synth(const char* text) {
    return ClipSynthesizer::synthesize("test", json::parse(text));
}

// The largest distance from zero on either side; 0 for a clip without samples.
float peak(const AudioClip& clip) {
    float p = 0;
    for (float s : clip.samples()) p = std::max(p, std::abs(s));
    return p;
}

// Counts steps from below zero to zero or above, one per cycle of a plain tone. The first sample
// has no predecessor, so a wave that starts at zero does not count its start.
int risingZeroCrossings(const AudioClip& clip) {
    int n = 0;
    const auto& s = clip.samples();
    for (size_t i = 1; i < s.size(); ++i) n += s[i - 1] < 0 && s[i] >= 0 ? 1 : 0;
    return n;
}

TEST(ClipSynthesizerTest, SameDescriptionGivesSameSamples) {
    const char* descriptions[] = {
        R"({"tone": {"wave": "saw", "freq": 440, "to": 220, "duration": 0.2}})",
        R"({"chord": {"wave": "triangle", "notes": ["C4", "E4", 392], "duration": 0.3}})",
        R"({"noise": {"color": "pink", "duration": 0.1, "seed": 3}, "envelope": {"attack": 0.02}})",
        R"({"melody": {"wave": "square", "tempo": 200, "notes": ["C5", "R:0.5", "E5+G5:2"]}})",
    };
    for (const char* d : descriptions) {
        const auto a = synth(d), b = synth(d);
        ASSERT_TRUE(a && b) << d;
        EXPECT_GT(peak(*a), 0.1f) << d;
        // Compared for exact equality, not within a tolerance. The noise description is in the
        // list to show that its randomness comes from the seed alone.
        EXPECT_EQ(a->samples(), b->samples()) << d;
        EXPECT_EQ(a->channels(), 1);
        EXPECT_EQ(a->frequency(), 44100);
    }
    const auto seed3 = synth(R"({"noise": {"duration": 0.1, "seed": 3}})");
    const auto seed4 = synth(R"({"noise": {"duration": 0.1, "seed": 4}})");
    EXPECT_NE(seed3->samples(), seed4->samples());
}

TEST(ClipSynthesizerTest, ToneHasItsPitchLengthAndVolume) {
    const auto clip = synth(R"({"tone": {"freq": "A4", "duration": 0.5}, "volume": 0.6,
                                "envelope": {"attack": 0.05, "release": 0.1}})");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frames(), 22050u);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    // 440 cycles a second for 0.5 s make 220; the tolerance of 1 allows for a cycle cut off at
    // either end.
    EXPECT_NEAR(risingZeroCrossings(*clip), 220, 1);
    EXPECT_NEAR(peak(*clip), 0.6f, 0.01f);
    // Enveloped: silent at both ends, rising through the attack.
    EXPECT_EQ(clip->samples().front(), 0.0f);
    EXPECT_LT(std::abs(clip->samples().back()), 0.01f);
    float early = 0;
    // 441 samples are 0.01 s, a fifth of the attack. A straight ramp to 0.6 would have reached
    // 0.12 by then, below the limit of 0.15.
    for (size_t i = 0; i < 441; ++i) early = std::max(early, std::abs(clip->samples()[i]));
    EXPECT_LT(early, 0.6f * 0.25f);
}

TEST(ClipSynthesizerTest, MelodyLastsItsBeatsAtTheTempo) {
    struct Case {
        const char* melody;
        double seconds;
    };
    // The first melody has 1 + 1 + 2 = 4 beats, 2 s at tempo 120. In the second the bare frequency
    // counts as one beat, so 0.5 + 1.5 + 1 = 3 beats, three times over, last 6 s at tempo 90.
    // Notes joined by "+" sound together and share one length, so the third lasts 3 beats, or 1.2
    // s.
    const Case cases[] = {
        {R"({"tempo": 120, "notes": ["C5:1", "E5:1", "G5:2"]})", 4 * 60.0 / 120},
        {R"({"tempo": 90, "notes": ["C5:0.5", "R:1.5", 523.25], "repeat": 3})", 3 * 3 * 60.0 / 90},
        {R"({"tempo": 150, "notes": ["C4+E4+G4:3"]})", 3 * 60.0 / 150},
    };
    for (const auto& c : cases) {
        const auto clip = ClipSynthesizer::synthesize("m", json{{"melody", json::parse(c.melody)}});
        ASSERT_TRUE(clip) << c.melody;
        EXPECT_EQ(clip->frames(), size_t(std::llround(c.seconds * 44100))) << c.melody;
    }
    // A rest is silent.
    const auto rest = synth(R"({"melody": {"tempo": 60, "notes": ["A4:1", "R:1"]}})");
    // At tempo 60 a beat is one second, so the rest begins at sample 44100.
    EXPECT_EQ(*std::max_element(rest->samples().begin() + 44100, rest->samples().end()), 0.0f);
}

TEST(ClipSynthesizerTest, NoteNames) {
    struct Case {
        const char* note;
        double hz;
    };
    // Letters may be in either case and octaves may be negative. C#5 and Db5 are the same pitch.
    // The octave belongs to the letter before the flat is applied, so Cb4 is the B just below C4,
    // at 246.94 Hz.
    for (const Case c : {Case{"A4", 440}, Case{"a5", 880}, Case{"C4", 261.6256}, Case{"C#5", 554.3653},
                         Case{"Db5", 554.3653}, Case{"B-1", 15.4339}, Case{"Cb4", 246.9417}})
        EXPECT_NEAR(*ClipSynthesizer::noteFrequency(c.note), c.hz, 1e-3) << c.note;
    // These fail for lack of a letter or octave, a letter beyond G, parts in the wrong order,
    // trailing text, or two accidentals.
    for (const char* bad : {"", "A", "H4", "A#", "4A", "C4x", "C#b4"})
        EXPECT_FALSE(ClipSynthesizer::noteFrequency(bad)) << bad;
}

TEST(ClipSynthesizerTest, BadDescriptionGivesNoClipAndOneWarning) {
    // Each entry is valid JSON with one thing wrong: not an object, no sound source or two of
    // them, a missing or unusable value, or a malformed note. 30000 Hz is more than half the
    // sample rate of 44100, so the samples could not carry it.
    const char* bad[] = {
        R"([1, 2])",
        R"({"volume": 0.5})",
        R"({"tone": {"freq": 440, "duration": 0.1}, "noise": {"duration": 0.1}})",
        R"({"tone": {"freq": 440}})",
        R"({"tone": {"freq": "X9", "duration": 0.1}})",
        R"({"tone": {"freq": 30000, "duration": 0.1}})",
        R"({"tone": {"wave": "organ", "freq": 440, "duration": 0.1}})",
        R"({"tone": {"freq": 440, "duration": -1}})",
        R"({"tone": {"freq": 440, "duration": 9999}})",
        R"({"tone": {"freq": 440, "duration": 0.1}, "volume": 2})",
        R"({"tone": {"freq": 440, "duration": 0.1}, "envelope": {"attack": "fast"}})",
        R"({"noise": {"color": "blue", "duration": 0.1}})",
        R"({"chord": {"notes": [], "duration": 0.1}})",
        R"({"melody": {"notes": ["C4"]}})",
        R"({"melody": {"tempo": 120, "notes": ["C4:x"]}})",
        R"({"melody": {"tempo": 120, "notes": ["C4:0"]}})",
        R"({"melody": {"tempo": 120, "notes": ["C4+Q4"]}})",
        R"({"melody": {"tempo": 120, "notes": "C4"}})",
    };
    for (const char* d : bad) {
        LogCapture log;
        EXPECT_FALSE(synth(d)) << d;
        // Together with the next line this demands a single warning and a single message with the
        // clip's name, so a fault is not reported again at an outer level.
        EXPECT_EQ(log.countAtLeast(LogLevel::Warning), 1) << d;
        EXPECT_EQ(log.count("audio clip 'test'"), 1) << d;
    }
}

}  // namespace
}  // namespace toy

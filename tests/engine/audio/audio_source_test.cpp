/*
 * Checks how audio sources drive voices in the world's mixer, from two sides. Position is tested
 * by stepping the harness, where a frame is 1/60 s of game time, and reading time() and
 * isPlaying(). Loudness is tested by mixing one output frame and comparing it with the sum of the
 * expected voices. Muting is heard at once, while values written straight into described fields
 * and new channel volumes reach playing voices when a frame runs. Apart from the scene test,
 * sources are built in code through make().
 */
#include "toy/audio/audio_source.h"

#include <gtest/gtest.h>

#include "toy/audio/audio_system.h"
#include "toy/scene/describe.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/testing/harness.h"

namespace toy {
namespace {

// A flat signal makes the output level independent of the playback position, so a test can predict
// it from values and volumes alone. The length is in seconds: 0.25 gives a quarter of kFrequency
// samples.
std::shared_ptr<AudioClip> constantClip(float value, float seconds) {
    return std::make_shared<AudioClip>("const", 1,
                                       std::vector<float>(size_t(seconds * AudioClip::kFrequency), value));
}

class AudioSourceTest : public ::testing::Test {
protected:
    testing::Harness h{{.contentRoot = std::filesystem::path(TOY_SOURCE_DIR) / "tests/engine/audio/content"}};
    AudioSystem& audio() { return h.world().system<AudioSystem>(); }

    // A null clip is allowed and gives a source with nothing to play. The world owns the object
    // and its component, so the returned pointer is valid only until that object is destroyed.
    AudioSource* make(const std::string& name, std::shared_ptr<AudioClip> clip) {
        auto* source = h.world().createObject(name)->addComponent<AudioSource>();
        source->setClip(std::move(clip));
        return source;
    }
    // The mixer's current output level (left channel), as the device would hear it.
    float level() {
        float frame[2];
        // Mixing is not a pure read: it also moves the playing voices on by one output frame. That
        // is far below the 1e-3 s tolerance of the time checks.
        audio().mixer().mix(frame, 1);
        return frame[0];
    }
};

TEST_F(AudioSourceTest, SceneSourcesLoadTheirClipsAndPlayOnAwake) {
    ASSERT_TRUE(h.loadScene("Sounds"));
    auto* music = h.world().findObject("Music")->getComponent<AudioSource>();
    auto* effects = h.world().findObject("Effects")->getComponent<AudioSource>();
    auto* hum = h.world().findObject("Inline")->getComponent<AudioSource>();
    ASSERT_TRUE(music->clip() && hum->clip());
    EXPECT_EQ(music->clip(), effects->clip());  // one asset, shared
    EXPECT_EQ(music->clip()->name(), "beep");
    EXPECT_EQ(hum->clip()->name(), "hum");
    EXPECT_FLOAT_EQ(music->clipLength(), 0.5f);
    EXPECT_FLOAT_EQ(music->volume(), 0.8f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(effects->isPlaying());

    // 15 frames are 0.25 s, and 14 more make 29 frames or about 0.483 s, just inside the 0.5 s
    // clip. The last two reach 31 frames, about 0.517 s, so the two checks bracket the end
    // closely.
    h.step(15);
    EXPECT_NEAR(music->time(), 0.25f, 1e-3f);
    h.step(14);
    EXPECT_TRUE(music->isPlaying());
    h.step(2);  // past 0.5 s of game time: done, rewound
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(music->time(), 0.0f);
    EXPECT_TRUE(hum->isPlaying());  // loops
    EXPECT_LT(hum->time(), 0.2f);
}

TEST_F(AudioSourceTest, TransportPlayPauseSeekStop) {
    AudioSource* s = make("s", constantClip(0.5f, 2));
    struct Step {
        const char* what;
        std::function<void()> act;
        int frames;
        bool playing;
        float time;
    };
    // The rows share one source, so each starts from the state the row before it left and their
    // order matters. For example, the seek to 1.5 runs 6 frames to 1.6, and the restart after it
    // counts from 0 to 0.1. The last row would go from 1.2 to 2.2, past the 2 s clip, so it ends
    // stopped and rewound.
    const Step steps[] = {
        {"play", [&] { s->play(); }, 30, true, 0.5f},
        {"pause holds the position", [&] { s->pause(); }, 30, false, 0.5f},
        {"unPause goes on", [&] { s->unPause(); }, 15, true, 0.75f},
        {"seek while playing", [&] { s->setTime(1.5f); }, 6, true, 1.6f},
        {"play while playing restarts", [&] { s->play(); }, 6, true, 0.1f},
        {"pause then play resumes", [&] { s->pause(), s->play(); }, 6, true, 0.2f},
        {"stop rewinds", [&] { s->stop(); }, 6, false, 0.0f},
        {"seek while stopped cues the next play", [&] { s->setTime(1.0f); }, 6, false, 1.0f},
        {"play starts at the cue", [&] { s->play(); }, 12, true, 1.2f},
        {"out of range seek is refused", [&] { s->setTime(2.5f); }, 0, true, 1.2f},
        {"plays to the end", [] {}, 60, false, 0.0f},
    };
    for (const Step& step : steps) {
        step.act();
        h.step(step.frames);
        EXPECT_EQ(s->isPlaying(), step.playing) << step.what;
        EXPECT_NEAR(s->time(), step.time, 1e-3f) << step.what;
    }
    // Only the seek to 2.5 lies outside the 2 s clip. The seek to 1.0 on a stopped source is valid
    // and must not warn.
    EXPECT_EQ(h.log().count("outside clip", LogLevel::Warning), 1);
}

TEST_F(AudioSourceTest, OneShotsLayerAndFollowTheSourceSettings) {
    AudioSource* s = make("s", constantClip(0.2f, 1));
    s->setLoop(true);
    s->setVolume(0.5f);
    s->play();
    s->playOneShot(constantClip(0.4f, 0.25f), 0.5f);
    // The one-shot is scaled by its own volume and by the source's: 0.1 from the loop plus 0.1
    // from the one-shot gives 0.2. Both voices must be counted, as a one-shot does not replace the
    // main clip.
    EXPECT_FLOAT_EQ(level(), 0.5f * 0.2f + 0.5f * 0.5f * 0.4f);
    EXPECT_EQ(audio().mixer().aliveVoices(), 2);

    // No frame is stepped between these calls, so mute has to reach the playing voices, one-shot
    // included, straight from the setter.
    s->setMute(true);
    EXPECT_EQ(level(), 0.0f);
    s->setMute(false);
    // A tween or the content writes the field itself: the frame hands it on.
    Describe d;
    // describe() exposes the address of the field, so the write below bypasses setVolume(). Only
    // the step that follows can carry the new volume to the voices, giving 0.2 + 0.5 * 0.4 = 0.4.
    s->describe(d);
    *static_cast<float*>(d.find("volume")->value) = 1.0f;
    h.step();
    EXPECT_FLOAT_EQ(level(), 0.2f + 0.5f * 0.4f);

    h.stepFor(0.3f);  // the one-shot is over, the loop is not
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(audio().mixer().aliveVoices(), 1);
    s->playOneShot(constantClip(0.4f, 1), 1);
    EXPECT_TRUE(s->isPlaying());
    s->stop();  // the main clip and its one-shots
    EXPECT_EQ(audio().mixer().aliveVoices(), 0);

    // A one-shot on a source that holds no clip and plays nothing.
    AudioSource* bare = make("bare", nullptr);
    // With no volume argument the one-shot plays at full clip level. isPlaying() tells of the main
    // clip only, so it stays false while the one-shot is heard.
    bare->playOneShot(constantClip(0.4f, 0.1f));
    EXPECT_FALSE(bare->isPlaying());
    EXPECT_FLOAT_EQ(level(), 0.4f);
}

TEST_F(AudioSourceTest, EachChannelsVolumeSilencesOnlyItsSourcesAlsoWhilePlaying) {
    // This source keeps its default channel, which the checks below show to be Effects. Only the
    // music source is moved to another one.
    AudioSource* effect = make("effect", constantClip(0.2f, 1));
    AudioSource* music = make("music", constantClip(0.4f, 1));
    music->setChannel(AudioChannel::Music);
    effect->play();
    effect->playOneShot(constantClip(0.1f, 1));
    music->play();
    EXPECT_FLOAT_EQ(level(), 0.2f + 0.1f + 0.4f);

    audio().setChannelVolume(AudioChannel::Effects, 0);
    h.step();  // playing voices follow at the end of the frame
    EXPECT_FLOAT_EQ(level(), 0.4f);
    // No step comes between this call and the level check, so a new voice must take the channel
    // volume when it starts, not at the end of the frame.
    effect->playOneShot(constantClip(0.3f, 1));  // a new sound starts silent too
    AudioSource* later = make("later", constantClip(0.1f, 1));
    later->play();
    EXPECT_FLOAT_EQ(level(), 0.4f);

    audio().setChannelVolume(AudioChannel::Music, 0);
    audio().setChannelVolume(AudioChannel::Effects, 1);
    h.step();
    EXPECT_FLOAT_EQ(level(), 0.2f + 0.1f + 0.3f + 0.1f);
    // The five are the effect's main clip, its two one-shots, the music and the later source. The
    // music still runs at zero volume and could be heard again.
    EXPECT_EQ(audio().mixer().aliveVoices(), 5);  // silenced, not stopped
}

TEST_F(AudioSourceTest, PitchAndLoopShapePlayback) {
    AudioSource* fast = make("fast", constantClip(0.1f, 1));
    AudioSource* looped = make("looped", constantClip(0.1f, 1));
    fast->setPitch(2);
    looped->setLoop(true);
    fast->play();
    looped->play();
    h.step(27);  // 0.45 s: 0.9 s of the fast clip
    EXPECT_TRUE(fast->isPlaying());
    // time() counts seconds of the clip, not of the game: 0.45 s at pitch 2 is 0.9 s. Six more
    // frames would bring it to 1.1 s, past the 1 s clip, so it ends.
    EXPECT_NEAR(fast->time(), 0.9f, 1e-3f);
    h.step(6);
    EXPECT_FALSE(fast->isPlaying());
    h.step(57);  // 1.5 s in all
    EXPECT_TRUE(looped->isPlaying());
    // 27 + 6 + 57 frames are 1.5 s, and the 1 s loop wraps that to 0.5.
    EXPECT_NEAR(looped->time(), 0.5f, 1e-3f);
    fast->setPitch(1);
    fast->play();
    h.step(30);
    EXPECT_NEAR(fast->time(), 0.5f, 1e-3f);
}

TEST_F(AudioSourceTest, DisablingDestroyingAndClipChangesStopPlayback) {
    AudioSource* s = make("s", constantClip(0.1f, 5));
    s->play();
    s->setEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    // A disabled source refuses both kinds of playback, with one warning each and no voice
    // started.
    s->play();
    s->playOneShot(s->clip());
    EXPECT_EQ(h.log().count("disabled or inactive", LogLevel::Warning), 2);
    EXPECT_EQ(audio().mixer().aliveVoices(), 0);

    s->setPlayOnAwake(true);
    s->setEnabled(true);  // plays on enable
    EXPECT_TRUE(s->isPlaying());
    // Switching the object off stops the sound as disabling the component does. Switching it on
    // again counts as enabling, so play on awake starts it once more.
    s->object().setActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->object().setActive(true);
    EXPECT_TRUE(s->isPlaying());

    s->setClip(constantClip(0.3f, 5));  // another clip: stopped and rewound
    EXPECT_FALSE(s->isPlaying());
    s->play();
    h.step(6);
    Describe d;
    s->describe(d);
    *static_cast<std::shared_ptr<AudioClip>*>(d.find("clip")->value) = constantClip(0.2f, 5);
    // The clip was swapped behind setClip()'s back, so the source notices the change during this
    // frame and then stops and rewinds as the setter would.
    h.step();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);

    s->play();
    s->playOneShot(s->clip());
    EXPECT_EQ(audio().mixer().aliveVoices(), 2);
    // The object's voices must go with it, one-shots too, or they would play on without an owner.
    // From here on s must not be used.
    h.world().destroy(&s->object());
    h.step();
    EXPECT_EQ(audio().mixer().aliveVoices(), 0);

    AudioSource* empty = make("empty", nullptr);
    empty->play();
    empty->setTime(1);
    EXPECT_EQ(h.log().count("no clip", LogLevel::Warning), 2);
}

TEST_F(AudioSourceTest, NamedMethodsDrivePlayback) {
    AudioSource* s = make("s", constantClip(0.1f, 5));
    const MethodTable& methods = TypeRegistry::methods(*s);
    // These lookups use the registered names, which begin with a capital unlike the C++ methods,
    // and pass an empty argument list.
    methods.find("Play")->call(*s, {});
    EXPECT_TRUE(s->isPlaying());
    methods.find("Pause")->call(*s, {});
    EXPECT_FALSE(s->isPlaying());
    methods.find("UnPause")->call(*s, {});
    EXPECT_TRUE(s->isPlaying());
    methods.find("Stop")->call(*s, {});
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(TypeRegistry::find("AudioSource"));
}

}  // namespace
}  // namespace toy

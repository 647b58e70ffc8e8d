/*
 * Checks that the sound object of an AutoDestroyAudio has a life of its own: it waits for Play,
 * sounds on after its owner is destroyed and disappears when its clip ends, or earlier if destroy
 * is called on the component.
 */
#include "audio/auto_destroy_audio.h"

#include <gtest/gtest.h>

#include "toy/scene/scene_object.h"
#include "toy/testing/harness.h"

namespace {

class AutoDestroyAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.loadScene("Effects"));
        h.step();
    }
    AutoDestroyAudio& owner(const char* name) {
        return *h.world().findObject(name)->getComponent<AutoDestroyAudio>();
    }

    toy::testing::Harness h{
        {.contentRoot = std::filesystem::path(TOY_SOURCE_DIR) / "tests/game/audio/content"}};
};

TEST_F(AutoDestroyAudioTest, TheSoundOutlivesItsOwnerAndRemovesItselfWhenDone) {
    AutoDestroyAudio& sound = owner("Owner");
    toy::SceneObject* object = h.world().findObject("blip");  // named after its clip
    ASSERT_NE(object, nullptr);
    // Without a parent it is not taken along when the owner is destroyed below.
    EXPECT_EQ(object->transform().parent(), nullptr);
    EXPECT_EQ(sound.gameObjectAudio.get(), object);
    toy::AudioSource& source = *sound.autoDestroyAudioObject->audioSource;
    EXPECT_EQ(source.clip()->name(), "blip");
    // Twice the clip's length, so an object that counted from its creation would be gone.
    h.stepFor(2.0f);
    EXPECT_NE(h.world().findObject("blip"), nullptr);  // waits for Play()

    sound.Play();
    EXPECT_TRUE(source.isPlaying());
    h.world().destroy(&sound.object());
    // 0.9 s is just short of the 1 s clip; the 0.2 s further down brings it to 1.1 s, past the
    // end.
    h.stepFor(0.9f);
    EXPECT_EQ(h.world().findObject("Owner"), nullptr);
    ASSERT_NE(h.world().findObject("blip"), nullptr);
    EXPECT_TRUE(source.isPlaying());
    h.stepFor(0.2f);  // the 1 s clip has ended
    EXPECT_EQ(h.world().findObject("blip"), nullptr);
}

TEST_F(AutoDestroyAudioTest, DestroyRemovesTheSoundObjectAndPlayAfterwardsIsOneWarning) {
    AutoDestroyAudio& silent = owner("Silent");
    ASSERT_NE(h.world().findObject("none"), nullptr);  // no clip
    silent.destroy();
    h.step();
    EXPECT_EQ(h.world().findObject("none"), nullptr);
    // A repeated destroy has nothing left to remove and must be harmless.
    silent.destroy();
    silent.Play();
    EXPECT_EQ(h.log().count("AutoDestroyAudio on 'Silent': no sound object to play", toy::LogLevel::Warning),
              1);
}

}  // namespace

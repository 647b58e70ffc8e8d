// The music tests' small studio: three short songs on the real timeline geometry, a pool
// of three emojis that may not grow, and helpers to reach its parts.
#pragma once

#include <filesystem>
#include <string>

#include "minigames/music/game_controller_music.h"
#include "toy/audio/audio_source.h"
#include "toy/render/camera.h"
#include "toy/scene/world.h"
#include "toy/storage/preferences.h"
#include "toy/testing/harness.h"

namespace music_test {

inline const std::filesystem::path kStudioContent =
    std::filesystem::path(TOY_SOURCE_DIR) / "tests/game/music/content";

class Studio {
public:
    // `storedSong` is written under "song" before the scene loads; -1 leaves it unset.
    explicit Studio(int storedSong = -1, const std::string& scene = "Studio",
                    const std::filesystem::path& content = kStudioContent)
        : h({.contentRoot = content}) {
        if (storedSong >= 0) h.world().prefs().setInt(GameControllerMusic::SONG_KEY, storedSong);
        loaded = h.loadScene(scene);
    }

    GameControllerMusic& controller() { return *h.world().findFirst<GameControllerMusic>(); }
    toy::AudioSource& music() { return *controller().musicManager->sound; }
    toy::Transform& object(const std::string& name) { return h.world().findObject(name)->transform(); }
    float barX() { return controller().timelapseBar->localPosition().x; }
    std::string clipName() { return music().clip() ? music().clip()->name() : ""; }
    toy::Vec2 screenOf(toy::Vec2 world) { return h.screenOf(toy::Vec3(world, 0)); }

    toy::testing::Harness h;
    bool loaded = false;
};

}  // namespace music_test

// The game's doll house (content/scenes/MgRooms.json) in a headless run on 1280 x 720: the
// hall, the three rooms and their controls on the camera. Objects by path ("Bedroom/Ball")
// or by the end of their path, inactive ones too; taps on objects and world points through
// the camera, and what a room shows.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "minigames/rooms/game_controller_mermaid.h"
#include "minigames/rooms/room.h"
#include "toy/render/camera.h"
#include "toy/testing/harness.h"

namespace rooms_test {

class RoomsScene : public ::testing::Test {
protected:
    explicit RoomsScene(uint64_t seed = 1) : h({.seed = seed}) { EXPECT_TRUE(h.loadScene("MgRooms")); }

    toy::SceneObject& object(const std::string& path) { return h.object(path); }
    template <class T>
    T& get(const std::string& path) {
        return h.get<T>(path);
    }
    bool shown(const std::string& path) { return object(path).activeInHierarchy(); }
    toy::Vec3 at(const std::string& path) { return object(path).transform().position(); }
    toy::Vec2 screenOf(toy::Vec3 world) const { return h.screenOf(world); }
    toy::Vec2 screenOf(const std::string& path) { return h.screenOf(path); }
    float cameraX() const { return toy::Camera::main()->transform().position().x; }

    void tap(const std::string& path, float wait = 0.2f) {
        h.tap(screenOf(path));
        h.stepFor(wait);
    }
    // Through its door (1 bedroom, 2 kitchen, 3 ship room), with the fades over.
    void enter(const char* door) { tap(std::string("Doors/") + door, 1.4f); }
    void back(const std::string& room) { tap("Main Camera/" + room + "UI/BackBtn", 1.4f); }

    // Down at `from`, along to `to` in `seconds`, held still there a moment, and up: a carry
    // that sets the thing down rather than throwing it.
    void carry(int finger, toy::Vec3 from, toy::Vec3 to, float seconds) {
        h.touchDown(finger, screenOf(from));
        h.step();
        const int frames = std::max(1, int(seconds / h.frameStep()));
        for (int i = 1; i <= frames; ++i) {
            h.touchMove(finger, screenOf(from + (to - from) * (float(i) / frames)));
            h.step();
        }
        h.stepFor(0.1f);
        h.touchUp(finger, screenOf(to));
        h.step();
    }

    // The princesses of the room now standing in it.
    int princessesIn(const std::string& room) {
        int n = 0;
        for (int i = 0; i < 3; ++i) n += object(room + "/Princess" + std::to_string(i)).activeSelf() ? 1 : 0;
        return n;
    }
    int iconsLeft(const std::string& room) {
        return object("Main Camera/" + room + "UI/Icons").transform().childCount();
    }

    toy::testing::Harness h;
};

}  // namespace rooms_test

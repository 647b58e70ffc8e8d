// The salon tests' run: the "Strands" scene (a camera at the origin, 72 pixels a unit on
// 1280 x 720; a sound table without clips, so each sound asked for is a warning naming its
// tag; a strand "Hair" of 12 points hanging from (1, 2.5); a static "Fringe"), strands made
// in code as a scene makes them, and a stand-in for the salon's comb.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "minigames/salon/hair_controller.h"
#include "toy/testing/harness.h"

namespace salon_test {

inline const std::filesystem::path kContent =
    std::filesystem::path(TOY_SOURCE_DIR) / "tests/game/salon/content";
inline constexpr float kDistance = 0.25f;

// Acts as the salon's comb: while the primary pointer is down it engages every strand
// whose collider (tagged "NPC") is within `radius` of it, and frees them when it lifts.
class TestComb : public toy::Behaviour {
    TOY_TYPE(TestComb)

public:
    void onUpdate() override;

    float radius = 0.3f;
    std::vector<toy::Ref<HairController>> hairs;
};

class HairTest : public ::testing::Test {
protected:
    explicit HairTest(toy::testing::HarnessOptions options = {.contentRoot = kContent});

    toy::World& world() { return h.world(); }
    HairController& hair(const std::string& name = "Hair");
    // A strand of `length` points (segment kDistance) hanging straight down from `root`.
    HairController& makeStrand(const std::string& name, int length, toy::Vec2 root = {-2, 3});
    toy::Vec2 screen(toy::Vec2 worldPoint) const;
    // The sounds asked for since the last call whose tag starts with `prefix`.
    int soundsAsked(const std::string& prefix);

    toy::testing::Harness h;
    size_t logSeen_ = 0;
};

// The rest shape: point i at root + i * distance along `direction`.
std::vector<toy::Vec3> straight(toy::Vec3 root, toy::Vec3 direction, int count, float distance = kDistance);
float largestGap(const std::vector<toy::Vec3>& a, const std::vector<toy::Vec3>& b);

}  // namespace salon_test

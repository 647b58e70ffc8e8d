// Shared by the animation tests: a headless run over the tests' own content, with a
// frame step of 0.05 s, and the "doll" test puppet put in the scene.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "toy/anim/skeleton_animation.h"
#include "toy/testing/harness.h"

namespace toy::test {

inline const std::filesystem::path kAnimContent =
    std::filesystem::path(TOY_SOURCE_DIR) / "tests/engine/anim/content";

class AnimFixture : public ::testing::Test {
protected:
    AnimFixture() : h({.contentRoot = kAnimContent, .frameStep = 0.05f}) {}

    SkeletonAnimation* doll(const std::string& name = "Doll") {
        auto* skeleton = h.world().createObject(name)->addComponent<SkeletonAnimation>();
        skeleton->setSkeletonData(h.world().assets().load<SkeletonData>("doll"));
        return skeleton;
    }

    testing::Harness h;
};

}  // namespace toy::test

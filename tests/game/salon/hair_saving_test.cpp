/*
 * Checks what leaving the scene writes to the preferences for a strand of hair, and what strand a
 * new world builds from those values. bendCutAndLeave() has to run first: it produces the saved
 * state and sets the rotation that later checks compare with. nextRun() then opens the same
 * preferences file in a second world and hands its strand to a check. The values travel through
 * the file, so a test that alters them calls save() before the next run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "hair_fixture.h"
#include "minigames/salon/hair_controller.h"
#include "toy/scene/scene_manager.h"
#include "toy/storage/preferences.h"

namespace salon_test {
namespace {

const toy::Vec3 kHairRoot{1, 2.5f, 0};

// Joins the strand's name, the point's index and the axis: key(4, "y") gives "Hair4y".
std::string key(int point, const char* axis) { return "Hair" + std::to_string(point) + axis; }

class HairSavingTest : public HairTest {
protected:
    // Swings "Hair" to the right, cuts it to 9 points and leaves the scene, which saves it.
    std::vector<toy::Vec3> bendCutAndLeave() {
        HairController& strand = hair();
        for (int i = 0; i < 20; ++i) {
            strand.MoveHair({1, -1});
            h.step();
        }
        h.step(2);
        // Cutting at point 9 of the 12 leaves points 0 to 8, so nine remain.
        strand.CutHair(toy::Vec2(strand.SegmentPoses[9]));
        EXPECT_EQ(strand.SegmentPoses.size(), 9u);
        // Points and rotation are copied now because the strand belongs to the scene that is about
        // to be left.
        const std::vector<toy::Vec3> points = strand.SegmentPoses;
        rotation = strand.targetDir->eulerAngles().z;
        EXPECT_TRUE(h.loadScene("Empty"));
        h.step();
        return points;
    }

    // "Hair" of a next run on the same preferences, as `check` sees it.
    void nextRun(const std::function<void(HairController&)>& check) {
        toy::World next({.contentRoot = kContent, .prefsFile = h.prefsFile()});
        // A failed ASSERT returns from this function only: the check is then skipped, but the
        // calling test goes on.
        ASSERT_TRUE(next.scenes().loadNow("Strands"));
        next.step(1.0f / 60);
        check(*next.findObject("Hair")->getComponent<HairController>());
    }

    float rotation = 0;
};

TEST_F(HairSavingTest, LeavingTheSceneWritesEachStrandUnderItsName) {
    const std::vector<toy::Vec3> points = bendCutAndLeave();
    toy::Preferences saved(h.prefsFile());
    EXPECT_EQ(saved.getInt("Haircount"), 9);
    EXPECT_FLOAT_EQ(saved.getFloat("Hairrot"), rotation);
    for (int i = 0; i < 9; ++i) {
        // Compared exactly, so the floats have to come back from the file unrounded.
        EXPECT_EQ(saved.getFloat(key(i, "x")), points[i].x) << i;
        EXPECT_EQ(saved.getFloat(key(i, "y")), points[i].y) << i;
        EXPECT_EQ(saved.getFloat(key(i, "z")), points[i].z) << i;
    }
    // Nine points are numbered 0 to 8, so a key for point 9 would be one the cut strand no longer
    // has.
    EXPECT_FALSE(saved.hasKey(key(9, "x")));
    // Strands that are not rebuilt from it save all the same.
    EXPECT_EQ(saved.getInt("Fringecount"), 4);
    EXPECT_FLOAT_EQ(saved.getFloat("Fringe3y"), 1.1f);
}

TEST_F(HairSavingTest, ANewRunRebuildsTheSavedStrandStraightWithItsLengthAndRotation) {
    bendCutAndLeave();
    {
        // The saved points are written but never read back: a damaged one changes nothing.
        toy::Preferences prefs(h.prefsFile());
        prefs.deleteKey(key(4, "y"));
        prefs.setFloat(key(8, "z"), INFINITY);
        ASSERT_TRUE(prefs.save());
    }
    toy::LogCapture log;
    nextRun([&](HairController& strand) {
        EXPECT_EQ(strand.length, 9);
        // The saved angle is in degrees. Point i lies i * 0.25 from the root along that angle,
        // which puts the last of the nine points 2 units away.
        const float turn = glm::radians(rotation);
        const std::vector<toy::Vec3> rebuilt = straight(kHairRoot, {std::cos(turn), std::sin(turn), 0}, 9);
        EXPECT_LT(largestGap(strand.SegmentPoses, rebuilt), 1e-4f);
        EXPECT_LT(largestGap(strand.line->positions(), rebuilt), 1e-4f);
        EXPECT_EQ(strand.col->pointCount(), 9);
        EXPECT_NEAR(strand.targetDir->eulerAngles().z, rotation, 1e-3f);
        EXPECT_EQ(strand.gradientColors.size(), 8u);
        EXPECT_FALSE(strand.CanUpdate);
    });
    EXPECT_EQ(log.countAtLeast(toy::LogLevel::Warning), 0);
}

// One way to spoil the saved values. Having nothing saved is the only case without a warning,
// since a first run finds just that.
struct DamageCase {
    const char* what;
    std::function<void(toy::Preferences&)> damage;
    bool warns;
};

TEST_F(HairSavingTest, ADamagedOrMissingSavedStrandGivesTheScenesStrand) {
    bendCutAndLeave();
    // Keeps the undamaged values, from which each case is restored so that the damage of one does
    // not reach the next.
    const toy::Preferences good(h.prefsFile());
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    const DamageCase cases[] = {
        {"nothing saved", [](toy::Preferences& p) { p.deleteAll(); }, false},
        {"a count that is text", [](toy::Preferences& p) { p.setString("Haircount", "nine"); }, true},
        {"a count of zero", [](toy::Preferences& p) { p.setInt("Haircount", 0); }, true},
        {"a count past any strand", [](toy::Preferences& p) { p.setInt("Haircount", 400); }, true},
        {"no rotation", [](toy::Preferences& p) { p.deleteKey("Hairrot"); }, true},
        {"a rotation that is an int", [](toy::Preferences& p) { p.setInt("Hairrot", 30); }, true},
        {"a rotation that is not a number", [nan](toy::Preferences& p) { p.setFloat("Hairrot", nan); }, true},
    };
    for (const DamageCase& c : cases) {
        toy::Preferences prefs(h.prefsFile());
        prefs.setInt("Haircount", good.getInt("Haircount"));
        prefs.setFloat("Hairrot", good.getFloat("Hairrot"));
        for (int i = 0; i < 9; ++i)
            for (const char* axis : {"x", "y", "z"})
                prefs.setFloat(key(i, axis), good.getFloat(key(i, axis)));
        c.damage(prefs);
        ASSERT_TRUE(prefs.save());

        toy::LogCapture log;
        nextRun([&](HairController& strand) {
            EXPECT_EQ(strand.SegmentPoses.size(), 12u) << c.what;
            // The scene's own strand hangs straight down, and the direction (0, -1) is an angle of
            // 270 degrees.
            EXPECT_LT(largestGap(strand.SegmentPoses, straight(kHairRoot, {0, -1, 0}, 12)), 1e-5f) << c.what;
            EXPECT_NEAR(strand.targetDir->eulerAngles().z, 270.0f, 1e-3f) << c.what;
        });
        EXPECT_EQ(log.count("the saved strand 'Hair' is damaged", toy::LogLevel::Warning), c.warns ? 1 : 0)
            << c.what;
    }
}

}  // namespace
}  // namespace salon_test

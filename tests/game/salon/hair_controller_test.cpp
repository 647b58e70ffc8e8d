/*
 * Exercises a strand of hair as a chain of points that swings, is cut, grows and takes paint.
 * SegmentPoses is the central list; the line and the collider must hold the same points after each
 * change, and segmentV one velocity per point. Colour keys are a separate list of at most eight,
 * which a cut or growth may respace and which feeds the line's gradient. The strand moves while
 * CanUpdate is set, by a comb, a ruffle or the test itself. Cutting and growing each have a
 * minimum wait, so tests let time pass before calling them.
 */
#include "minigames/salon/hair_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "hair_fixture.h"
#include "toy/physics/physics2d.h"
#include "toy/render/particle_system.h"
#include "toy/storage/preferences.h"

namespace salon_test {
namespace {

const toy::Vec3 kDown{0, -1, 0};
const toy::Vec3 kHairRoot{1, 2.5f, 0};

std::vector<float> keyTimes(const HairController& strand) {
    std::vector<float> times;
    for (const auto& key : strand.gradientColors) times.push_back(key.time);
    return times;
}

// Gives i / slots for the first `count` values, so 1 is not reached while count <= slots:
// fractions(5, 8) is 0, 0.125, 0.25, 0.375, 0.5. The tests compare these floats exactly.
std::vector<float> fractions(int count, int slots) {
    std::vector<float> times;
    for (int i = 0; i < count; ++i) times.push_back(float(i) / float(slots));
    return times;
}

// A distinct colour per key index, so tests can see which old key a new one took.
toy::Color keyColor(int i) { return {float(i) / 10.0f, 0.5f, 1.0f - float(i) / 10.0f}; }

// Writes the strand's own key list and leaves the line's gradient alone. The red channel carries
// the index, so key 3 gets red 0.3.
void colourKeysByIndex(HairController& strand) {
    for (size_t i = 0; i < strand.gradientColors.size(); ++i)
        strand.gradientColors[i].color = keyColor(int(i));
}

// Degrees counted from 0 to 360: a root pointing straight down reads 270, not -90.
float rootAngle(const HairController& strand) { return strand.targetDir->eulerAngles().z; }

::testing::AssertionResult sameColour(const toy::Color& got, const toy::Color& want) {
    // Takes the largest gap over the four channels; evaluating a gradient interpolates, so exact
    // equality would be too strict.
    const float gap = std::max({std::abs(got.r - want.r), std::abs(got.g - want.g), std::abs(got.b - want.b),
                                std::abs(got.a - want.a)});
    if (gap < 1e-5f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << got.toHex() << " is not " << want.toHex();
}

class HairControllerTest : public HairTest {};

TEST_F(HairControllerTest, StartsStraightAlongItsRootAndKeepsItsShapeWhenLeftAlone) {
    HairController& strand = hair();
    const auto rest = straight(kHairRoot, kDown, 12);
    EXPECT_LT(largestGap(strand.SegmentPoses, rest), 1e-5f);
    EXPECT_EQ(strand.line->positions(), strand.SegmentPoses);
    // The collider holds the same points in its own object's space (the strand sits at (1, 0.5)).
    ASSERT_EQ(strand.col->pointCount(), 12);
    // World to local for the last point: x is 1 - 1 = 0, and y loses the strand's own height of
    // 0.5.
    EXPECT_NEAR(strand.col->points()[11].x, 0.0f, 1e-5f);
    EXPECT_NEAR(strand.col->points()[11].y, rest[11].y - 0.5f, 1e-5f);
    // Twelve points but eight keys: the key count stops at eight, spaced at eighths, so the last
    // one sits at 0.875.
    EXPECT_EQ(keyTimes(strand), fractions(8, 8));
    EXPECT_EQ(strand.gradientAlphas.size(), 8u);
    EXPECT_TRUE(sameColour(strand.line->colorGradient().evaluate(0.5f), *toy::Color::fromHex("#553311")));

    // The root now points right. An engaged strand would swing after it; this one is free and must
    // not stir.
    strand.targetDir->setRotation(toy::quatFromZ(0));
    h.stepFor(1.0f);
    EXPECT_LT(largestGap(strand.SegmentPoses, rest), 1e-5f);
    EXPECT_LT(largestGap(strand.line->positions(), rest), 1e-5f);
}

TEST_F(HairControllerTest, ShortStrandsGetOneKeyPerPoint) {
    HairController& strand = makeStrand("Short", 5);
    // Colour and alpha keys are spaced differently on a short strand: five colour keys sit at
    // fifths (0 to 0.8), five alpha keys at eighths (0 to 0.5).
    EXPECT_EQ(keyTimes(strand), fractions(5, 5));
    std::vector<float> alphaTimes;
    for (const auto& key : strand.gradientAlphas) alphaTimes.push_back(key.time);
    EXPECT_EQ(alphaTimes, fractions(5, 8));
}

struct FrameCase {
    float frameStep;
};

class HairRestTest : public HairTest, public ::testing::WithParamInterface<FrameCase> {
protected:
    // GetParam() reads a static value that the test framework sets before it builds the fixture,
    // so it can be used here while the HairTest base is still being constructed.
    HairRestTest() : HairTest({.contentRoot = kContent, .frameStep = GetParam().frameStep}) {}
};

TEST_P(HairRestTest, HangsBackToRestWhenFreedAndStaysBoundedForTenSeconds) {
    HairController& strand = hair();
    for (int i = 0; i < 30; ++i) {
        strand.MoveHair({1, 0});
        h.step();
    }
    // Without a real swing first, the return to rest checked below would prove nothing.
    ASSERT_GT(strand.SegmentPoses.back().x, kHairRoot.x + 1.0f) << "the ruffle swung the strand";

    strand.targetDir->setRotation(toy::quatFromZ(-90));
    // No tool holds the strand here, so the test engages it by hand; otherwise it would stay
    // frozen in its ruffled shape.
    strand.CanUpdate = true;
    // Twelve points make eleven segments of kDistance each; twice that length leaves room for
    // stretching but catches a simulation that blows up.
    const float reach = 2 * 11 * kDistance;
    float farthest = 0;
    for (int frame = 0; frame < int(10.0f / h.frameStep()); ++frame) {
        h.step();
        for (const toy::Vec3& p : strand.SegmentPoses) {
            // Has to come before the maximum: std::max(farthest, NaN) returns farthest, so a
            // broken point would slip past the reach check.
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << "frame " << frame;
            farthest = std::max(farthest, glm::length(p - kHairRoot));
        }
    }
    EXPECT_LT(farthest, reach);
    EXPECT_LT(largestGap(strand.SegmentPoses, straight(kHairRoot, kDown, 12)), 1e-3f);
    for (const toy::Vec3& v : strand.segmentV) EXPECT_LT(glm::length(v), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(FrameSteps, HairRestTest,
                         ::testing::Values(FrameCase{1.0f / 120}, FrameCase{1.0f / 60},
                                           FrameCase{1.0f / 15}));

TEST_F(HairControllerTest, ACombPassSwingsTheStrandAfterTheFingerAndItStaysWhenTheFingerLifts) {
    world().createObject("Comb")->addComponent<TestComb>();
    HairController& strand = hair();
    // A copy, not a reference, so that the static fringe can be compared with its shape before the
    // comb passed.
    const std::vector<toy::Vec3> fringe = hair("Fringe").SegmentPoses;
    const toy::Vec2 from(1, 1.5f), to(3, 1);
    h.touchDown(0, screen(from));
    h.step();
    for (int i = 1; i <= 30; ++i) {
        h.touchMove(0, screen(from + (to - from) * (float(i) / 30)));
        h.step();
    }
    h.stepFor(1.0f);
    EXPECT_TRUE(strand.CanUpdate && strand.IsCutting);
    // From the root (1, 2.5) to the finger (3, 1) this is atan2(-1.5, 2), about -36.9 degrees,
    // which wraps to 323.1 to match rootAngle().
    const float towardsFinger = std::atan2(to.y - kHairRoot.y, to.x - kHairRoot.x) * toy::kRadToDeg;
    EXPECT_NEAR(rootAngle(strand), toy::wrapDegrees(towardsFinger), 1.0f);
    EXPECT_GT(strand.SegmentPoses.back().x, 3.0f);
    EXPECT_EQ(hair("Fringe").SegmentPoses, fringe);

    h.touchUp(0, screen(to));
    h.step(2);
    EXPECT_FALSE(strand.CanUpdate || strand.IsCutting);
    const std::vector<toy::Vec3> combed = strand.SegmentPoses;
    // Turning the root after the finger has lifted shows that the combed shape is really let go
    // and no longer follows it.
    strand.targetDir->setRotation(toy::quatFromZ(-90));
    h.stepFor(1.0f);
    EXPECT_EQ(strand.SegmentPoses, combed);
}

TEST_F(HairControllerTest, ARuffleFollowsOnlyWhileItGoesOnAndCombingTakesOver) {
    HairController& strand = hair();
    for (int i = 0; i < 20; ++i) {
        strand.MoveHair({1, 0});
        h.step();
    }
    // The root has turned from 270 (down) towards 360 (right), the way the ruffle pushes.
    EXPECT_GT(rootAngle(strand), 270.0f);
    EXPECT_GT(strand.SegmentPoses.back().x, kHairRoot.x + 0.5f);
    // One frame without a MoveHair call is enough to end the ruffle and release the strand.
    h.step();
    EXPECT_FALSE(strand.CanUpdate);
    const std::vector<toy::Vec3> ruffled = strand.SegmentPoses;
    h.stepFor(0.5f);
    EXPECT_EQ(strand.SegmentPoses, ruffled);

    // A comb stops the ruffle's routine: the strand stays engaged while the comb holds it.
    strand.MoveHair({1, 0});
    strand.IsCutting = true;
    // Three frames pass without MoveHair, where one was enough to release the strand above;
    // IsCutting is what keeps it engaged now.
    h.step(3);
    EXPECT_TRUE(strand.CanUpdate);
}

struct CutCase {
    int length, cutAt;
    std::vector<float> wantTimes;
};

TEST_F(HairControllerTest, ACutKeepsThePointsBeforeItWithTheirColoursAndBurstsThere) {
    // A cut at index n leaves n points and min(n, 8) keys, spaced by that same number: 5 points
    // give fifths, 2 give halves, 9 give eight keys at eighths. Surviving keys keep their colour
    // by index, even where their time changes.
    const CutCase cases[] = {
        {12, 5, {0, 0.2f, 0.4f, 0.6f, 0.8f}},
        {12, 2, {0, 0.5f}},
        {12, 9, fractions(8, 8)},
        {6, 5, fractions(5, 5)},
    };
    // One wait serves all the cases. Each strand is cut in the moment it is made, so the wait runs
    // neither from a strand's creation nor across strands.
    h.stepFor(0.3f);
    for (const CutCase& c : cases) {
        const std::string name = "Cut" + std::to_string(c.length) + "at" + std::to_string(c.cutAt);
        HairController& strand = makeStrand(name, c.length);
        colourKeysByIndex(strand);
        const std::vector<toy::Vec3> before = strand.SegmentPoses;
        // Read before the cut, which may drop the last key; the burst is tinted with the old tip's
        // colour.
        const toy::Color tip = strand.gradientColors.back().color;
        soundsAsked("");

        // Slightly off the point on purpose of the case: the cut goes to the nearest point, not to
        // an exact match.
        strand.CutHair(toy::Vec2(before[c.cutAt]) + toy::Vec2(0.05f, 0.02f));

        // The point that was hit goes too: a cut at 5 keeps indices 0 to 4.
        const std::vector<toy::Vec3> kept(before.begin(), before.begin() + c.cutAt);
        EXPECT_EQ(strand.SegmentPoses, kept) << name;
        EXPECT_EQ(strand.line->positions(), kept) << name;
        EXPECT_EQ(strand.col->pointCount(), c.cutAt) << name;
        EXPECT_EQ(strand.segmentV, std::vector<toy::Vec3>(size_t(c.cutAt), toy::Vec3(0))) << name;
        EXPECT_EQ(keyTimes(strand), c.wantTimes) << name;
        for (size_t i = 0; i < strand.gradientColors.size(); ++i)
            EXPECT_EQ(strand.gradientColors[i].color, keyColor(int(i))) << name << " key " << i;
        EXPECT_EQ(strand.line->colorGradient().colorKeys.size(), c.wantTimes.size()) << name;
        EXPECT_EQ(soundsAsked("cut"), 1) << name;

        toy::ParticleSystem& burst = *strand.particleHair;
        EXPECT_EQ(burst.transform().position(), before[c.cutAt] + toy::Vec3(0, 0, -5)) << name;
        EXPECT_EQ(burst.main().startColor, tip.withAlpha(0.75f)) << name;
        EXPECT_TRUE(burst.isPlaying()) << name;
        burst.stop();
    }
}

TEST_F(HairControllerTest, CutsAtTheRootOrTooSoonChangeNothingButARootCutStillStartsTheWait) {
    HairController& strand = hair();
    HairController& fringe = hair("Fringe");
    // Looks the point up at the time of the call, so the last step aims at the shortened strand of
    // eight points.
    const auto point = [&](int i) { return toy::Vec2(strand.SegmentPoses[size_t(i)]); };
    struct Step {
        const char* what;
        float waitBefore;
        int cutAt;
        size_t wantCount;
        int wantSounds;
    };
    // The third row shows that a root cut starts the wait: 0.7 s after the start a cut at 6 would
    // work, but it comes just 0.1 s after the root cut. By the fourth row 0.3 s have passed, so
    // there the index, not the wait, refuses the cut.
    const Step steps[] = {
        {"too soon after the start", 0.1f, 6, 12, 0},    {"at the root", 0.5f, 0, 12, 0},
        {"too soon after the root cut", 0.1f, 6, 12, 0}, {"at the first point", 0.2f, 1, 12, 0},
        {"a quarter second after that", 0.3f, 8, 8, 1},  {"a moment later", 0.1f, 3, 8, 0},
    };
    for (const Step& s : steps) {
        h.stepFor(s.waitBefore);
        // The result is dropped; the call restarts the count, so the check below covers this
        // step's cut alone.
        soundsAsked("");
        strand.CutHair(point(s.cutAt));
        EXPECT_EQ(strand.SegmentPoses.size(), s.wantCount) << s.what;
        EXPECT_EQ(soundsAsked("cut"), s.wantSounds) << s.what;
    }
    h.stepFor(0.5f);
    // The 0.5 s before this rules out the wait as the reason: the fringe is static and refuses a
    // cut at any time.
    fringe.CutHair(toy::Vec2(fringe.SegmentPoses[2]));
    EXPECT_EQ(fringe.SegmentPoses.size(), 4u);
    EXPECT_EQ(soundsAsked("cut"), 0);
}

TEST_F(HairControllerTest, GrowingAddsAPointStraightOnAlongTheLastSegmentUpToTwentyFive) {
    HairController& strand = hair();
    for (int i = 0; i < 10; ++i) {
        strand.MoveHair({1, 0});
        h.step();
    }
    // Lets the ruffle end, so the strand stands still and `bent` stays comparable after growing.
    h.step(2);
    const std::vector<toy::Vec3> bent = strand.SegmentPoses;
    const toy::Vec3 lastSegment = glm::normalize(bent[11] - bent[10]);
    // Needed for the position check below to mean something: if the last segment ran along the
    // root's direction, growing along either would give the same point.
    ASSERT_GT(glm::length(lastSegment - strand.targetDir->right()), 0.5f)
        << "the root turned away from the tip";
    soundsAsked("");

    strand.GrowHair();
    strand.GrowHair();  // the same moment: too soon
    ASSERT_EQ(strand.SegmentPoses.size(), 13u);
    EXPECT_LT(glm::length(strand.SegmentPoses[12] - (bent[11] + lastSegment * kDistance)), 1e-5f);
    EXPECT_EQ(std::vector<toy::Vec3>(strand.SegmentPoses.begin(), strand.SegmentPoses.end() - 1), bent);
    EXPECT_EQ(strand.line->positionCount(), 13);
    EXPECT_EQ(strand.col->pointCount(), 13);
    EXPECT_EQ(soundsAsked("strech"), 1);

    struct Limit {
        int length;
        size_t want;
    };
    // 24 grows to 25 and then stops, while 25 does not grow at all; the 0.1 s before each call
    // rules out the wait as the cause.
    for (const Limit& c : {Limit{24, 25}, Limit{25, 25}}) {
        HairController& other = makeStrand("Long" + std::to_string(c.length), c.length, {-3, 4});
        h.stepFor(0.1f);
        other.GrowHair();
        EXPECT_EQ(other.SegmentPoses.size(), c.want) << c.length;
        h.stepFor(0.1f);
        other.GrowHair();
        EXPECT_EQ(other.SegmentPoses.size(), 25u) << c.length;
    }
    hair("Fringe").GrowHair();
    EXPECT_EQ(hair("Fringe").SegmentPoses.size(), 4u);
}

struct GrowKeysCase {
    int length;
    std::vector<float> wantTimes;
    std::vector<int> wantColourOf;  // the old key index each new key's colour comes from
};

TEST_F(HairControllerTest, GrowingToEightOrMoreSpreadsTheKeysAtEighths) {
    // Five points grow to six but keep five keys at fifths. Seven grow to eight, which brings the
    // eighth key, coloured like the old last one (6). At eight points the keys are already
    // complete and stay as they are.
    const GrowKeysCase cases[] = {
        {5, fractions(5, 5), {0, 1, 2, 3, 4}},
        {7, fractions(8, 8), {0, 1, 2, 3, 4, 5, 6, 6}},
        {8, fractions(8, 8), {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    h.stepFor(0.1f);
    for (const GrowKeysCase& c : cases) {
        HairController& strand = makeStrand("Grow" + std::to_string(c.length), c.length);
        colourKeysByIndex(strand);
        strand.GrowHair();
        ASSERT_EQ(strand.SegmentPoses.size(), size_t(c.length + 1));
        EXPECT_EQ(keyTimes(strand), c.wantTimes) << c.length;
        std::vector<int> colourOf;
        // Undoes keyColor(): red 0.3 times 10 gives 3, and rounding absorbs the float error.
        for (const auto& key : strand.gradientColors) colourOf.push_back(int(std::lround(key.color.r * 10)));
        EXPECT_EQ(colourOf, c.wantColourOf) << c.length;
    }
}

TEST_F(HairControllerTest, PaintingRecoloursOnlyTheKeyNearestThePaintedPoint) {
    const toy::Color pink(1, 0.4f, 0.7f);
    HairController& strand = makeStrand("Painted", 5);
    strand.PaintHair(toy::Vec2(strand.SegmentPoses[3]) + toy::Vec2(0.1f, 0), pink);
    // Point 3 of 5 belongs to the key at 3 / 5 = 0.6; the other four must still have the starting
    // colour.
    for (const auto& key : strand.gradientColors)
        EXPECT_EQ(key.color, key.time == 0.6f ? pink : strand.initialHairColor) << key.time;
    EXPECT_TRUE(sameColour(strand.line->colorGradient().evaluate(0.6f), pink));

    // A static strand cannot be cut or grown, but it takes paint.
    HairController& fringe = hair("Fringe");
    fringe.PaintHair(toy::Vec2(fringe.SegmentPoses[1]), pink);
    EXPECT_EQ(fringe.gradientColors[1].color, pink);
    EXPECT_EQ(fringe.gradientColors[0].color, fringe.initialHairColor);
    EXPECT_TRUE(sameColour(fringe.line->colorGradient().evaluate(0.25f), pink));
}

TEST_F(HairControllerTest, ToolsFindTheStrandWhereItIsDrawn) {
    HairController& strand = hair();
    auto& physics = world().system<toy::Physics2D>();
    // Counts hits by tag and by component, the two things a tool can tell a strand by, and ignores
    // colliders of other objects.
    const auto strandsNear = [&](toy::Vec2 at) {
        int found = 0;
        for (const auto& hit : physics.overlapCircleAll(at, 0.1f))
            if (hit.collider->compareTag("NPC") && hit.collider->getComponent<HairController>() == &strand)
                ++found;
        return found;
    };
    const toy::Vec2 tip(strand.SegmentPoses.back());
    EXPECT_EQ(strandsNear(tip), 1);
    EXPECT_EQ(strandsNear(tip + toy::Vec2(1, 0)), 0);
    h.stepFor(0.3f);
    // Indices 0 to 3 remain, so the old tip must no longer be found while point 2 still is; a
    // collider left at its old length would fail the first check.
    strand.CutHair(toy::Vec2(strand.SegmentPoses[4]));
    EXPECT_EQ(strandsNear(tip), 0);
    EXPECT_EQ(strandsNear(toy::Vec2(strand.SegmentPoses[2])), 1);
}

TEST_F(HairControllerTest, AStrandMissingItsLineOrRootSaysSoOnceAndStaysStill) {
    h.stepFor(0.5f);
    const auto strandWith = [&](const std::string& name, bool withLine, bool withRoot) {
        toy::SceneObject* strand = world().createObject(name);
        // Inactive while it is put together, so the controller does not start before its line and
        // root are set or deliberately left out.
        strand->setActive(false);
        if (withLine) strand->addComponent<toy::LineRenderer>();
        auto* controller = strand->addComponent<HairController>();
        if (withRoot) controller->targetDir = &world().findObject("Root")->transform();
        strand->setActive(true);
        return controller;
    };
    HairController* lineless = strandWith("NoLine", false, true);
    HairController* rootless = strandWith("NoRoot", true, false);
    EXPECT_EQ(h.log().count("'NoLine': no LineRenderer", toy::LogLevel::Error), 1);
    EXPECT_EQ(h.log().count("'NoRoot': no root (targetDir)", toy::LogLevel::Error), 1);

    for (HairController* strand : {lineless, rootless}) {
        // With both flags forced on, each call has to stop at the missing part by itself and leave
        // the point list empty.
        strand->CanUpdate = strand->IsCutting = true;
        strand->MoveHair({1, 0});
        strand->CutHair({0, 0});
        strand->GrowHair();
        strand->PaintHair({0, 0}, toy::Color::white());
        EXPECT_TRUE(strand->SegmentPoses.empty());
    }
    h.step(3);
    world().destroy(&lineless->object());
    world().destroy(&rootless->object());
    h.step();
    // The key is the object's name followed by "count". Destroying a strand that was never set up
    // must not store a point count for it.
    EXPECT_FALSE(world().prefs().hasKey("NoLinecount"));
    EXPECT_FALSE(world().prefs().hasKey("NoRootcount"));
}

}  // namespace
}  // namespace salon_test

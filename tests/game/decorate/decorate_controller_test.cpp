/*
 * Plays the painting controller headless, by touches in the "Paint" scene, and checks the lines,
 * sounds, particles and log entries that come of it. Tests choose a tool with SetDrawType and then
 * a colour with SelectColor, in that order, because a colour is remembered for the tool in hand.
 * Strokes go through the fixture's down, move and up, one frame each, and stay under "Strokes" as
 * lines for strokes() to read.
 */
#include <gtest/gtest.h>

#include "audio/audio_manager.h"
#include "input/touch_handler_extended.h"
#include "paint_fixture.h"
#include "toy/audio/audio_source.h"
#include "toy/render/particle_system.h"

namespace decorate_test {
namespace {

const toy::Color kPencil{0.5f, 0.5f, 0.5f, 1}, kWhite{1, 1, 1, 1};
const toy::Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kCyan{0, 1, 1, 1};

void expectColor(const toy::Color& got, const toy::Color& want, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, 1e-3f) << what;
    EXPECT_NEAR(got.g, want.g, 1e-3f) << what;
    EXPECT_NEAR(got.b, want.b, 1e-3f) << what;
    EXPECT_NEAR(got.a, want.a, 1e-3f) << what;
}

TEST_F(PaintTest, EachToolDrawsItsOwnWidthAndColourBehindTheSheet) {
    struct Case {
        int tool, colour;
        float startWidth, endWidth;
        toy::Color look;
    };
    // Index 2 leaves the pencil grey but gives the crayon blue; index 1 gives the spray cyan at
    // 0.7 alpha but leaves the eraser white. The eraser's line is the one that widens, from 0.5 to
    // 0.55.
    const Case cases[] = {{0, 2, 0.05f, 0.05f, kPencil},
                          {1, 2, 0.15f, 0.15f, kBlue},
                          {2, 1, 0.65f, 0.65f, kCyan.withAlpha(0.7f)},
                          {3, 1, 0.5f, 0.55f, kWhite}};
    for (const Case& c : cases) {
        controller().SetDrawType(c.tool);
        controller().SelectColor(c.colour);
        stroke(0, {{-3.5f, -1}, {-3, 0}, {-2.5f, 1}});
        // actualLine still points to the stroke after the lift, so it can be examined here; the
        // assert keeps a missing line from being dereferenced below.
        toy::LineRenderer* line = controller().actualLine.get();
        ASSERT_NE(line, nullptr) << c.tool;
        const std::string what = "tool " + std::to_string(c.tool);
        EXPECT_EQ(line->object().name(), "line") << what;
        EXPECT_EQ(line->object().tag(), "Item") << what;
        EXPECT_FLOAT_EQ(line->startWidth(), c.startWidth) << what;
        EXPECT_FLOAT_EQ(line->endWidth(), c.endWidth) << what;
        expectColor(line->colorGradient().evaluate(0), c.look, what + " at the start");
        expectColor(line->colorGradient().evaluate(1), c.look, what + " at the end");
        EXPECT_EQ(line->sortingLayerName(), "Back") << what;
        EXPECT_EQ(line->sortingOrder(), 19) << what << ": one below the sheet";
        EXPECT_EQ(line->numCornerVertices(), 10) << what;
        EXPECT_EQ(line->numCapVertices(), 10) << what;
    }
    // Counted both in the scene and in the controller's own list, so neither may drop or double a
    // finished stroke.
    EXPECT_EQ(strokes().size(), 4u);
    EXPECT_EQ(controller().Lines.size(), 4u);
}

TEST_F(PaintTest, AStrokeFollowsTheFingerFromItsFirstMoveAndEachLiesDeeperThanTheLast) {
    stroke(0, {{-3.5f, -1}, {-3, 0}, {-2.5f, 1}});
    stroke(0, {{-2.5f, -1}, {-3, 0.5f}});
    auto lines = strokes();
    ASSERT_EQ(lines.size(), 2u);
    const std::vector<toy::Vec3> first = lines[0]->worldPositions();
    // The press at (-3.5, -1) adds nothing; the moves add (-3, 0) and (-2.5, 1), and the lift adds
    // (-2.5, 1) again, which makes three.
    ASSERT_EQ(first.size(), 3u) << "the first move starts the stroke; the lift adds the last point";
    EXPECT_NEAR(first[0].x, -3, 1e-3f);
    EXPECT_NEAR(first[0].y, 0, 1e-3f);
    // The depth sits in the first point: stroke one starts at z -0.01 and stroke two at -0.02,
    // while the next point is back at 0.
    EXPECT_NEAR(first[0].z, -0.01f, 1e-5f);
    EXPECT_NEAR(first[1].x, -2.5f, 1e-3f);
    EXPECT_NEAR(first[1].z, 0, 1e-5f);
    EXPECT_NEAR(lines[1]->worldPositions()[0].z, -0.02f, 1e-5f);
}

TEST_F(PaintTest, ATapLeavesNoMarkButTheDrawSoundStartsAndFadesOut) {
    toy::AudioSource& sound = *h.world().findObject("Controller")->getComponent<toy::AudioSource>();
    down(0, {-3, 0});
    EXPECT_TRUE(sound.isPlaying());
    // The press alone starts the sound, before any move. Half a second is enough to reach 0.2, and
    // 0.6 seconds after the lift it must be stopped, not just silent.
    h.stepFor(0.5f);
    EXPECT_NEAR(sound.volume(), 0.2f, 0.01f);
    up(0, {-3, 0});
    EXPECT_TRUE(strokes().empty());
    h.stepFor(0.6f);
    EXPECT_FALSE(sound.isPlaying());
    EXPECT_NEAR(sound.volume(), 0, 1e-3f);
}

TEST_F(PaintTest, AFingerThatSlidesOntoASurfaceStartsWhereItEnters) {
    // The nail is centred on x = -3 and two units wide, so it ends at x = -2: the points at 0 and
    // -1 miss it, those at -2.5 and -3 hit. With the lift's repeat of (-3, 0.5) that makes three
    // points.
    stroke(0, {{0, 0}, {-1, 0}, {-2.5f, 0}, {-3, 0.5f}});
    auto lines = strokes();
    ASSERT_EQ(lines.size(), 1u);
    const std::vector<toy::Vec3> points = lines[0]->worldPositions();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_NEAR(points[0].x, -2.5f, 1e-3f) << "the first point over the nail";
}

TEST_F(PaintTest, NothingPaintsOffTheSurfacesOrOnAPlainCollider) {
    // The first path starts on the plain box, which has a collider but is no surface, and ends
    // between the nail and the case; the second runs to the right of the case.
    stroke(0, {{0, 3.5f}, {0.5f, 3.5f}, {0, -1}});
    stroke(0, {{7, 0}, {6, 0}});
    EXPECT_TRUE(strokes().empty());
}

TEST_F(PaintTest, TheStickerToolPaintsNothingAndIgnoresColours) {
    controller().SetDrawType(1);
    controller().SelectColor(1);
    controller().SetDrawType(DecorateController::kStickerTool);
    EXPECT_FALSE(controller().canDraw);
    controller().SelectColor(2);
    EXPECT_EQ(controller().actualColorCrayon, 1);
    EXPECT_EQ(controller().actualColor, 1);
    stroke(0, {{-3.5f, -1}, {-3, 0}, {-2.5f, 1}});
    EXPECT_TRUE(strokes().empty());
}

TEST_F(PaintTest, EachToolTakesBackTheColourLastChosenForIt) {
    struct Step {
        int tool, colour;  // colour -1: no choice
        int wantActual;
    };
    // The rows share one controller and must run in this order, as each starts from what the last
    // one left: the pencil's 1 is the spray's index carried over.
    const Step steps[] = {
        {1, 2, 2},  {2, 1, 1},  {1, -1, 2},  // the crayon's blue comes back
        {2, -1, 1},                          // and the spray's cyan
        {0, -1, 1}, {3, -1, 1},              // pencil and eraser keep the index they find
        {0, 0, 0},  {1, -1, 2}, {2, -1, 1},  // a colour chosen with the pencil belongs to no tool
    };
    for (const Step& s : steps) {
        controller().SetDrawType(s.tool);
        if (s.colour >= 0) controller().SelectColor(s.colour);
        EXPECT_EQ(controller().actualColor, s.wantActual) << "tool " << s.tool << " colour " << s.colour;
    }
}

TEST_F(PaintTest, OneStrokeAtATimeAndAnyLiftEndsIt) {
    down(0, {-3, -1});
    move(0, {-3, 0});
    down(1, {3, 1});
    move(1, {3.5f, 1.5f});
    // Finger 0 still owns the stroke, so this is its second point, after the one at (-3, 0);
    // finger 1's move over the case must leave no trace.
    move(0, {-3, 0.5f});
    EXPECT_EQ(strokes().size(), 1u) << "the second finger starts nothing";
    up(1, {3.5f, 1.5f});
    EXPECT_EQ(controller().fingerId, -1);
    ASSERT_EQ(strokes()[0]->positionCount(), 2) << "nor does its lift add a point";
    // Finger 0 was never lifted and gets no new press: with fingerId back at -1, its next move
    // over the nail is enough to start a stroke.
    move(0, {-3, 1});
    move(0, {-2.8f, 1});
    up(0, {-2.8f, 1});
    ASSERT_EQ(strokes().size(), 2u) << "the first finger, still moving, starts a new stroke";
    EXPECT_NEAR(strokes()[1]->worldPositions()[0].y, 1, 1e-3f);
}

TEST_F(PaintTest, TheSprayFadesItsLoopInWithItsCloudAndOutAtTheLift) {
    toy::AudioSource& loop = *h.world().findObject("SprayAudio")->getComponent<toy::AudioSource>();
    toy::ParticleSystem& cloud = *h.world().findObject("SprayCloud")->getComponent<toy::ParticleSystem>();
    controller().SetDrawType(2);
    expectColor(cloud.main().startColor, toy::Color{1, 0, 1, 1}, "the cloud takes the spray colour");
    down(0, {-3, -1});
    move(0, {-3, 0});
    EXPECT_TRUE(loop.isPlaying());
    EXPECT_TRUE(loop.loop());
    EXPECT_TRUE(cloud.isPlaying());
    move(0, {-2.5f, 0.5f});
    EXPECT_NEAR(cloud.transform().position().x, -2.5f, 1e-3f);
    EXPECT_NEAR(cloud.transform().position().z, -3, 1e-3f);
    up(0, {-2.5f, 0.5f});
    EXPECT_FALSE(cloud.isPlaying());
    h.stepFor(0.3f);
    EXPECT_FALSE(loop.isPlaying());
}

TEST_F(PaintTest, TheColourBurstPlaysAtThePressedButtonInTheChosenColour) {
    toy::ParticleSystem& burst = *h.world().findObject("polishBurst")->getComponent<toy::ParticleSystem>();
    controller().SetDrawType(1);
    controller().SelectColor(2);
    controller().SetPolishParticlePos(h.world().findObject("Swatch"));
    EXPECT_FALSE(burst.isPlaying()) << "a moment later";
    h.stepFor(0.05f);
    EXPECT_TRUE(burst.isPlaying());
    EXPECT_NEAR(burst.transform().position().x, 5, 1e-3f);
    expectColor(burst.main().startColor, kBlue, "a crayon colour");
    // The same call must now take its colour from the spray's table, where index 1 is cyan, at
    // full alpha and not the 0.7 of a sprayed line.
    controller().SetDrawType(2);
    controller().SelectColor(1);
    controller().SetPolishParticlePos(h.world().findObject("Swatch"));
    h.stepFor(0.05f);
    expectColor(burst.main().startColor, kCyan, "a spray colour");
}

TEST_F(PaintTest, AColourMissingFromTheTablesIsOneWarningAndNoCrash) {
    controller().SetDrawType(1);
    controller().SelectColor(7);
    stroke(0, {{-3.5f, -1}, {-3, 0}, {-2.5f, 1}});
    EXPECT_TRUE(h.log().contains("no colour 7 in colors"));
    ASSERT_EQ(strokes().size(), 1u) << "it paints in white";
    controller().spawnSticker(5, 0);
    EXPECT_TRUE(h.log().contains("no sticker 5 for dock slot 0"));
}

TEST_F(PaintTest, LeavingTheSceneTakesTheSharedDispatcherAlong) {
    controller().SetDrawType(DecorateController::kStickerTool);
    h.step();
    ASSERT_NE(TouchHandlerExtended::instance->get(), nullptr);
    // A handle and not a pointer, because the object is destroyed in between; resolving it later
    // gives null in place of a dangling address.
    toy::Handle old = TouchHandlerExtended::instance->get()->object().handle();
    ASSERT_TRUE(h.loadScene("Paint"));
    EXPECT_NE(TouchHandlerExtended::instance->get(), nullptr) << "the new scene made a fresh one";
    EXPECT_NE(TouchHandlerExtended::instance->get()->object().handle(), old);
    h.touchDown(0, screenOf({-7.5f, -4}));
    h.step(3);
    EXPECT_EQ(toy::Object::resolve(old), nullptr) << "the old one is gone";
    EXPECT_TRUE(strokes().empty());
}

}  // namespace
}  // namespace decorate_test

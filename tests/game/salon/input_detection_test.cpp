/*
 * Checks the salon's tools, step changes, customer animations and celebration screen in the salon
 * scene. Tests either call the salon's methods directly or send touches through the harness, then
 * step as many frames as the movement needs before they look at the result, so the waits are part
 * of what is checked. The tool tests judge a tool by two poses, raised() and atRest(). Several
 * checks follow a call with no frame between, which requires the call itself to have finished the
 * work.
 */
#include <gtest/gtest.h>

#include "input/touch_handler_extended.h"
#include "salon_scene.h"
#include "toy/render/particle_system.h"
#include "toy/render/sprite_renderer.h"
#include "toy/tween/tween_manager.h"

namespace salon_scene_test {
namespace {

using ToolsTest = SalonTest;

// Seconds that let a tool finish its hop. Shorter waits, such as 0.1 and 0.15 below, leave it in
// the middle of one.
constexpr float kHop = 0.45f;

// A raised tool has a local height of 1.25, a scale of 1.2 and its first child switched off.
bool raised(toy::Transform& tool) {
    return std::abs(tool.localPosition().y - 1.25f) < 1e-4f && std::abs(tool.localScale().x - 1.2f) < 1e-4f &&
           !tool.child(0)->object().activeSelf();
}

// The tool is back at its parent's origin, at normal scale and with its first child on. A tool
// between the two poses satisfies neither function, so a false raised() does not prove that it is
// down.
bool atRest(toy::Transform& tool) {
    return glm::length(tool.localPosition()) < 1e-4f &&
           glm::length(tool.localScale() - toy::Vec3(1)) < 1e-4f && tool.child(0)->object().activeSelf();
}

TEST_F(ToolsTest, ChoosingAToolRaisesItAndLowersTheOneChosenBefore) {
    // The first three stand in the order of the SetType indices 0 to 2, the sprays in the order of
    // the SetColor indices 0 to 5.
    const std::vector<std::string> tools = {"Peine",      "Tijeras",     "Grow",
                                            "SprayPink",  "SprayPurple", "SprayBlue",
                                            "SprayGreen", "SprayYellow", "SprayOrange"};
    // A choice and the state expected after it. The sprays share tool type 3, so SetColor(2) and
    // SetColor(5) differ only in the tool raised and the colour. Type 7 belongs to no listed tool:
    // it is stored, nothing is raised and the tool before it goes down.
    struct Choice {
        bool color;
        int index;
        int typeTool;
        const char* raisedTool;
    };
    const Choice choices[] = {{false, 0, 0, "Peine"}, {false, 1, 1, "Tijeras"},    {true, 2, 3, "SprayBlue"},
                              {false, 2, 2, "Grow"},  {true, 5, 3, "SprayOrange"}, {false, 7, 7, nullptr},
                              {false, 0, 0, "Peine"}};
    // The choices run on one scene, each from the state the last one left, so a row also checks
    // that the previous tool was lowered.
    for (const Choice& c : choices) {
        c.color ? salon().SetColor(c.index) : salon().SetType(c.index);
        h.stepFor(kHop);
        EXPECT_EQ(salon().TypeTool, c.typeTool);
        for (const std::string& tool : tools) {
            const bool isRaised = c.raisedTool && tool == c.raisedTool;
            EXPECT_EQ(raised(transformOf(tool)), isRaised) << tool << " after choice " << c.index;
            if (!isRaised) {
                EXPECT_TRUE(atRest(transformOf(tool))) << tool << " after choice " << c.index;
            }
        }
        if (c.color) {
            EXPECT_EQ(salon().colorPaint, salon().colorsPaint[c.index]);
            EXPECT_EQ(object("SprayCloud").getComponent<toy::ParticleSystem>()->main().startColor,
                      salon().colorsPaint[c.index]);
        }
    }
}

TEST_F(ToolsTest, TheRaisedToolChosenAgainDoesNothingButTheOneGoingDownCanBeChosenAgain) {
    salon().SetType(0);
    h.stepFor(kHop);
    const int buzzes = vibrations();
    salon().SetType(0);
    // An unchanged vibration count, no running tween and the same pose together show that the
    // second call was ignored.
    EXPECT_EQ(vibrations(), buzzes);
    EXPECT_FALSE(world().system<toy::TweenManager>().isTweening(transformOf("Peine")));
    EXPECT_TRUE(raised(transformOf("Peine")));

    // The comb is on its way down while the grow wand hops: the child takes the comb back.
    stepRight();
    salon().SetType(0);
    h.stepFor(kHop);
    salon().SetType(2);
    h.stepFor(0.1f);
    salon().SetType(0);
    h.stepFor(kHop);
    EXPECT_TRUE(raised(transformOf("Peine")));
    EXPECT_TRUE(atRest(transformOf("Grow")));
    EXPECT_EQ(salon().TypeTool, 0);
}

TEST_F(ToolsTest, AToolChosenMidHopSettlesTheHoppingOneAtOnce) {
    stepRight();
    salon().SetType(1);
    h.stepFor(kHop);
    salon().SetType(2);
    h.stepFor(0.15f);
    salon().SetType(0);
    // No frame is stepped after SetType, so the wand has to be put down inside that call and not
    // by a tween over the next frames.
    EXPECT_TRUE(atRest(transformOf("Grow")));
    h.stepFor(kHop);
    EXPECT_TRUE(raised(transformOf("Peine")));
    // The scissors were lowered by the choice before the last one, and the interruption must not
    // leave them halfway.
    EXPECT_TRUE(atRest(transformOf("Tijeras")));
    EXPECT_TRUE(atRest(transformOf("Grow")));
}

TEST_F(ToolsTest, TheChosenToolFollowsTheFingerWhileItWorksAndGoesBackWhenItLifts) {
    struct Case {
        const char* tool;
        bool color;
        int index;
    };
    for (const Case& c : {Case{"Peine", false, 0}, Case{"Tijeras", false, 1}, Case{"SprayPink", true, 0}}) {
        c.color ? salon().SetColor(c.index) : salon().SetType(c.index);
        toy::Transform& tool = transformOf(c.tool);
        // Taken up at once, even in the middle of its hop.
        h.step(2);
        const toy::Vec2 path[] = {{-2.0f, 0.4f}, {-1.0f, 1.2f}, {1.5f, 0.0f}};
        h.touchDown(0, screenAt(path[0]));
        h.step();
        // The first point is the one already touched, so the tool is also checked where the finger
        // came down.
        for (const toy::Vec2& at : path) {
            h.touchMove(0, screenAt(at));
            h.step();
            EXPECT_NEAR(tool.position().x, at.x, 0.02f) << c.tool;
            EXPECT_NEAR(tool.position().y, at.y, 0.02f) << c.tool;
        }
        h.touchUp(0, screenAt(path[2]));
        // The tool needs time to travel back. It ends raised and not at rest because lifting the
        // finger does not undo the choice.
        h.stepFor(0.3f);
        EXPECT_TRUE(raised(tool)) << c.tool << " is back in its raised place";
        // Another finger-down later picks it up again where that finger is.
        h.touchDown(0, screenAt(path[1]));
        h.step(2);
        EXPECT_NEAR(tool.position().x, path[1].x, 0.02f) << c.tool;
        h.touchUp(0, screenAt(path[1]));
        h.stepFor(0.3f);
        EXPECT_TRUE(raised(tool)) << c.tool;
    }
    // With no tool chosen a finger moves nothing.
    steps().ChangeStep(true);
    h.touchDown(0, screenAt({-1.0f, 1.2f}));
    h.step(2);
    EXPECT_TRUE(atRest(transformOf("Peine")));
    h.touchUp(0, screenAt({-1.0f, 1.2f}));
    h.step();
}

TEST_F(ToolsTest, AStepChangePutsTheToolsAwayAndLetsTheCombedStrandsGo) {
    salon().SetType(0);
    h.stepFor(kHop);
    h.touchDown(0, screenAt({-2.0f, 0.4f}));
    h.stepFor(0.2f);
    ASSERT_FALSE(salon().hairs.empty());
    // Plain pointers are kept because the step change empties the salon's own list while the
    // strands stay in the scene.
    std::vector<HairController*> combed;
    for (auto& strand : salon().hairs) combed.push_back(strand.get());
    salon().SetColor(1);  // the spray starts hopping while the comb goes down
    h.step(2);
    EXPECT_TRUE(object("SprayCloud").getComponent<toy::ParticleSystem>()->isPlaying());

    steps().ChangeStep(true);
    // The finger is still down and no frame has passed, so ChangeStep itself must have let go of
    // the tools, strands and spray.
    EXPECT_EQ(salon().TypeTool, InputDetection::NoTool);
    EXPECT_TRUE(salon().hairs.empty());
    for (HairController* strand : combed)
        EXPECT_FALSE(strand->CanUpdate || strand->IsCutting) << strand->name();
    EXPECT_TRUE(atRest(transformOf("Peine")));
    EXPECT_TRUE(atRest(transformOf("SprayPurple")));
    // Neither the spray in mid-hop nor the comb on its way down may stay referenced.
    EXPECT_FALSE(salon().Tool || salon().PrevTool);
    EXPECT_FALSE(object("SprayCloud").getComponent<toy::ParticleSystem>()->isPlaying());
    EXPECT_TRUE(salon().currentAnimation == "idle" || salon().currentAnimation == "idle2");
    h.touchUp(0, screenAt({-2.0f, 0.4f}));
    h.step();
}

TEST_F(ToolsTest, AStepChangeStopsTheGrowSparkleTheLiftedFingerCanNoLongerStop) {
    stepRight();
    salon().SetType(2);
    h.touchDown(0, screenAt({6.0f, 2.0f}));
    h.step(3);
    auto* sparkle = object("GrowSparkle").getComponent<toy::ParticleSystem>();
    EXPECT_TRUE(sparkle->isPlaying());
    steps().ChangeStep(true);
    // The step change has already cleared the chosen tool, so this lift no longer reaches the
    // wand.
    h.touchUp(0, screenAt({6.0f, 2.0f}));
    h.step();
    EXPECT_FALSE(sparkle->isPlaying());
}

TEST_F(ToolsTest, ThePhotoButtonAppearsFromTheFifthStepAndStaysWhenGoingBack) {
    EXPECT_FALSE(object("BtnPhoto").activeSelf());
    // Steps count from 0: three to the right reach index 3, the fourth step, and one more reaches
    // the fifth.
    stepRight(3);
    EXPECT_FALSE(object("BtnPhoto").activeSelf());
    stepRight();
    EXPECT_TRUE(object("BtnPhoto").activeSelf());
    stepLeft();
    stepLeft();
    EXPECT_TRUE(object("BtnPhoto").activeSelf());
}

TEST_F(ToolsTest, TheCustomerChangesAnimationAtMostEvery5sUnlessForced) {
    struct Change {
        float after;
        const char* anim;
        bool force;
        const char* want;
    };
    // The wait runs from the last change that took effect. Counted from action2, action3 is
    // refused at 1 s and idle is forced at 1.1 s, which restarts the wait. Action3 is then refused
    // 4.95 s after idle and accepted at 5.05 s, so a refused request does not restart it.
    const Change changes[] = {{0.0f, "action2", false, nullptr},  // 5 s have not passed since the start
                              {5.0f, "action2", false, "action2"}, {1.0f, "action3", false, "action2"},
                              {0.1f, "idle", true, "idle"},        {4.95f, "action3", false, "idle"},
                              {0.1f, "action3", false, "action3"}};
    std::string start = salon().currentAnimation;
    ASSERT_TRUE(start == "idle" || start == "idle2");
    std::string want = start;
    for (const Change& c : changes) {
        h.stepFor(c.after);
        salon().SetAnimation(c.anim, c.force);
        // The starting animation is one of two, so the first row cannot name it and leaves the
        // expected value unchanged with a null.
        if (c.want) want = c.want;
        EXPECT_EQ(salon().currentAnimation, want) << c.anim << " at " << world().time();
        EXPECT_EQ(customerAnimation(), want);
    }
}

TEST_F(ToolsTest, ThePhotoFadesToTheCelebrationAndTheButtonThereFadesBack) {
    auto alpha = [this] { return object("Fade").getComponent<toy::SpriteRenderer>()->color().a; };
    auto touches = [] { return TouchHandlerExtended::instance.get()->active; };
    auto* confetti = object("Confetti").getComponent<toy::ParticleSystem>();
    // Returning with no celebration running must leave the touches on and the salon visible.
    salon().ReturnGame();
    EXPECT_TRUE(touches());
    EXPECT_TRUE(object("Steps").activeSelf());

    stepRight(4);
    // The celebration starts some frames after the press, so the loop waits for it; the time limit
    // ends the loop if it never comes.
    tap("BtnPhoto");
    while (!salon().isCelebration && world().time() < 10) h.step();
    EXPECT_FALSE(object("BtnPhoto").activeSelf());
    EXPECT_FALSE(touches());
    // Counted from the start of the celebration, the cover is opaque at 0.6 s, the screens have
    // changed places at 1.05 s, confetti and touches are on at 1.35 s and the cover is clear at
    // 1.85 s.
    h.stepFor(0.6f);
    salon().Celebration();  // a second press starts nothing new
    EXPECT_NEAR(alpha(), 1, 1e-3f);
    h.stepFor(0.45f);
    for (const char* part : {"WallDecor", "Chair", "Tray", "Steps", "Navigation", "BtnPhoto"})
        EXPECT_FALSE(object(part).activeSelf()) << part;
    EXPECT_TRUE(object("CelebrationScreen").activeSelf());
    EXPECT_EQ(customerAnimation(), "celebrate");
    EXPECT_FALSE(confetti->isPlaying());
    h.stepFor(0.3f);
    EXPECT_TRUE(confetti->isPlaying());
    EXPECT_TRUE(touches());
    h.stepFor(0.5f);
    EXPECT_NEAR(alpha(), 0, 1e-3f);

    // Touches going off mark the start of the way back, and the waits below count from there.
    tap("BtnReturn");
    while (touches() && world().time() < 20) h.step();
    EXPECT_FALSE(confetti->isPlaying());
    h.stepFor(1.05f);
    EXPECT_FALSE(salon().isCelebration);
    EXPECT_TRUE(touches());
    EXPECT_FALSE(object("CelebrationScreen").activeSelf());
    for (const char* part : {"WallDecor", "Chair", "Tray", "Steps", "Navigation", "BtnPhoto"})
        EXPECT_TRUE(object(part).activeSelf()) << part;
    // Stopping was checked above; here the particles already in the air must be gone too.
    EXPECT_EQ(confetti->particleCount(), 0);
    EXPECT_TRUE(customerAnimation() == "idle" || customerAnimation() == "idle2");
    h.stepFor(0.5f);
    EXPECT_NEAR(alpha(), 0, 1e-3f);

    // Back in the salon the arrows still answer.
    stepLeft();
    // Four steps to the right led to index 4, so one back gives 3.
    EXPECT_EQ(steps().currentStep, 3);
}

}  // namespace
}  // namespace salon_scene_test

/*
 * Drives pairs of overlapping colliders through physics steps and compares the lines their
 * ContactLog components record with the exact enter, stay, exit and hit sequence expected. A table
 * of sweeps covers combinations of body type, trigger flag and way of moving. The OverlapTest
 * cases start from two areas already in contact and then disable, deactivate, destroy or change
 * one of them, in some cases from inside a contact callback. Since take() hands over the lines
 * gathered so far, each expectation covers just the steps since the previous take().
 */
#include <algorithm>
#include <functional>
#include <optional>

#include "physics_fixture.h"
#include "toy/scene/type_registry.h"

namespace toy::test {
namespace {

using Body = std::optional<RigidbodyType2D>;
enum class Move { ByMovePosition, ByVelocity, ByTransform };

// A tool sweeps along x over an area, 0.2 units per step; it overlaps the area
// in exactly five consecutive steps, whoever detects it (Box2D or our own pass).
struct Sweep {
    const char* name;
    // No value means a collider without a Rigidbody2D. ByMovePosition and ByVelocity act on the
    // tool's body without a null check, so a row using either must give one here.
    Body toolBody;
    bool toolTrigger;
    Move move;
    Body areaBody;
    bool areaTrigger;
    // Needs an areaBody in the same row, because the test calls sleep() on it unchecked.
    bool areaAsleep = false;
};

class TriggerTest : public PhysicsTest {};

TEST_F(TriggerTest, EveryPairKindEntersStaysEachStepAndExits) {
    const Sweep sweeps[] = {
        {"dragged kinematic tool over a trigger without a body", RigidbodyType2D::Kinematic, true,
         Move::ByMovePosition, std::nullopt, true},
        {"tool without a body moved by its transform", std::nullopt, true, Move::ByTransform, std::nullopt,
         true},
        {"kinematic trigger ball over a static solid area", RigidbodyType2D::Kinematic, true,
         Move::ByVelocity, RigidbodyType2D::Static, false},
        {"kinematic solid ball over a static trigger", RigidbodyType2D::Kinematic, false, Move::ByVelocity,
         RigidbodyType2D::Static, true},
        {"trigger against trigger, both kinematic", RigidbodyType2D::Kinematic, true, Move::ByMovePosition,
         RigidbodyType2D::Kinematic, true},
        {"dynamic trigger ball into a kinematic trigger bubble", RigidbodyType2D::Dynamic, true,
         Move::ByVelocity, RigidbodyType2D::Kinematic, true},
        {"dynamic solid ball over a trigger without a body", RigidbodyType2D::Dynamic, false,
         Move::ByVelocity, std::nullopt, true},
        {"trigger area moved over a sleeping dynamic body", std::nullopt, true, Move::ByTransform,
         RigidbodyType2D::Dynamic, false, true},
    };
    for (const Sweep& s : sweeps) {
        SCOPED_TRACE(s.name);
        // The radius of 0.3 and the tool's half width of 0.25 touch below a distance of 0.55. With
        // the tool at 0.2 * k, step 7 leaves 0.6 (apart), steps 8 to 12 leave at most 0.4
        // (overlapping) and step 13 leaves 0.6 again. Both limits are 0.05 or more away from the
        // edge, so rounding cannot change the count; keep that margin when changing sizes.
        CircleCollider2D* area = circle("area", {2, 0}, 0.3f, s.areaTrigger);
        BoxCollider2D* tool = box("tool", {0, 0}, {0.5f, 0.5f}, s.toolTrigger);
        Rigidbody2D* areaBody = s.areaBody ? body(area, *s.areaBody) : nullptr;
        Rigidbody2D* toolBody = s.toolBody ? body(tool, *s.toolBody) : nullptr;
        // Dynamic bodies would otherwise fall off the x axis and miss each other.
        if (areaBody) areaBody->setGravityScale(0);
        if (toolBody) toolBody->setGravityScale(0);
        ContactLog* areaLog = log(area);
        ContactLog* toolLog = log(tool);
        // One step while the two are still 2 units apart, so the sweep starts from a settled world
        // and the sleeping body is put to sleep after it has been simulated.
        step();
        if (s.areaAsleep) areaBody->sleep();

        // Gives the same 0.2 units per step as the other moves: with 50 steps a second that is 0.2
        // / 0.02 = 10 units a second.
        const float speed = 0.2f / World::fixedDeltaTime();
        if (s.move == Move::ByVelocity) toolBody->setVelocity({speed, 0});
        for (int k = 1; k <= 20; ++k) {
            if (s.move == Move::ByMovePosition) toolBody->movePosition({0.2f * k, 0});
            if (s.move == Move::ByTransform) tool->transform().setPosition({0.2f * k, 0, 0});
            step();
        }
        // Five overlapping steps make one enter and four stays; the exit comes in the first step
        // apart.
        const Lines want{"enter:tool", "stay:tool", "stay:tool", "stay:tool", "stay:tool", "exit:tool"};
        EXPECT_EQ(areaLog->take(), want);
        EXPECT_EQ(toolLog->take(),
                  (Lines{"enter:area", "stay:area", "stay:area", "stay:area", "stay:area", "exit:area"}));
        // Twenty steps of 0.2 end at 4.0, which shows that neither the contact nor a solid area
        // slowed the tool.
        EXPECT_NEAR(tool->transform().position().x, 4.0f, 1e-3f);
        if (s.areaAsleep) {
            EXPECT_FALSE(areaBody->isAwake()) << "a trigger does not wake what it passes";
        }
        world().destroy(&area->object());
        world().destroy(&tool->object());
        // A whole frame, because destruction waits for the frame's end. Without it the old pair
        // would still be there, under the same names, when the next sweep begins.
        h.step();
    }
}

// Two overlapping trigger areas without bodies, each listening.
class OverlapTest : public PhysicsTest {
protected:
    void SetUp() override {
        a = circle("a", {0, 0}, 1, true);
        b = box("b", {0.5f, 0}, {1, 1}, true);
        aLog = log(a);
        bLog = log(b);
        step();
        // Besides checking the enter, this empties both logs, so the tests below see only what
        // they cause themselves.
        ASSERT_EQ(aLog->take(), Lines{"enter:b"});
        ASSERT_EQ(bLog->take(), Lines{"enter:a"});
    }
    CircleCollider2D* a = nullptr;
    BoxCollider2D* b = nullptr;
    ContactLog* aLog = nullptr;
    ContactLog* bLog = nullptr;
};

TEST_F(OverlapTest, StaysOncePerPhysicsStepNotPerFrame) {
    h.stepFor(1.0f);  // 60 frames, 50 physics steps
    // The parentheses matter: they build 50 copies of the line.
    EXPECT_EQ(aLog->take(), Lines(50, "stay:b"));
    EXPECT_EQ(bLog->take(), Lines(50, "stay:a"));
}

TEST_F(OverlapTest, LeavingTheSimulationEndsContactsWithAnExit) {
    struct Case {
        const char* name;
        // back must undo leave completely, as the next case reuses the same a and b.
        std::function<void()> leave, back;
        Lines bHears;  // its behaviours stay live when only the collider goes
    };
    const Case cases[] = {
        {"collider disabled", [&] { b->setEnabled(false); }, [&] { b->setEnabled(true); }, {"exit:a"}},
        {"object deactivated",
         [&] { b->object().setActive(false); },
         [&] { b->object().setActive(true); },
         {}},
        {"parent deactivated",
         [&] {
             // This case stays last because b keeps the new parent afterwards; back finds that
             // parent through b's transform.
             SceneObject* parent = world().createObject("parent");
             b->transform().setParent(&parent->transform());
             parent->setActive(false);
         },
         [&] { b->transform().parent()->object().setActive(true); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.leave();
        step();
        EXPECT_EQ(aLog->take(), Lines{"exit:b"});
        EXPECT_EQ(bLog->take(), c.bHears);
        // A second step while b is away shows that the exit is not repeated.
        step();
        EXPECT_TRUE(aLog->take().empty());
        c.back();
        step();
        EXPECT_EQ(aLog->take(), Lines{"enter:b"});
        EXPECT_EQ(bLog->take(), Lines{"enter:a"});
    }
}

TEST_F(OverlapTest, DestroyingAnObjectMidContactSendsTheExitAndNothingAfter) {
    world().destroy(&b->object());
    h.step();  // the destroy happens at the frame's end
    Lines heard = aLog->take();
    // Whether a stay comes before the exit depends on whether this frame ran a physics step, so
    // only the last line and the number of exits are fixed. The assertion also protects back()
    // from an empty list.
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), "exit:b");
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "exit:b"), 1);
    step(3);
    EXPECT_TRUE(aLog->take().empty());
}

// Destroys the other side, then disables itself, while hearing the contact.
class Wrecker : public Behaviour {
    TOY_TYPE(Wrecker)
public:
    // Removes both sides of the contact while it is still being delivered: the other object at the
    // frame's end, its own collider at once.
    void onTriggerStay(Collider2D& other) override {
        world().destroy(&other.object());
        if (auto* self = getComponent<Collider2D>()) self->setEnabled(false);
    }
};

TEST_F(OverlapTest, ChangesMadeWhileHearingAContactAreSafe) {
    a->object().addComponent<Wrecker>();
    // Added after the Wrecker so that one log sits on either side of it; both must hear the same
    // lines, although a's collider is switched off in between.
    ContactLog* afterWrecker = a->object().addComponent<ContactLog>();
    step();
    // The step's contact reaches every behaviour; b's destruction at the frame's end ends it.
    EXPECT_EQ(aLog->take(), (Lines{"stay:b", "exit:b"}));
    EXPECT_EQ(afterWrecker->take(), (Lines{"stay:b", "exit:b"}));
    step(2);
    EXPECT_TRUE(aLog->take().empty());
    EXPECT_EQ(world().findObject("b"), nullptr);
    EXPECT_TRUE(physics().overlapCircleAll({0, 0}, 2).empty());
}

// Switches off the collider it hears, the way a ball is spent on its first bubble.
class FirstOnly : public Behaviour {
    TOY_TYPE(FirstOnly)
public:
    void onTriggerEnter(Collider2D& other) override { other.setEnabled(false); }
};

TEST_F(OverlapTest, AColliderSwitchedOffDuringDispatchMeetsNoMoreAreasThatStep) {
    // The ball enters two areas in the same step; the first area to hear it spends it.
    // The areas stay apart: each would spend the other too, in whichever order ids sort.
    SceneObject* ball = world().createObject("ball");
    ball->transform().setPosition({10, 0, 0});
    auto* ballCollider = ball->addComponent<CircleCollider2D>();
    ballCollider->setTrigger(true);
    body(ballCollider, RigidbodyType2D::Kinematic);
    std::vector<ContactLog*> areaLogs;
    // The boxes span 9.65 to 9.95 and 10.05 to 10.35, which leaves a gap of 0.1 between them while
    // the ball at 10 reaches into both.
    for (float x : {9.8f, 10.2f}) {
        auto* area = box("area", {x, 0}, {0.3f, 0.3f}, true);
        area->object().addComponent<FirstOnly>();
        areaLogs.push_back(area->object().addComponent<ContactLog>());
    }
    step();
    int enters = 0;
    // Only enters are counted, since switching the ball off may add an exit. The log beside the
    // FirstOnly that fired still hears its enter, hence one and not zero.
    for (ContactLog* log : areaLogs)
        for (const auto& line : log->take()) enters += line == "enter:ball";
    EXPECT_EQ(enters, 1) << "a spent ball meets no second area in the step it was spent";
}

TEST_F(OverlapTest, ChangingTriggerIntoSolidRestartsTheContactAsACollision) {
    // Solid contact needs a dynamic body on one side; without gravity a stays where it overlaps b.
    Rigidbody2D* rb = body(a, RigidbodyType2D::Dynamic);
    rb->setGravityScale(0);
    a->setTrigger(false);
    b->setTrigger(false);
    step(2);
    EXPECT_EQ(aLog->take(), (Lines{"exit:b", "hit:b"}));
    EXPECT_EQ(bLog->take(), (Lines{"exit:a", "hit:a"}));
}

}  // namespace
TOY_REGISTER(FirstOnly);
}  // namespace toy::test

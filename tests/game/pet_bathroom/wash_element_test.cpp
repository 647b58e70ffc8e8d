/*
 * Follows single wash elements from growing in, through being rubbed, to fading out and coming
 * back. A tool area that overlaps an element of its kind rubs it each physics step: the element
 * shrinks while its timeLeft runs down, then vanishes, goes home and reports its type through
 * disableCallback. While they stand, elements are listed by kind in static lists that all of them
 * share, so the tests count there. The fixture builds each element inactive and activates it only
 * when it is fully set up.
 */
#include "minigames/pet_bathroom/wash_element.h"

#include <gtest/gtest.h>

#include "toy/physics/circle_collider2d.h"
#include "toy/physics/physics2d.h"
#include "toy/testing/harness.h"

namespace pet_bathroom_test {
namespace {

using WashType = WashElement::WashType;

// Wash elements made in code on an empty stage (no sounds), each under a parent it returns to, and
// tool areas (triggers tagged like the tools') to rub them with.
class WashElementTest : public ::testing::Test {
protected:
    WashElement& element(WashType type, toy::Vec2 at) {
        toy::SceneObject* o = h.world().createObject("Element");
        // Activation puts the element on the list of its type, so the type, home parent and
        // callback have to be set while it is still inactive.
        o->setActive(false);
        o->transform().setParent(&home->transform(), false);
        o->transform().setPosition({at.x, at.y, -1});
        o->addComponent<toy::CircleCollider2D>()->setTrigger(true);
        auto* e = o->addComponent<WashElement>();
        e->washType = type;
        e->startParent = &home->transform();
        e->disableCallback = [this](WashType t) { told.push_back(t); };
        o->setActive(true);
        return *e;
    }
    toy::SceneObject& toolArea(const std::string& tag, toy::Vec2 at) {
        toy::SceneObject* o = h.world().createObject("Tool " + tag);
        o->setTag(tag);
        o->setLayer(toy::Physics2D::kIgnoreRaycastLayer);
        o->transform().setPosition({at.x, at.y, 0});
        auto* area = o->addComponent<toy::CircleCollider2D>();
        area->setTrigger(true);
        area->setRadius(1);
        return *o;
    }

    // Before the harness: elements still tell it when the run ends.
    std::vector<WashType> told;
    // Frames as long as physics steps, so a rub called from the test steps 0.02 s too.
    toy::testing::Harness h{{.frameStep = 0.02f}};
    // Declared after h because its initialiser uses h's world, and members are built in the order
    // they are declared.
    toy::SceneObject* home = h.world().createObject("Home");
};

TEST_F(WashElementTest, EachToolRubsAwayOnlyItsOwnKind) {
    const struct {
        const char* tag;
        WashType removes;
    } tools[] = {{"Respawn", WashType::Mud}, {"Finish", WashType::Soap}, {"Player", WashType::Water}};
    const WashType kinds[] = {WashType::Mud, WashType::Soap, WashType::Water};
    float x = 0;
    for (const auto& tool : tools) {
        std::vector<WashElement*> elements;
        // All three kinds stand on the same point under the tool, so only the tag can decide which
        // one goes.
        for (WashType kind : kinds) elements.push_back(&element(kind, {x, 0}));
        h.stepFor(0.3f);  // grown in
        toy::SceneObject& area = toolArea(tool.tag, {x, 0});
        // Long enough for the longest timeLeft checked below, 0.75 s, and the fade of up to half a
        // second after it.
        h.stepFor(1.5f);
        for (WashElement* e : elements) {
            const bool removed = e->washType == tool.removes;
            EXPECT_EQ(e->object().activeSelf(), !removed) << tool.tag << " on kind " << int(e->washType);
            EXPECT_EQ(e->isActive, !removed) << tool.tag << " on kind " << int(e->washType);
        }
        h.world().destroy(&area);
        // The areas have a radius of 1, so the next group is well out of reach of the survivors
        // here.
        x += 5;
    }
    // One report per tool, in the order the tools were used; the survivors have told nothing.
    EXPECT_EQ(told, (std::vector<WashType>{WashType::Mud, WashType::Soap, WashType::Water}));
    // Three of each kind were made and one of each rubbed away.
    EXPECT_EQ(WashElement::mudsActive->size(), 2u);
    EXPECT_EQ(WashElement::soapActive->size(), 2u);
    EXPECT_EQ(WashElement::waterActive->size(), 2u);
}

TEST_F(WashElementTest, EachRubShrinksByTheStepOverTheTimeLeftAndNoneLeftVanishesAtOnce) {
    // The share of the way is the step over the time left: 0.02 / 0.08 = 0.25, so the scale goes
    // from 1 to 1 - 0.25 * 0.75 = 0.8125. With 0.02 left the share is 1 and the scale lands on
    // 0.25. A negative time skips the shrinking altogether.
    const struct {
        float timeLeft;
        float scaleAfter;  // from 1 towards 0.25, over one step of 0.02 s
        bool vanishes;
    } cases[] = {
        {0.08f, 0.8125f, false},  // a quarter of the way
        {0.02f, 0.25f, true},     // all the way, and the time is used up
        {-0.1f, 1.0f, true},      // came out below zero: gone at the first touch, unshrunk
    };
    h.step();
    for (const auto& c : cases) {
        WashElement& e = element(WashType::Mud, {0, 0});
        h.stepFor(0.3f);
        // Overrides the size it grew to, its end size and its own timeLeft, so that the expected
        // numbers are exact.
        e.transform().setLocalScale(toy::Vec3(1));
        e.endScale = toy::Vec3(0.25f);
        e.timeLeft = c.timeLeft;
        ASSERT_TRUE(e.isActive);
        // One direct call stands for one physics step of contact with a tool.
        e.TryingDestroying();
        EXPECT_NEAR(e.transform().localScale().x, c.scaleAfter, 1e-4f) << c.timeLeft;
        EXPECT_EQ(e.isActive, !c.vanishes) << c.timeLeft;
        EXPECT_EQ(e.object().layer(), toy::Physics2D::kIgnoreRaycastLayer)
            << "rubbed ones no longer block casts";
        h.world().destroy(&e.object());
        h.step();
    }
}

TEST_F(WashElementTest, AVanishedElementFadesHomeLeavesItsListAndComesBackWhole) {
    toy::SceneObject* pet = h.world().createObject("Pet");
    WashElement& soap = element(WashType::Soap, {0, 0});
    // Moved away from home with its world position kept, so the return to its start parent can be
    // seen later.
    soap.transform().setParent(&pet->transform(), true);
    auto* picture = soap.object().addComponent<toy::SpriteRenderer>();
    picture->setColor(toy::Color::fromHex("#B3E5FC").value());
    h.stepFor(0.6f);
    // The full size is four times endScale, so rubbing takes an element down to a quarter before
    // it vanishes.
    EXPECT_NEAR(soap.transform().localScale().x, soap.endScale.x * 4, 1e-4f) << "grown in to its size";
    ASSERT_EQ(WashElement::soapActive->size(), 1u);

    // With no time left a single rub is enough. isActive drops in that call, ahead of the fade,
    // while the object, its parent and the list are checked once the fade is over.
    soap.timeLeft = 0;
    soap.TryingDestroying();
    EXPECT_FALSE(soap.isActive);
    h.stepFor(0.2f);
    EXPECT_LT(picture->color().a, 1.0f) << "fading";
    EXPECT_LT(soap.transform().position().y, 0.0f) << "a bubble drifts down as it goes";
    h.stepFor(0.3f);
    EXPECT_FALSE(soap.object().activeSelf());
    EXPECT_EQ(soap.transform().parent(), &home->transform());
    // Scale zero is the state from which the next appearance grows in.
    EXPECT_EQ(soap.transform().localScale(), toy::Vec3(0));
    EXPECT_TRUE(WashElement::soapActive->empty());
    EXPECT_EQ(told, std::vector<WashType>{WashType::Soap});

    // Activating the same object again must undo what rubbing and fading did: the layer that casts
    // ignore, the lost alpha and the used-up time.
    soap.object().setActive(true);
    EXPECT_TRUE(soap.isActive);
    EXPECT_EQ(soap.object().layer(), 0);
    EXPECT_EQ(picture->color(), toy::Color::fromHex("#B3E5FC").value());
    EXPECT_EQ(WashElement::soapActive->size(), 1u);
    // The range starts below zero, so some elements go at the first touch, like the last case of
    // the test above.
    EXPECT_GE(soap.timeLeft, -0.25f);
    EXPECT_LE(soap.timeLeft, 0.75f);
}

}  // namespace
}  // namespace pet_bathroom_test

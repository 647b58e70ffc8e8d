/*
 * Gives the hair tests their strands, a comb driven by the pointer, and measures for shapes and
 * log lines. The comb only sets flags on the strands it touches and remembers them, so that
 * lifting the pointer can clear the same flags. Strands built in code are switched on last, once
 * their components and fields are in place.
 */
#include "hair_fixture.h"

#include <algorithm>

#include "toy/physics/physics2d.h"
#include "toy/render/camera.h"
#include "toy/scene/type_registry.h"

namespace salon_test {

void TestComb::onUpdate() {
    toy::Vec2 pointer;
    bool down = false;
    world().input().primaryPointer(pointer, down);
    if (!down) {
        // Strands stay engaged after the comb has moved past them and are let go together here. An
        // empty reference is skipped.
        for (auto& strand : hairs)
            if (strand) strand->CanUpdate = strand->IsCutting = false;
        hairs.clear();
        return;
    }
    const toy::Vec2 at(*world().screenToWorld(pointer));
    for (const toy::RaycastHit2D& hit : world().system<toy::Physics2D>().overlapCircleAll(at, radius)) {
        HairController* strand = hit.collider->getComponent<HairController>();
        if (!hit.collider->compareTag("NPC") || !strand) continue;
        strand->CanUpdate = strand->IsCutting = true;
        // The comb overlaps the same strand for many frames, so it is listed once.
        if (std::find(hairs.begin(), hairs.end(), strand) == hairs.end()) hairs.push_back(strand);
    }
}

TOY_REGISTER(TestComb);

HairTest::HairTest(toy::testing::HarnessOptions options) : h(std::move(options)) {
    EXPECT_TRUE(h.loadScene("Strands"));
}

HairController& HairTest::hair(const std::string& name) {
    toy::SceneObject* strand = world().findObject(name);
    EXPECT_TRUE(strand && strand->getComponent<HairController>()) << name;
    return *strand->getComponent<HairController>();
}

HairController& HairTest::makeStrand(const std::string& name, int length, toy::Vec2 root) {
    toy::SceneObject* strand = world().createObject(name);
    // Kept inactive until the length, root and the rest are set, so the strand does not go live
    // half configured.
    strand->setActive(false);
    strand->setTag("NPC");
    strand->addComponent<toy::LineRenderer>();
    strand->addComponent<toy::EdgeCollider2D>();
    auto* hairController = strand->addComponent<HairController>();
    toy::SceneObject* rootObject = world().createObject(name + "Root", &strand->transform());
    rootObject->transform().setPosition({root, 0});
    // A turn of -90 degrees about z points the root's x axis straight down, the way the strand
    // hangs. Read back as an Euler angle it can show as 270.
    rootObject->transform().setRotation(toy::quatFromZ(-90));
    hairController->length = length;
    hairController->distance = kDistance;
    hairController->initialHairColor = toy::Color(0.2f, 0.1f, 0.05f);
    hairController->particleHair = world().findObject("Burst")->getComponent<toy::ParticleSystem>();
    hairController->targetDir = &rootObject->transform();
    strand->setActive(true);
    return *hairController;
}

toy::Vec2 HairTest::screen(toy::Vec2 worldPoint) const {
    return toy::Vec2(toy::Camera::main()->worldToScreenPoint({worldPoint, 0}));
}

int HairTest::soundsAsked(const std::string& prefix) {
    const auto& lines = h.log().lines();
    // The tag follows the message with no space between, and the match must begin at the first
    // character of the line.
    const std::string needle = "Error clip no encontrado" + prefix;
    int asked = 0;
    for (size_t i = logSeen_; i < lines.size(); ++i)
        if (lines[i].text.rfind(needle, 0) == 0) ++asked;
    // The mark moves past all lines, not just the matching ones, so a call for one prefix also
    // uses up the sounds of the others.
    logSeen_ = lines.size();
    return asked;
}

std::vector<toy::Vec3> straight(toy::Vec3 root, toy::Vec3 direction, int count, float distance) {
    std::vector<toy::Vec3> points;
    // Point 0 is the root itself: 12 points down from y = 2.5 at 0.25 apart end at y = -0.25.
    for (int i = 0; i < count; ++i) points.push_back(root + direction * (float(i) * distance));
    return points;
}

float largestGap(const std::vector<toy::Vec3>& a, const std::vector<toy::Vec3>& b) {
    // Shapes with different point counts are never close: the huge gap fails any tolerance check.
    if (a.size() != b.size()) return 1e9f;
    float gap = 0;
    for (size_t i = 0; i < a.size(); ++i) gap = std::max(gap, glm::length(a[i] - b[i]));
    return gap;
}

}  // namespace salon_test

#include "physics/trigger_overlaps.h"

#include "physics/contact_pairs.h"
#include "physics/fixture_builder.h"
#include "physics/physics_scene.h"

namespace toy {
namespace {

// Every shape we build has a single child, so child index 0 is the whole shape.
class TriggerCandidates final : public b2QueryCallback {
public:
    TriggerCandidates(const b2Fixture& trigger, ContactPairs& pairs) : trigger_(trigger), pairs_(pairs) {}

    bool ReportFixture(b2Fixture* other) override {
        const b2Body& a = *trigger_.GetBody();
        const b2Body& b = *other->GetBody();
        if (&a == &b || PhysicsScene::box2dKeepsUp(a, b)) return true;
        if (b2TestOverlap(trigger_.GetShape(), 0, other->GetShape(), 0, a.GetTransform(), b.GetTransform())) {
            Collider2D* x = colliderOf(&trigger_);
            Collider2D* y = colliderOf(other);
            if (x && y && x != y) pairs_.overlapFound(*x, *y);
        }
        return true;
    }

private:
    const b2Fixture& trigger_;
    ContactPairs& pairs_;
};

}  // namespace

void findTriggerOverlaps(const b2World& world, ContactPairs& pairs) {
    for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        // Box2D itself keeps every pair of an awake dynamic body up to date.
        if (!body->IsEnabled() || (body->GetType() == b2_dynamicBody && PhysicsScene::activeInStep(*body)))
            continue;
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            if (!f->IsSensor()) continue;
            TriggerCandidates candidates(*f, pairs);
            world.QueryAABB(&candidates, f->GetAABB(0));
        }
    }
}

}  // namespace toy

/*
 * Keeps one record per pair of touching colliders and turns the changes between two steps into
 * events. Box2D's callbacks and the overlap pass only adjust counts and flags on the record and
 * queue its key. The collecting call then compares those with what was last reported, emits the
 * difference and drops records with nothing left to track. A collider that goes away has its
 * records removed at once, so keys still queued may no longer lead to a record.
 */
#include "physics/contact_pairs.h"

#include <algorithm>

#include "physics/fixture_builder.h"
#include "physics/physics_scene.h"

namespace toy {
namespace {

Vec2 toVec(const b2Vec2& v) { return {v.x, v.y}; }

// Velocities now, as the touch begins; the points come later, from the same manifold.
CollisionInfo approachOf(b2Contact* contact, bool swapped) {
    CollisionInfo info;
    Vec2 va = toVec(contact->GetFixtureA()->GetBody()->GetLinearVelocity());
    Vec2 vb = toVec(contact->GetFixtureB()->GetBody()->GetLinearVelocity());
    // Side a is the collider with the lower id, while Box2D's fixture order is arbitrary, so the
    // velocities are put in the pair's order.
    if (swapped) std::swap(va, vb);
    info.velocityA = va;
    info.velocityB = vb;
    return info;
}

void addPoints(CollisionInfo& info, b2Contact* contact, bool swapped) {
    b2WorldManifold world;
    contact->GetWorldManifold(&world);
    // Two is the size of the points array; world.points holds meaningful values only up to the
    // manifold's count.
    info.pointCount = std::min(contact->GetManifold()->pointCount, 2);
    for (int i = 0; i < info.pointCount; ++i) info.points[i] = toVec(world.points[i]);
    info.normal = swapped ? -toVec(world.normal) : toVec(world.normal);
}

}  // namespace

ContactPairs::Key ContactPairs::keyOf(const Collider2D& x, const Collider2D& y) {
    const uint64_t a = x.instanceId(), b = y.instanceId();
    return a < b ? Key{a, b} : Key{b, a};
}

ContactPairs::Pair& ContactPairs::pairOf(Collider2D& x, Collider2D& y, bool& swapped) {
    // With ids 7 and 3 the key is {3, 7}: collider 3 becomes a, and swapped is true when x is
    // collider 7.
    swapped = x.instanceId() > y.instanceId();
    auto [it, made] = pairs_.try_emplace(keyOf(x, y));
    if (made) {
        it->second.a = swapped ? &y : &x;
        it->second.b = swapped ? &x : &y;
        ++pairsPerCollider_[x.instanceId()];
        ++pairsPerCollider_[y.instanceId()];
    }
    return it->second;
}

ContactPairs::Pair* ContactPairs::find(b2Contact* contact, bool& swapped) {
    Collider2D* x = colliderOf(contact->GetFixtureA());
    Collider2D* y = colliderOf(contact->GetFixtureB());
    if (!x || !y || x == y) return nullptr;
    swapped = x->instanceId() > y->instanceId();
    auto it = pairs_.find(keyOf(*x, *y));
    return it == pairs_.end() ? nullptr : &it->second;
}

void ContactPairs::queue(const Key& key, Pair& pair) {
    // The flag keeps a key in the list once however many contacts change, until collect() clears
    // it.
    if (pair.queued) return;
    pair.queued = true;
    queued_.push_back(key);
}

void ContactPairs::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* x = colliderOf(fa);
    Collider2D* y = colliderOf(fb);
    if (!x || !y || x == y) return;
    bool swapped = false;
    Pair& pair = pairOf(*x, *y, swapped);
    if (fa->IsSensor() || fb->IsSensor()) {
        pair.bodyA = swapped ? fb->GetBody() : fa->GetBody();
        pair.bodyB = swapped ? fa->GetBody() : fb->GetBody();
        // Colliders may consist of several fixtures, so contacts are counted. Two pieces landing
        // on a floor count 1, then 2; the pair parts only when both have ended.
        ++pair.sensorContacts;
    } else if (pair.solidContacts++ == 0) {
        // Reached only when the count goes from 0 to 1. Velocities are taken here because the
        // solver changes them later in the step.
        pair.firstTouch = approachOf(contact, swapped);
        pair.firstContact = contact;
        pair.firstSwapped = swapped;
    }
    queue(keyOf(*x, *y), pair);
}

void ContactPairs::EndContact(b2Contact* contact) {
    bool swapped = false;
    Pair* pair = find(contact, swapped);
    if (!pair) return;
    int& count = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()
                     ? pair->sensorContacts
                     : pair->solidContacts;
    // An end without a counted begin must not leave -1, or the next touch would not be seen as the
    // first.
    count = std::max(0, count - 1);
    // Box2D may destroy the contact after this callback, so the pointer must not outlive it. The
    // touch is then reported without points.
    if (pair->firstContact == contact) pair->firstContact = nullptr;
    queue(keyOf(*pair->a, *pair->b), *pair);
}

void ContactPairs::overlapFound(Collider2D& x, Collider2D& y) {
    bool swapped = false;
    Pair& pair = pairOf(x, y, swapped);
    pair.overlapping = true;
    queue(keyOf(x, y), pair);
}

void ContactPairs::erase(std::unordered_map<Key, Pair, KeyHash>::iterator it) {
    for (uint64_t id : {it->first.lo, it->first.hi})
        if (auto count = pairsPerCollider_.find(id); count != pairsPerCollider_.end() && --count->second <= 0)
            pairsPerCollider_.erase(count);
    pairs_.erase(it);
}

// Only the state at the time of the call counts: a solid touch that began and ended since the last
// call gives no event, and neither does one that ended and began again.
std::vector<ContactEvent> ContactPairs::collect() {
    std::vector<Key> keys;
    keys.swap(queued_);
    // Pairs inside a trigger are looked at even when nothing queued them; otherwise stays, and
    // exits that no callback announces, would be missed.
    keys.insert(keys.end(), inTrigger_.begin(), inTrigger_.end());
    inTrigger_.clear();
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());

    std::vector<ContactEvent> events;
    for (const Key& key : keys) {
        auto it = pairs_.find(key);
        // forget() erases pairs without touching the lists of keys.
        if (it == pairs_.end()) continue;
        Pair& p = it->second;
        // The count is tested first because the body pointers may be read only while it is above
        // 0.
        const bool trigger =
            p.overlapping || (p.sensorContacts > 0 && PhysicsScene::box2dKeepsUp(*p.bodyA, *p.bodyB));
        const bool touching = p.solidContacts > 0;
        if (trigger)
            events.push_back({p.inTrigger ? ContactKind::TriggerStay : ContactKind::TriggerEnter, p.a, p.b});
        else if (p.inTrigger)
            events.push_back({ContactKind::TriggerExit, p.a, p.b});
        if (touching && !p.inCollision) {
            // Nothing has changed the world since the step: the first contact is as it began.
            if (p.firstContact) addPoints(p.firstTouch, p.firstContact, p.firstSwapped);
            events.push_back({ContactKind::CollisionEnter, p.a, p.b, p.firstTouch});
        } else if (!touching && p.inCollision) {
            events.push_back({ContactKind::CollisionExit, p.a, p.b});
        }
        p.inTrigger = trigger;
        p.inCollision = touching;
        // The overlap pass has to find the pair again each step, or the next look reports an exit.
        p.overlapping = false;
        p.queued = false;
        // A pair with open contacts is kept though nothing is reported, since EndContact still has
        // to find its counts.
        if (trigger)
            inTrigger_.push_back(key);
        else if (!touching && p.sensorContacts == 0 && p.solidContacts == 0)
            erase(it);
    }
    return events;
}

std::vector<ContactEvent> ContactPairs::forget(const Collider2D& collider) {
    std::vector<ContactEvent> events;
    const uint64_t id = collider.instanceId();
    // Saves walking the whole map for a collider that has no pairs.
    if (!pairsPerCollider_.contains(id)) return events;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        // Taken before the erase, which invalidates only the iterator of the erased element.
        auto next = std::next(it);
        if (it->first.lo == id || it->first.hi == id) {
            const Pair& p = it->second;
            if (p.inTrigger) events.push_back({ContactKind::TriggerExit, p.a, p.b});
            if (p.inCollision) events.push_back({ContactKind::CollisionExit, p.a, p.b});
            erase(it);
        }
        it = next;
    }
    return events;
}

}  // namespace toy

// ContactPairs: which collider pairs touch, merged from two sources into one
// stream: Box2D's contacts, recorded as Box2D begins and ends them (recording
// only, the world is never changed from its callbacks), and the overlaps our
// own pass finds for trigger pairs that Box2D does not keep up to date. After
// each step collect() turns the changes into enter, stay and exit events in a
// stable order (by the pair's instance ids).
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "toy/core/math.h"
#include "toy/physics/collider2d.h"
#include "toy/scene/ref.h"

namespace toy {

// The first touch of two solid colliders, as Box2D reported it.
struct CollisionInfo {
    int pointCount = 0;
    Vec2 points[2]{};
    Vec2 normal{0, 0};  // from a towards b
    Vec2 velocityA{0, 0}, velocityB{0, 0};
};

enum class ContactKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };

struct ContactEvent {
    ContactKind kind;
    Ref<Collider2D> a, b;
    CollisionInfo info;
};

class ContactPairs final : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // Our own pass saw the two overlap after this step.
    void overlapFound(Collider2D& x, Collider2D& y);
    // The events of this step; clears the step's findings.
    std::vector<ContactEvent> collect();
    // The collider goes away: the exits of its reported contacts, and its pairs dropped.
    std::vector<ContactEvent> forget(const Collider2D& collider);

private:
    struct Key {
        uint64_t lo, hi;
        bool operator==(const Key&) const = default;
        auto operator<=>(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<uint64_t>()(k.lo * 0x9E3779B97F4A7C15ull ^ k.hi);
        }
    };
    struct Pair {
        Collider2D* a = nullptr;  // the lower instance id
        Collider2D* b = nullptr;
        const b2Body* bodyA = nullptr;  // valid while sensorContacts > 0
        const b2Body* bodyB = nullptr;
        int sensorContacts = 0;
        int solidContacts = 0;
        bool overlapping = false;  // found by our own pass this step
        bool inTrigger = false;    // as reported to behaviours
        bool inCollision = false;
        bool queued = false;
        // The contact that touched first: its points are read when the touch is reported.
        b2Contact* firstContact = nullptr;
        bool firstSwapped = false;
        CollisionInfo firstTouch;
    };

    static Key keyOf(const Collider2D& x, const Collider2D& y);
    // The pair of two colliders, made when missing; `swapped` when x is its b.
    Pair& pairOf(Collider2D& x, Collider2D& y, bool& swapped);
    Pair* find(b2Contact* contact, bool& swapped);
    void queue(const Key& key, Pair& pair);
    void erase(std::unordered_map<Key, Pair, KeyHash>::iterator it);

    std::unordered_map<Key, Pair, KeyHash> pairs_;
    std::vector<Key> queued_;     // changed since the last collect
    std::vector<Key> inTrigger_;  // looked at every step, for stays
    std::unordered_map<uint64_t, int> pairsPerCollider_;
};

}  // namespace toy

// DinnerTools: what the dinner's dishes, stations and items share: effects played by tag
// through the scene's AudioManager (silent when the scene has none), the short vibration,
// the squash bounce of a picked-up item and the squash of a landed one, drawing orders,
// a particle burst at a point, and filling an empty slot from the scene's pool.
#pragma once

#include <string>

#include "motion/object_pooling.h"
#include "toy/core/math.h"
#include "toy/render/particle_system.h"
#include "toy/scene/scene_object.h"
#include "toy/tween/sequence_handle.h"

class DinnerTools {
public:
    DinnerTools() = delete;

    static void PlayClip(const std::string& tag, float vol, float pitch);
    // "touch" at volume 1 and a pitch from 0.95 to 1.1.
    static void PlayTouch();
    // A soft effect ("throw", "place", "drop"): volume 0.7 to 0.8, pitch 0.95 to 1.1.
    static void PlaySoft(const std::string& tag);
    static void Vibrate();
    // While the table and a station swap places, no station or item answers.
    static bool StationsLocked();

    // Picked up: to `size`, then wider (x `wideX`, y 1), then back to `size`.
    static toy::SequenceHandle PickUpBounce(toy::Transform& t, float size, float wideX);
    // Taken up by the finger at `where`: off its parent where it stands, a burst of
    // `particles` there, a buzz, its tweens stopped, "touch" and the pick-up bounce.
    static void PickUp(toy::Transform& t, toy::ParticleSystem* particles, toy::Vec2 where, float size,
                       float wideX);
    // Landed: down 0.5 and squashed to (1, 0.8), then "place" and back up at scale 1.
    static toy::SequenceHandle LandingSquash(toy::Transform& t);

    // Moves the system to `where` (z 0) and plays it; nothing without one.
    static void PlayAt(toy::ParticleSystem* particles, toy::Vec2 where);
    // The drawing order of the object's sprite; nothing without one.
    static void SetOrder(toy::SceneObject& object, int order);

    // "<Type> on '<path>': no <what> in the scene", for a behaviour that found nothing.
    static void ReportMissing(const toy::Component& who, const char* what);
    // A slot without a child gets a free copy of `tag` at its origin, activated.
    static void FillSlot(ObjectPooling& pools, const std::string& tag, toy::Transform& slot);
};

// Our own overlap pass, run after each step: Box2D keeps a trigger pair up to
// date only when one body is dynamic and awake, so a dragged kinematic tool over
// a trigger area without a body, a kinematic ball over static areas, two
// triggers without a dynamic body, or a sleeping body inside a trigger would go
// unheard. For every trigger on a body that is not an awake dynamic one, the
// broad phase offers candidates and b2TestOverlap decides.
#pragma once

#include <box2d/box2d.h>

namespace toy {

class ContactPairs;

void findTriggerOverlaps(const b2World& world, ContactPairs& pairs);

}  // namespace toy

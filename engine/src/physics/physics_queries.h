// The queries behind Physics2D, over a Box2D world. None of them sees a
// collider on the raycast-ignoring layer; all of them see triggers.
#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "toy/physics/raycast_hit2d.h"

namespace toy {

// The collider under the point: the one nearest the camera (lowest z), then the newest.
RaycastHit2D queryPoint(const b2World& world, Vec2 point);
// The first collider along the ray; one holding the origin is hit at distance 0.
RaycastHit2D queryRay(const b2World& world, Vec2 origin, Vec2 direction, float distance);
// Every collider overlapping `shape` (in world space), nearest to `center` first.
std::vector<RaycastHit2D> queryOverlap(const b2World& world, const b2Shape& shape, Vec2 center);

}  // namespace toy

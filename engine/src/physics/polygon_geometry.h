// Plane geometry for turning collider outlines into shapes Box2D accepts:
// convex pieces of at most eight vertices, wound counter-clockwise.
// Degenerate input (fewer than three distinct points, no area) gives no pieces.
#pragma once

#include <vector>

#include "toy/core/math.h"

namespace toy::polygon {

// Twice the signed area: positive for counter-clockwise outlines.
float doubleArea(const std::vector<Vec2>& outline);
// The outline with consecutive points closer than `weld` merged (also last to first).
std::vector<Vec2> welded(const std::vector<Vec2>& outline, float weld);
bool isConvex(const std::vector<Vec2>& outline);
// Convex pieces covering a simple outline (either winding); each piece
// counter-clockwise with 3 to `maxVertices` points.
std::vector<std::vector<Vec2>> convexPieces(std::vector<Vec2> outline, int maxVertices, float weld);

}  // namespace toy::polygon

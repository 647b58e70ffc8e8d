// The parts of a screen that none of a set of rectangles covers, as rectangles that do
// not overlap: in bands between the rectangles' top and bottom edges, the gaps between
// the rectangles crossing each band.
#pragma once

#include <span>
#include <vector>

#include "toy/render/vertex.h"

namespace toy {

std::vector<PixelRect> uncoveredArea(int width, int height, std::span<const PixelRect> covered);

}  // namespace toy

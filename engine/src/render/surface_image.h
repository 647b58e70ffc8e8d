// An SDL surface (font glyphs, loaded files) as an Image: converted to RGBA8 and copied,
// and the surface freed. An empty image when there is no surface or it cannot be converted.
#pragma once

#include <SDL.h>

#include "toy/render/image.h"

namespace toy {

Image takeSurface(SDL_Surface* surface);

}  // namespace toy

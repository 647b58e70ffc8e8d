// Software canvas: draws the backend's clears, rectangles and triangles into 32-bit
// pixels in memory, on the CPU, following the rules the frames were made with before:
// vertices snapped to whole pixels, pixels covered by their centre with the top-left
// rule, nearest texels on triangles, two triangles that make an upright one-colour
// rectangle drawn as a rectangle (stretched with bilinear filtering when its size differs
// from its texels'), straight-alpha "over" blending. Each row of a triangle is walked
// only where it is covered, and a stretched rectangle is made once at the size it is
// drawn and kept in a cache while it is drawn again at that size; one whose size changes
// every frame is stretched row by row as it is drawn.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "scaled_image_cache.h"
#include "toy/render/texture.h"
#include "toy/render/vertex.h"

namespace toy {

class TriangleTiler;

class SoftwareCanvas {
public:
    // Pixels of 4 bytes, alpha in the last byte; red first, or blue first when `bgr`.
    struct Target {
        uint32_t* pixels = nullptr;
        int width = 0, height = 0;
        int pitch = 0;  // in pixels
        bool bgr = false;
        // Positions left of or above the target snap down to the pixel they lie in rather
        // than toward zero as frames always have: a picture drawn apart from the frame (its
        // left or top edge inside the frame) then places a corner across that edge where
        // the frame places it, the frame's positions there being positive.
        bool snapDown = false;
    };

    void setTarget(const Target& target);
    const Target& target() const { return target_; }
    void setClip(const std::optional<PixelRect>& rect);

    // All of the target in one colour, whatever the clip.
    void clear(Rgba8 color);
    // The clipped rectangle set to the colour, not blended.
    void fill(const PixelRect& rect, Rgba8 color);
    // Triangles blended over what is there; `texture` null draws plain colour. A draw
    // with an index or texture coordinate out of range is dropped whole.
    void draw(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);
    // The same for triangles that may be too big for the fixed point: `tiler` cuts them first.
    void drawCut(TriangleTiler& tiler, const Texture* texture, std::span<const Vertex> vertices,
                 std::span<const int> indices);
    // The texels `source` of the texture stretched over the rectangle from `low` to `high`.
    void copy(const Texture& texture, const PixelRect& source, Vec2 low, Vec2 high, Rgba8 color) {
        copyRect(texture, source, false, false, low.x, low.y, high.x - low.x, high.y - low.y, color);
    }
    // A step of the stretched copy copy() of the whole texture from `low` to `high` will
    // draw; nothing for a copy it draws in place.
    void prepareCopy(const Texture& texture, Vec2 low, Vec2 high);
    // Ends a frame: stretched images not drawn for a while are let go.
    void endFrame() { cache_.endFrame(); }

    ScaledImageCache& cache() { return cache_; }
    const ScaledImageCache& cache() const { return cache_; }

private:
    struct Point {
        int x, y;
    };
    struct Rect {
        int x0, y0, x1, y1;  // x1, y1 past the end
    };

    bool drawQuad(const Texture* texture, std::span<const Vertex> vertices, const int* first,
                  const int* second);
    bool drawUpright(const ScaledImageCache::Pixels& texels, std::span<const Vertex> vertices,
                     const int* first, const int* second);
    static void texelCorners(const ScaledImageCache::Pixels& texels, std::array<const Vertex*, 3> corners,
                             int (&s)[3][2]);
    void fillTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
    void textureTriangle(const ScaledImageCache::Pixels& texels, const Vertex& a, const Vertex& b,
                         const Vertex& c);
    void blendRect(float x, float y, float w, float h, Rgba8 color);
    void copyRect(const Texture& texture, PixelRect source, bool flipX, bool flipY, float x, float y, float w,
                  float h, Rgba8 color);
    Rect clipped(Rect r) const;
    uint32_t pack(Rgba8 c) const;

    Target target_;
    Rect clip_{0, 0, 0, 0};
    bool clipSet_ = false;
    ScaledImageCache cache_;
    std::vector<int> columns_;             // texel column of each pixel column of an upright rectangle
    std::vector<uint32_t> gathered_;       // the texels of a row being blended, in drawing order
    std::vector<uint32_t> stretchedRows_;  // rows of a picture stretched as they are drawn
};

}  // namespace toy

// Retained frame: a software window's frame kept as the list of its steps (fills and
// triangles, each with its clip) and drawn when the list is complete. Only the tiles
// that a step differing from the last frame's list touches are drawn again, every step
// clipped to them, over the pixels the last frame left; the rest of the frame is already
// what it would be. The canvas draws the same pixels inside any clip, so the frame is
// the one a full redraw gives, to the last pixel.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "software_canvas.h"
#include "toy/render/texture.h"
#include "toy/render/vertex.h"

namespace toy {

class TriangleTiler;

class RetainedFrame {
public:
    // A new frame for `target`; what was recorded and not drawn is dropped.
    void begin(const SoftwareCanvas::Target& target);
    void setClip(const std::optional<PixelRect>& clip) { clip_ = clip; }
    // The rectangle set to the colour inside the clip, not blended.
    void fill(const PixelRect& rect, Rgba8 color);
    void draw(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);

    // Draws what changed since the last frame drawn (all of it the first time, after
    // reset(), or on a new target). False when there was nothing to draw.
    bool finish(SoftwareCanvas& canvas, TriangleTiler& tiler);
    bool pending() const { return pending_; }
    // The next frame is drawn whole.
    void reset();

    // What the last finish() drew again, in ChangedTiles' grid: one flag a tile, row by
    // row, and those tiles joined into rectangles.
    std::span<const uint8_t> redrawnTiles() const { return dirty_; }
    const std::vector<PixelRect>& redrawn() const { return rects_; }

private:
    struct Step {
        bool isFill = false, textured = false;
        std::optional<PixelRect> clip;
        PixelRect rect;  // what a fill sets; what a draw can reach (clipped, before the clip)
        Rgba8 color;
        const Texture* texture = nullptr;
        std::shared_ptr<const Texture> held;  // kept alive while the frame is recorded
        std::weak_ptr<const Texture> shown;   // which texture it was, once drawn
        uint64_t version = 0;
        size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    };
    struct Steps {
        std::vector<Step> steps;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };

    bool same(const Step& now, const Step& before) const;
    PixelRect reach(const Step& step) const;  // pixels it may change, inside the target
    void mark(const PixelRect& r);
    void join();

    SoftwareCanvas::Target target_, lastTarget_;
    std::optional<PixelRect> clip_;
    Steps now_, last_;
    bool pending_ = false;
    int across_ = 0, down_ = 0;
    std::vector<uint8_t> dirty_;
    std::vector<PixelRect> rects_;
    std::vector<size_t> open_, growing_;  // rectangles reaching a band, while joining
};

}  // namespace toy

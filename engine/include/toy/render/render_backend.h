// Render backend: where frames go. Between beginFrame() and endFrame() the renderer
// clears rectangles, sets a clip and hands over triangles in window pixels (origin top
// left), textured or plain; endFrame() shows the frame. Pixels can be read back before
// endFrame(). The window backend draws them; the null backend only counts them.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "toy/core/color.h"
#include "toy/render/image.h"
#include "toy/render/texture.h"
#include "toy/render/vertex.h"

namespace toy {

class RenderBackend {
public:
    struct FrameStats {
        int drawCalls = 0;
        int triangles = 0;
        int clears = 0;
    };

    virtual ~RenderBackend() = default;

    // Size of what is drawn, in pixels (the window's drawable size on high-DPI screens).
    virtual glm::ivec2 drawableSize() const = 0;

    // `covered`: rectangles the renderer fills before it draws anything in them this
    // frame (cameras' own backgrounds), which the backend need not clear first.
    void beginFrame(std::span<const PixelRect> covered = {});
    void clear(const PixelRect& rect, const Color& color);
    // Drawing outside the rectangle is discarded; none lifts the clip.
    virtual void setClip(const std::optional<PixelRect>& rect) = 0;
    // `texture` null draws plain colour. `indices` index `vertices`, three per triangle.
    void drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                       std::span<const int> indices);
    // Everything of the frame has been handed over: a backend that holds the frame's
    // drawing back (to draw only what changed) draws it now, else at readPixels() or
    // endFrame().
    void finishDrawing() { finish(); }
    void endFrame();
    // A texture about to be drawn whole, upright and untinted from `low` to `high` (window
    // pixels), in a later frame: a backend that keeps stretched copies may make a step of
    // one now. Nothing is drawn.
    virtual void prepareCopy(const Texture& texture, Vec2 low, Vec2 high) {
        (void)texture, (void)low, (void)high;
    }

    // The pixels drawn so far in this frame; none when the backend keeps no pixels.
    virtual std::optional<Image> readPixels() = 0;
    // readPixels() written as PNG; false (logged) when there is nothing to write.
    bool screenshot(const std::string& path);

    // Counts of the frame in progress, or of the last one once it has ended.
    const FrameStats& frameStats() const { return stats_; }

protected:
    virtual void startFrame(std::span<const PixelRect> covered) = 0;
    virtual void fill(const PixelRect& rect, const Color& color) = 0;
    virtual void draw(const Texture* texture, std::span<const Vertex> vertices,
                      std::span<const int> indices) = 0;
    virtual void finish() {}
    virtual void present() = 0;

private:
    FrameStats stats_;
};

}  // namespace toy

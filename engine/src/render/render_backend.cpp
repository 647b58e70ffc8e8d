/*
 * Counts the work of a frame before a concrete backend does it: clears and triangle batches are
 * tallied in stats_, which beginFrame empties, then passed on to fill and draw.
 */
#include "toy/render/render_backend.h"

#include "toy/core/log.h"

namespace toy {

void RenderBackend::beginFrame(std::span<const PixelRect> covered) {
    stats_ = {};
    startFrame(covered);
}

void RenderBackend::clear(const PixelRect& rect, const Color& color) {
    ++stats_.clears;
    fill(rect, color);
}

void RenderBackend::drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                  std::span<const int> indices) {
    // An empty batch leaves before the counters, so drawCalls holds only batches that reach draw.
    if (indices.empty()) return;
    ++stats_.drawCalls;
    stats_.triangles += int(indices.size() / 3);
    draw(texture, vertices, indices);
}

void RenderBackend::endFrame() { present(); }

bool RenderBackend::screenshot(const std::string& path) {
    const auto pixels = readPixels();
    if (!pixels) {
        log::error("no pixels to write to ", path, ": this backend keeps none");
        return false;
    }
    return pixels->savePng(path);
}

}  // namespace toy

/*
 * Gathers triangles that share a texture into one backend draw call. A change of texture flushes
 * what was gathered, which preserves drawing order; the last batch goes out only when flush() is
 * called.
 */
#include "toy/render/draw_batch.h"

namespace toy {

void DrawBatch::use(const Texture* texture) {
    if (texture != texture_) flush();
    texture_ = texture;
}

void DrawBatch::quad(const Texture* texture, const std::array<Vec2, 4>& corners,
                     const std::array<Vec2, 4>& uvs, Rgba8 color) {
    use(texture);
    const int base = int(vertices_.size());
    for (int i = 0; i < 4; ++i) vertices_.push_back({toWindow(corners[i]), color, uvs[i]});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void DrawBatch::triangles(const Texture* texture, std::span<const Vertex> vertices,
                          std::span<const int> indices) {
    use(texture);
    // Incoming indices count from the caller's first vertex, so they are shifted past those
    // already batched: with 4 held, index 0 becomes 4.
    const int base = int(vertices_.size());
    for (const Vertex& v : vertices) vertices_.push_back({toWindow(v.position), v.color, v.uv});
    for (int i : indices) indices_.push_back(base + i);
}

void DrawBatch::flush() {
    if (!indices_.empty()) backend_.drawTriangles(texture_, vertices_, indices_);
    vertices_.clear();
    indices_.clear();
}

}  // namespace toy

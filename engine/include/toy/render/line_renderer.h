// Line renderer: a line through its positions, in world space or in its object's space,
// with a width going from startWidth to endWidth and a colour gradient along its length
// (colour and alpha keys). Corner and cap vertices round its joints and ends. Setting a
// position out of range is one warning and changes nothing.
#pragma once

#include <span>
#include <vector>

#include "toy/render/drawable.h"
#include "toy/render/gradient.h"

namespace toy {

class PolylineMesh;

class LineRenderer : public Drawable {
    TOY_TYPE(LineRenderer)

public:
    LineRenderer();
    ~LineRenderer() override;

    int positionCount() const { return int(positions_.size()); }
    struct Triangles {
        std::span<const Vertex> vertices;  // in world units
        std::span<const int> indices;
    };
    // The triangles it draws now (to bake them into a picture); valid until it is drawn or
    // asked again.
    Triangles triangles();
    // New positions are at the origin.
    void setPositionCount(int count);
    Vec3 position(int index) const;
    void setPosition(int index, const Vec3& position);
    const std::vector<Vec3>& positions() const { return positions_; }
    void setPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }

    bool useWorldSpace() const { return useWorldSpace_; }
    void setUseWorldSpace(bool world) { useWorldSpace_ = world; }
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    float startWidth() const { return startWidth_; }
    void setStartWidth(float width) { startWidth_ = width; }
    float endWidth() const { return endWidth_; }
    void setEndWidth(float width) { endWidth_ = width; }
    void setWidth(float start, float end) { startWidth_ = start, endWidth_ = end; }
    const Gradient& colorGradient() const { return colorGradient_; }
    void setColorGradient(Gradient gradient) { colorGradient_ = std::move(gradient); }
    // A two-key gradient from `start` to `end`.
    void setColors(const Color& start, const Color& end) { colorGradient_ = Gradient::between(start, end); }
    int numCornerVertices() const { return numCornerVertices_; }
    void setNumCornerVertices(int count) { numCornerVertices_ = std::max(count, 0); }
    int numCapVertices() const { return numCapVertices_; }
    void setNumCapVertices(int count) { numCapVertices_ = std::max(count, 0); }

    // The positions in world space.
    std::vector<Vec3> worldPositions() const;
    Bounds bounds() const override;
    void draw(DrawBatch& batch) override;
    void describe(Describe& d) override;

private:
    void buildMesh();
    std::vector<Vec3> positions_;
    bool useWorldSpace_ = true;
    bool loop_ = false;
    float startWidth_ = 0.1f, endWidth_ = 0.1f;
    Gradient colorGradient_;
    int numCornerVertices_ = 0, numCapVertices_ = 0;
    std::unique_ptr<PolylineMesh> mesh_;
};

}  // namespace toy

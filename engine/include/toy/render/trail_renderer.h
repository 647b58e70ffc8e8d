// Trail renderer: a line left behind its object as it moves. While emitting, the object's
// position joins the trail each time it has moved minVertexDistance from the last point;
// points fade out of the trail `time` seconds after they joined. Width and colour run
// from the object (0) to the oldest point (1). clear() empties the trail at once.
#pragma once

#include <deque>
#include <memory>

#include "toy/render/drawable.h"
#include "toy/render/gradient.h"

namespace toy {

class PolylineMesh;

class TrailRenderer : public Drawable {
    TOY_TYPE(TrailRenderer)

public:
    TrailRenderer();
    ~TrailRenderer() override;

    float time() const { return time_; }
    void setTime(float seconds) { time_ = seconds; }
    float minVertexDistance() const { return minVertexDistance_; }
    void setMinVertexDistance(float distance) { minVertexDistance_ = distance; }
    bool emitting() const { return emitting_; }
    void setEmitting(bool emitting) { emitting_ = emitting; }
    float startWidth() const { return startWidth_; }
    void setStartWidth(float width) { startWidth_ = width; }
    float endWidth() const { return endWidth_; }
    void setEndWidth(float width) { endWidth_ = width; }
    const Gradient& colorGradient() const { return colorGradient_; }
    void setColorGradient(Gradient gradient) { colorGradient_ = std::move(gradient); }
    void setColors(const Color& start, const Color& end) { colorGradient_ = Gradient::between(start, end); }
    int numCornerVertices() const { return numCornerVertices_; }
    void setNumCornerVertices(int count) { numCornerVertices_ = std::max(count, 0); }
    int numCapVertices() const { return numCapVertices_; }
    void setNumCapVertices(int count) { numCapVertices_ = std::max(count, 0); }

    void clear() { points_.clear(); }
    // Points kept, the object's own position not counted.
    int positionCount() const { return int(points_.size()); }

    // Called by the Renderer each frame, after the frame's movements, at game time `now`.
    void follow(float now);
    Bounds bounds() const override;
    void draw(DrawBatch& batch) override;
    void onEnable() override;
    void describe(Describe& d) override;

private:
    struct Point {
        Vec3 position;
        float born;
    };
    std::deque<Point> points_;
    float time_ = 5, minVertexDistance_ = 0.1f;
    bool emitting_ = true;
    float startWidth_ = 0.1f, endWidth_ = 0;
    Gradient colorGradient_;
    int numCornerVertices_ = 0, numCapVertices_ = 0;
    std::unique_ptr<PolylineMesh> mesh_;
};

}  // namespace toy

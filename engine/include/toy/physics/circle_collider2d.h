// CircleCollider2D: a circle of `radius` around the offset, in the object's own
// space. Under a non-uniform scale it takes the larger axis; it stays round.
#pragma once

#include "toy/physics/collider2d.h"

namespace toy {

class CircleCollider2D final : public Collider2D {
    TOY_TYPE(CircleCollider2D)

public:
    void describe(Describe& d) override;
    float radius() const { return radius_; }
    void setRadius(float radius);

protected:
    void addShapes(FixtureBuilder& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace toy

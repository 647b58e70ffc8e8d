// BoxCollider2D: a rectangle of `size` centred on the offset, in the object's
// own space; it turns and scales with the object.
#pragma once

#include "toy/physics/collider2d.h"

namespace toy {

class BoxCollider2D final : public Collider2D {
    TOY_TYPE(BoxCollider2D)

public:
    void describe(Describe& d) override;
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);

protected:
    void addShapes(FixtureBuilder& out) const override;

private:
    Vec2 size_{1, 1};
};

}  // namespace toy

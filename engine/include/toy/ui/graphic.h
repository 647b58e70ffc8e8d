// Graphic: the base of what a canvas draws (images, texts), in hierarchy order. Its colour
// (alpha included) is multiplied by a tint that buttons set for their looks. The UI raycast
// finds the enabled, active raycast targets: pointer notifications go by them.
#pragma once

#include "toy/core/color.h"
#include "toy/core/math.h"
#include "toy/ui/ui_behaviour.h"

namespace toy {

class UiPainter;

class Graphic : public UiBehaviour {
    TOY_TYPE(Graphic)

public:
    const Color& color() const { return color_; }
    void setColor(const Color& color) { color_ = color; }
    float alpha() const { return color_.a; }
    void setAlpha(float alpha) { color_.a = alpha; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool target) { raycastTarget_ = target; }
    const Color& tint() const { return tint_; }
    void setTint(const Color& tint) { tint_ = tint; }
    // The colour as drawn: colour times tint.
    Color shownColor() const;

    // Whether a point in the element's own space hits it: its rectangle.
    virtual bool hits(Vec2 localPoint) const;
    virtual void paint(UiPainter& painter) = 0;

    bool receivesPointer() const override { return false; }
    void describe(Describe& d) override;

protected:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
    Color tint_ = Color::white();
};

}  // namespace toy

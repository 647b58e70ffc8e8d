// Graphic: the base of what a canvas draws (images, texts), in the order of the
// hierarchy. Its colour (alpha included) is multiplied by a tint that buttons set for
// their looks. An enabled, active raycast target is what the UI raycast finds under a
// screen point: pointer notifications and the UI-blocking test go by it.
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

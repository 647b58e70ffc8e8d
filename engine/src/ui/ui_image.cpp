#include "toy/ui/ui_image.h"

#include <cmath>

#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/ui/canvas.h"
#include "toy/ui/rect_layout.h"
#include "toy/ui/ui_painter.h"

namespace toy {
namespace {

// Within a seventh of the size drawn, a shape still looks sharp: scale pulses redraw nothing.
bool closeEnough(Vec2 drawn, Vec2 wanted) {
    const Vec2 off = glm::abs(drawn - wanted) * 7.0f;
    return off.x <= drawn.x && off.y <= drawn.y;
}

// While its size changes frame after frame, a picture drawn from pixels made for a bigger
// size, or for one up to a sixth smaller (a pulse's swell), shows no blur.
bool servesWhileChanging(Vec2 drawn, Vec2 wanted) {
    return wanted.x * 6 <= drawn.x * 7 && wanted.y * 6 <= drawn.y * 7;
}

}  // namespace

const std::shared_ptr<Texture>& UiImage::shapeTexture(Vec2 units, float pixelsPerUnit,
                                                      float restPixelsPerUnit) {
    const Vec2 pixels = glm::round(units * pixelsPerUnit);
    const bool changing = size_.changing(pixels, world().frameCount());
    // Shrunk to nothing it is about to grow (a pop-in waits so): its pixels are made for
    // its own size at once, and serve while it grows, instead of again at every size.
    const bool unseen = pixels.x < 1 || pixels.y < 1;
    if (drawn_.texture && drawn_.sprite == sprite_.get() && drawn_.units == units &&
        (closeEnough(drawn_.pixels, pixels) ||
         ((changing || unseen) && servesWhileChanging(drawn_.pixels, pixels))))
        return drawn_.texture;
    const float at = changing || unseen ? std::max(pixelsPerUnit, restPixelsPerUnit) : pixelsPerUnit;
    drawn_ = {sprite_.get(), units, glm::round(units * at), sprite_->shapeTexture(units, at)};
    return drawn_.texture;
}

void UiImage::paint(UiPainter& painter) {
    const Color shown = shownColor();
    if (shown.a <= 0) return;
    Rect r = RectLayout::localRect(transform());
    if (r.width <= 0 || r.height <= 0) return;
    const std::shared_ptr<Texture>* texture = &UiPainter::whiteTexture();
    if (sprite_ && sprite_->shape()) {
        const float scale = std::abs(transform().lossyScale().y) * painter.pixelsPerUnit();
        const Canvas* drawnBy = canvas();
        const float rest =
            drawnBy ? std::abs(drawnBy->transform().lossyScale().y) * painter.pixelsPerUnit() : scale;
        texture = &shapeTexture(Vec2(r.width, r.height), scale, rest);
    } else if (sprite_) {
        texture = &sprite_->texture();
        if (!*texture) return;
        if (preserveAspect_) {
            const float aspect = float((*texture)->width()) / float(std::max(1, (*texture)->height()));
            const Vec2 fitted = r.width / r.height > aspect ? Vec2(r.height * aspect, r.height)
                                                            : Vec2(r.width, r.width / aspect);
            r = {r.x + (r.width - fitted.x) / 2, r.y + (r.height - fitted.y) / 2, fitted.x, fitted.y};
        }
    }
    const Mat4& m = transform().localToWorld();
    auto at = [&m](float x, float y) { return Vec2(m * Vec4(x, y, 0, 1)); };
    painter.quad(
        *texture,
        {at(r.x, r.y), at(r.x + r.width, r.y), at(r.x + r.width, r.y + r.height), at(r.x, r.y + r.height)},
        UiPainter::fullUvs(), shown);
}

void UiImage::describe(Describe& d) {
    Graphic::describe(d);
    d.field("sprite", sprite_).field("preserveAspect", preserveAspect_);
}

TOY_REGISTER(UiImage);

}  // namespace toy

#include "minigames/decorate/surface_sheet.h"

#include <algorithm>
#include <cmath>

#include "toy/core/log.h"
#include "toy/render/sprite_renderer.h"
#include "toy/scene/describe.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"

void SurfaceSheet::Layer::describe(toy::Describe& d) {
    d.field("sprite", sprite).field("position", position).field("cut", cut);
}

void SurfaceSheet::describe(toy::Describe& d) {
    d.field("size", size).field("pixelsPerUnit", pixelsPerUnit).field("color", color).field("layers", layers);
}

void SurfaceSheet::onCreate() {
    auto* renderer = getComponent<toy::SpriteRenderer>();
    if (!renderer) {
        toy::log::warning("SurfaceSheet on '", object().path(), "' needs a SpriteRenderer to draw into");
        return;
    }
    renderer->setSprite(toy::Sprite::fromImage(draw(), pixelsPerUnit));
}

toy::Image SurfaceSheet::draw() const {
    const toy::Vec2 pixels = glm::clamp(glm::round(size * pixelsPerUnit), toy::Vec2(1), toy::Vec2(4096));
    toy::Image sheet(int(pixels.x), int(pixels.y), color);
    for (const Layer& layer : layers) apply(sheet, layer);
    return sheet;
}

void SurfaceSheet::apply(toy::Image& sheet, const Layer& layer) const {
    if (!layer.sprite || !layer.sprite->shape()) {
        toy::log::warning("SurfaceSheet on '", object().path(), "': a layer needs a shape sprite");
        return;
    }
    const toy::Image shape = layer.sprite->shape()->rasterize(pixelsPerUnit);
    // Top left of the shape in the sheet's pixels, y down.
    const int left = int(std::lround((layer.position.x + size.x / 2) * pixelsPerUnit - shape.width() / 2.0f));
    const int top = int(std::lround((size.y / 2 - layer.position.y) * pixelsPerUnit - shape.height() / 2.0f));
    if (!layer.cut) {
        sheet.blend(shape, left, top);
        return;
    }
    const int x0 = std::max(0, -left), y0 = std::max(0, -top);
    const int x1 = std::min(shape.width(), sheet.width() - left),
              y1 = std::min(shape.height(), sheet.height() - top);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            uint8_t* alpha = sheet.pixel(left + x, top + y) + 3;
            *alpha = uint8_t(std::lround(*alpha * (1 - shape.pixel(x, y)[3] / 255.0f)));
        }
}

TOY_REGISTER(SurfaceSheet);

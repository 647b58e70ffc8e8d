/*
 * Paints the whole sheet into one image in memory, then copies it square by square into child
 * objects that each show one tile. onCreate drives this: draw runs apply on the layers in list
 * order, and addTile takes its sorting from the sprite renderer on this object. Fields changed
 * after creation don't alter the tiles already built.
 */
#include "minigames/decorate/surface_sheet.h"

#include <algorithm>
#include <cmath>

#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

void SurfaceSheet::Layer::describe(toy::Describe& d) {
    d.field("sprite", sprite).field("position", position).field("cut", cut);
}

void SurfaceSheet::describe(toy::Describe& d) {
    d.field("size", size)
        .field("pixelsPerUnit", pixelsPerUnit)
        .field("tileSize", tileSize)
        .field("color", color)
        .field("layers", layers);
}

void SurfaceSheet::onCreate() {
    auto* renderer = getComponent<toy::SpriteRenderer>();
    if (!renderer) {
        toy::log::warning("SurfaceSheet on '", object().path(), "' needs a SpriteRenderer to draw into");
        return;
    }
    const toy::Image sheet = draw();
    // At least 1 pixel, since a side of 0 would keep the loops below from advancing. The defaults
    // give 2 * 50 = 100 pixels, so a 1000 by 600 sheet becomes 10 by 6 tiles; a remainder makes
    // the last column or row narrower.
    const int tile = std::max(1, int(std::lround(tileSize * pixelsPerUnit)));
    for (int top = 0; top < sheet.height(); top += tile)
        for (int left = 0; left < sheet.width(); left += tile)
            addTile(sheet, left, top, std::min(tile, sheet.width() - left),
                    std::min(tile, sheet.height() - top), *renderer);
}

void SurfaceSheet::addTile(const toy::Image& sheet, int left, int top, int width, int height,
                           const toy::SpriteRenderer& look) {
    toy::Image piece(width, height);
    // Row by row, because a row of the sheet can be longer than one of the piece; a pixel takes 4
    // bytes.
    for (int y = 0; y < height; ++y)
        std::copy_n(sheet.pixel(left, top + y), size_t(width) * 4, piece.pixel(0, y));
    toy::SceneObject* tile = world().createObject("SheetTile", &transform());
    // From pixels, y down from the top left, to units, y up from the sheet's centre: by default
    // the first tile sits at (50 / 50 - 10, 6 - 50 / 50) = (-9, 5).
    const toy::Vec2 centre((left + width / 2.0f) / pixelsPerUnit - size.x / 2,
                           size.y / 2 - (top + height / 2.0f) / pixelsPerUnit);
    tile->transform().setLocalPosition({centre, 0});
    auto* renderer = tile->addComponent<toy::SpriteRenderer>();
    renderer->setSprite(toy::Sprite::fromImage(std::move(piece), pixelsPerUnit));
    renderer->setSortingLayerName(look.sortingLayerName());
    renderer->setSortingOrder(look.sortingOrder());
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
    // Limits the loops to the overlap with the sheet: with left = -30 they start at the shape's
    // column 30, which falls on the sheet's column 0.
    const int x0 = std::max(0, -left), y0 = std::max(0, -top);
    const int x1 = std::min(shape.width(), sheet.width() - left),
              y1 = std::min(shape.height(), sheet.height() - top);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Only alpha changes: 255 under a shape alpha of 51 becomes 204, and overlapping cuts
            // multiply.
            uint8_t* alpha = sheet.pixel(left + x, top + y) + 3;
            *alpha = uint8_t(std::lround(*alpha * (1 - shape.pixel(x, y)[3] / 255.0f)));
        }
}

TOY_REGISTER(SurfaceSheet);

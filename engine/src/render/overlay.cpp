/*
 * Collects textured rectangles during the overlay pass and draws them together. The drawTexture,
 * drawSprite and prepareSprite calls look up the renderer of the current world and queue on its
 * overlay only while that is open. begin empties both queues and opens the overlay; draw sends the
 * commands to the batch by depth and then handles the prepare requests.
 */
#include "toy/render/overlay.h"

#include <algorithm>

#include "toy/core/log.h"
#include "toy/render/renderer.h"
#include "toy/scene/world.h"

namespace toy {
namespace {

Overlay* openOverlay() {
    Renderer* renderer = World::exists() ? World::current().findSystem<Renderer>() : nullptr;
    if (renderer && renderer->overlay().isOpen()) return &renderer->overlay();
    // Shared by all callers and not reset, so code that draws at the wrong time every frame gets
    // one warning in all.
    static bool warned = false;
    if (!warned) log::warning("overlay drawing outside the overlay pass is ignored (draw from onOverlay)");
    warned = true;
    return nullptr;
}

}  // namespace

void Overlay::drawTexture(const Rect& screenRect, const std::shared_ptr<Texture>& texture, const Color& color,
                          int depth) {
    if (Overlay* overlay = openOverlay()) overlay->add(screenRect, texture, color, depth);
}

void Overlay::drawSprite(const Rect& screenRect, const std::shared_ptr<Sprite>& sprite, const Color& color,
                         int depth) {
    // A missing sprite is passed on as a missing texture, which add reports.
    if (Overlay* overlay = openOverlay())
        overlay->add(screenRect, sprite ? sprite->texture() : nullptr, color, depth);
}

void Overlay::prepareSprite(const Rect& screenRect, const std::shared_ptr<Sprite>& sprite) {
    if (Overlay* overlay = openOverlay())
        overlay->addPrepare(screenRect, sprite ? sprite->texture() : nullptr);
}

void Overlay::begin() {
    commands_.clear();
    prepares_.clear();
    open_ = true;
}

void Overlay::add(const Rect& screenRect, std::shared_ptr<Texture> texture, const Color& color, int depth) {
    if (!texture) {
        log::warning("overlay drawing without a texture is ignored");
        return;
    }
    // The command shares ownership of the texture, which keeps it alive until begin clears the
    // list even if the caller lets go of it.
    commands_.push_back({screenRect, std::move(texture), color, depth});
}

void Overlay::addPrepare(const Rect& screenRect, std::shared_ptr<Texture> texture) {
    // White and 0 only fill the command: draw uses just the texture and rectangle of a prepare
    // request. A missing texture is skipped without a warning.
    if (texture) prepares_.push_back({screenRect, std::move(texture), Color::white(), 0});
}

void Overlay::draw(DrawBatch& batch) const {
    std::vector<const Command*> order;
    for (const Command& c : commands_) order.push_back(&c);
    // Greater depth goes first and so ends up behind: depths 0, 5, 0 are drawn as 5, 0, 0. The
    // sort is stable, so equal depths keep the order of their calls.
    std::stable_sort(order.begin(), order.end(),
                     [](const Command* a, const Command* b) { return a->depth > b->depth; });
    for (const Command* c : order) {
        const Rect& r = c->rect;
        batch.quad(c->texture.get(),
                   {Vec2(r.x, r.y), Vec2(r.x + r.width, r.y), Vec2(r.x + r.width, r.y + r.height),
                    Vec2(r.x, r.y + r.height)},
                   {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}, Rgba8::from(c->color));
    }
    // After the frame's drawing, so that a copy made now never pushes out one drawn in it.
    batch.flush();
    for (const Command& p : prepares_)
        batch.prepareCopy(*p.texture, Vec2(p.rect.x, p.rect.y),
                          Vec2(p.rect.x + p.rect.width, p.rect.y + p.rect.height));
}

}  // namespace toy

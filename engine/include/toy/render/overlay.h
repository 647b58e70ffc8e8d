// Overlay: the immediate-mode pass drawn over every camera. Behaviours draw from their
// onOverlay() hook, which the Renderer calls once a frame on every live behaviour.
// Rectangles are screen pixels counted from the top left, as the overlay pass counts
// them; a lower depth draws on top, and equal depths keep the order of the calls.
// Drawing outside the pass is one warning and draws nothing.
#pragma once

#include <memory>
#include <vector>

#include "toy/render/draw_batch.h"
#include "toy/render/rect.h"
#include "toy/render/sprite.h"
#include "toy/render/texture.h"

namespace toy {

class Overlay {
public:
    static void drawTexture(const Rect& screenRect, const std::shared_ptr<Texture>& texture,
                            const Color& color = Color::white(), int depth = 0);
    static void drawSprite(const Rect& screenRect, const std::shared_ptr<Sprite>& sprite,
                           const Color& color = Color::white(), int depth = 0);
    // A sprite to be drawn untinted over `screenRect` in a coming frame: the backend may
    // make a step of what drawing it there needs (its stretched copy), after this
    // frame's drawing. Nothing is drawn.
    static void prepareSprite(const Rect& screenRect, const std::shared_ptr<Sprite>& sprite);

    // The Renderer's side: the pass collects commands, then draws them sorted and hands
    // over the sprites to prepare.
    void begin();
    void end() { open_ = false; }
    bool isOpen() const { return open_; }
    void add(const Rect& screenRect, std::shared_ptr<Texture> texture, const Color& color, int depth);
    void addPrepare(const Rect& screenRect, std::shared_ptr<Texture> texture);
    void draw(DrawBatch& batch) const;
    int commandCount() const { return int(commands_.size()); }

private:
    struct Command {
        Rect rect;
        std::shared_ptr<Texture> texture;
        Color color;
        int depth;
    };
    std::vector<Command> commands_;
    std::vector<Command> prepares_;
    bool open_ = false;
};

}  // namespace toy

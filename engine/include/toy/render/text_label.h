// Text label: text shown in the world at its object's transform. `size` is the height of
// one line in world units; `anchor` is the point of the text's box that sits at the
// object's position (fractions from its bottom left); lines are aligned within the box.
// The text is drawn for the pixel size the camera shows it at, and drawn again only
// when the text, the style or that size changes.
#pragma once

#include <memory>
#include <string>

#include "toy/render/drawable.h"
#include "toy/render/text_rasterizer.h"
#include "toy/render/texture.h"
#include "toy/scene/field_traits.h"

namespace toy {

class TextLabel : public Drawable {
    TOY_TYPE(TextLabel)

public:
    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    const Color& color() const { return color_; }
    void setColor(const Color& color) { color_ = color; }
    float size() const { return size_; }
    void setSize(float size) { size_ = size; }
    TextAlign alignment() const { return alignment_; }
    void setAlignment(TextAlign alignment) { alignment_ = alignment; }
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 anchor) { anchor_ = anchor; }
    bool bold() const { return bold_; }
    void setBold(bool bold) { bold_ = bold; }

    Bounds bounds() const override;
    void draw(DrawBatch& batch) override;
    void describe(Describe& d) override;

private:
    // The rendered text for a line height of `linePixels`, made again when needed.
    const Texture* textureFor(int linePixels) const;
    // World size of the text's box.
    Vec2 boxSize() const;

    std::string text_;
    Color color_ = Color::white();
    float size_ = 0.5f;
    TextAlign alignment_ = TextAlign::Center;
    Vec2 anchor_{0.5f, 0.5f};
    bool bold_ = false;

    struct Rendered {
        std::string text;
        int linePixels = 0;
        bool bold = false;
        TextAlign alignment = TextAlign::Center;
        std::shared_ptr<Texture> texture;
    };
    mutable Rendered rendered_;
};

}  // namespace toy

TOY_ENUM_NAMES(toy::TextAlign, "Left", "Center", "Right");

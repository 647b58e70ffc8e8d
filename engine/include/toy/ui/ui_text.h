// UI text: a string drawn in its element's rectangle in the engine's font, in its colour, at
// fontSize canvas units. It is drawn for the pixel size it is shown at and again only when
// the text, the style or that size changes. Not a raycast target by default, so that a
// label lets pointers reach the button under it.
#pragma once

#include <memory>
#include <string>

#include "toy/render/text_label.h"
#include "toy/render/texture.h"
#include "toy/ui/drawn_size.h"
#include "toy/ui/graphic.h"

namespace toy {

enum class VerticalAlign { Top, Middle, Bottom };

class UiText : public Graphic {
    TOY_TYPE(UiText)

public:
    UiText() { raycastTarget_ = false; }

    // Lines break at '\n' and, with wrap on, between words where a line would pass the
    // rectangle's width. Text that does not fit overflows the rectangle.
    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    float fontSize() const { return fontSize_; }
    void setFontSize(float size) { fontSize_ = size; }
    TextAlign alignment() const { return alignment_; }
    void setAlignment(TextAlign alignment) { alignment_ = alignment; }
    VerticalAlign verticalAlignment() const { return verticalAlignment_; }
    void setVerticalAlignment(VerticalAlign alignment) { verticalAlignment_ = alignment; }
    bool bold() const { return bold_; }
    void setBold(bool bold) { bold_ = bold; }
    bool wrap() const { return wrap_; }
    void setWrap(bool wrap) { wrap_ = wrap; }
    // A bar after the last character, for input fields.
    void setCaretVisible(bool visible) { caretVisible_ = visible; }
    bool caretVisible() const { return caretVisible_; }

    void paint(UiPainter& painter) override;
    void describe(Describe& d) override;

private:
    struct Rendered {
        std::string text, lines;
        int pixelSize = 0;
        bool bold = false, wrap = false;
        TextAlign alignment = TextAlign::Center;
        float wrapWidth = 0;     // in the element's units
        int lastLineWidth = -1;  // pixels; -1 until a caret needs it
        std::shared_ptr<Texture> texture;
    };

    // The rendered text for `pixelSize` pixels a font size, and `width` units of room;
    // while its size changes frame after frame, bigger text serves, and text growing toward
    // `restPixelSize` (its size at its canvas's scale) is drawn once at that size.
    const Rendered& rendered(int pixelSize, float width, int restPixelSize);
    std::string wrapped(int pixelSize, float pixelWidth) const;
    void paintCaret(UiPainter& painter, const Rect& box, int lines);

    std::string text_;
    float fontSize_ = 32;
    TextAlign alignment_ = TextAlign::Center;
    VerticalAlign verticalAlignment_ = VerticalAlign::Middle;
    bool bold_ = false;
    bool wrap_ = true;
    bool caretVisible_ = false;
    Rendered rendered_;
    DrawnSize size_;
};

}  // namespace toy

TOY_ENUM_NAMES(toy::VerticalAlign, "Top", "Middle", "Bottom");

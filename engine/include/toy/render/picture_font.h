// Picture font: colour pictures named by their character ("🐶", "🍔"), drawn from a colour
// picture font (Noto Color Emoji, one bitmap size of about 136x128 px). Each character is
// rendered once and kept; fitted() scales it smoothly into any box. When the font or a
// character is missing the result is empty and the caller draws its fallback: the missing
// font is logged once, each missing character once.
#pragma once

#include <string>
#include <string_view>

#include "toy/render/image.h"

namespace toy {

class PictureFont {
public:
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

    // The character at the font's own size; empty when it cannot be drawn.
    static const Image& glyph(std::string_view character);
    // The character scaled to fit `width` x `height` keeping its shape, centred in an image of
    // exactly that size; empty when it cannot be drawn.
    static Image fitted(std::string_view character, int width, int height);
    // Another font file (tests, other installs); forgets the pictures drawn so far.
    static void setFontPath(std::string path);
};

}  // namespace toy

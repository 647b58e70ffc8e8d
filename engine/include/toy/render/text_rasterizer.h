// Text rasterizer: UTF-8 text to an antialiased Image in the engine's font (DejaVu Sans,
// regular or bold), for world-space labels and shape labels. Lines break at '\n' and
// are aligned within the text's box. Fonts open on first use and stay open per size.
#pragma once

#include <string_view>

#include "toy/core/color.h"
#include "toy/render/image.h"

namespace toy {

enum class TextAlign { Left, Center, Right };

class TextRasterizer {
public:
    // An empty image for empty text, or (with a warning, once) when no font can be opened.
    static Image render(std::string_view text, int pixelSize, const Color& color = Color::white(),
                        bool bold = false, TextAlign align = TextAlign::Center);
};

}  // namespace toy

/*
 * Draws UTF-8 text into an image with SDL_ttf, one caller at a time. render() takes the
 * process-wide lock, asks a process-wide cache for the face of the wanted pixel size and weight,
 * sets the alignment on it and draws the text. The cache and the alignment kept in each face are
 * shared state, so both are touched only while the lock is held. Empty text, or a font that does
 * not open, gives an empty image.
 */
#include "toy/render/text_rasterizer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "surface_image.h"
#include "toy/core/log.h"
#include "ttf_lock.h"

namespace toy {
namespace {

constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";

// The open fonts of the process, closed (and the library shut) at exit. Text drawn while it
// grows or shrinks asks for a new pixel size every frame, and each open size holds its own
// face and glyphs: only the most recently used few stay open.
class FontCache {
public:
    static constexpr size_t kOpenSizes = 12;

    // The faces are closed before TTF_Quit, since they belong to the library it shuts.
    ~FontCache() {
        for (auto& [key, font] : fonts_) TTF_CloseFont(font.font);
        if (initialized_) TTF_Quit();
    }

    TTF_Font* font(int pixelSize, bool bold) {
        // A failed start is remembered, so it is tried and logged once.
        if (!initialized_ && !failed_) {
            initialized_ = TTF_Init() == 0;
            failed_ = !initialized_;
            if (failed_) log::warning("cannot start the font library: ", TTF_GetError());
        }
        if (!initialized_) return nullptr;
        // Clamped before the key is made: sizes 512 and 600 share one entry.
        pixelSize = std::clamp(pixelSize, 1, 512);
        const auto key = std::make_pair(pixelSize, bold);
        if (auto it = fonts_.find(key); it != fonts_.end()) {
            it->second.lastUse = ++uses_;
            return it->second.font;
        }
        // Makes room before opening, so no more than kOpenSizes faces are open at once. This can
        // close a face handed out earlier, so a caller may not keep the pointer past its lock.
        if (fonts_.size() >= kOpenSizes) {
            auto oldest = std::min_element(fonts_.begin(), fonts_.end(), [](const auto& a, const auto& b) {
                return a.second.lastUse < b.second.lastUse;
            });
            TTF_CloseFont(oldest->second.font);
            fonts_.erase(oldest);
        }
        const std::string path = std::string(kFontDir) + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
        TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
        if (!font) {
            if (!warnedMissing_) log::warning("cannot open font ", path, ": ", TTF_GetError());
            warnedMissing_ = true;
            return nullptr;
        }
        fonts_[key] = {font, ++uses_};
        return font;
    }

private:
    struct OpenFont {
        TTF_Font* font;
        uint64_t lastUse;
    };
    std::map<std::pair<int, bool>, OpenFont> fonts_;
    uint64_t uses_ = 0;
    bool initialized_ = false, failed_ = false, warnedMissing_ = false;
};

FontCache& fonts() {
    static FontCache cache;
    return cache;
}

int toTtfAlign(TextAlign align) {
    switch (align) {
        case TextAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        default:
            return TTF_WRAPPED_ALIGN_CENTER;
    }
}

}  // namespace

std::mutex& ttfLock() {
    static std::mutex lock;
    return lock;
}

Image TextRasterizer::render(std::string_view text, int pixelSize, const Color& color, bool bold,
                             TextAlign align) {
    const std::lock_guard lock(ttfLock());
    TTF_Font* font = text.empty() ? nullptr : fonts().font(pixelSize, bold);
    if (!font) return {};
    TTF_SetFontWrappedAlign(font, toTtfAlign(align));
    // A string_view need not end in a zero byte, which the C call relies on.
    const std::string utf8(text);
    const auto byte = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    // The ink is opaque here; the colour's alpha is applied to the finished pixels below.
    const SDL_Color ink{byte(color.r), byte(color.g), byte(color.b), 255};
    Image image = takeSurface(TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), ink, 0));
    if (image.empty()) return {};
    // Every fourth byte from index 3 is a pixel's alpha, scaled in place: 128 with a colour alpha
    // of 0.5 becomes 64.
    if (color.a < 1)
        for (size_t i = 3; i < image.bytes().size(); i += 4)
            image.bytes()[i] = byte(image.bytes()[i] / 255.0f * color.a);
    return image;
}

}  // namespace toy

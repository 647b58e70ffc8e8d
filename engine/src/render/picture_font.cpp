#include "toy/render/picture_font.h"

#include <SDL_ttf.h>

#include <map>
#include <set>

#include "surface_image.h"
#include "toy/core/log.h"
#include "ttf_lock.h"

namespace toy {
namespace {

// The glyph's own pixel size: colour bitmap fonts come in one size, and this opens it.
constexpr int kFontSize = 109;

// The open picture font of the process and the pictures drawn from it, released at exit.
class PictureCache {
public:
    ~PictureCache() {
        close();
        if (startedTtf_) TTF_Quit();
    }

    void setPath(std::string path) {
        close();
        path_ = std::move(path);
        warnedFont_ = false;
        missing_.clear();
    }

    const Image& glyph(std::string_view character) {
        static const Image none;
        const std::string key(character);
        if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
        TTF_Font* font = open();
        if (!font || key.empty()) return none;
        if (!provided(font, key)) {
            if (missing_.insert(key).second) log::warning("no picture for \"", key, "\" in ", path_);
            return none;
        }
        Image image = render(font, key);
        if (image.empty()) return none;
        return glyphs_.emplace(key, std::move(image)).first->second;
    }

private:
    TTF_Font* open() {
        if (font_ || warnedFont_) return font_;
        // The library counts its users: this one shuts it only after closing its font.
        if (!startedTtf_ && TTF_Init() != 0) {
            log::warning("cannot start the font library for pictures: ", TTF_GetError());
            warnedFont_ = true;
            return nullptr;
        }
        startedTtf_ = true;
        font_ = TTF_OpenFont(path_.c_str(), kFontSize);
        if (!font_) {
            log::warning("no picture font at ", path_, " (", TTF_GetError(),
                         "); pictures are drawn as shapes");
            warnedFont_ = true;
        }
        return font_;
    }

    // Whether the font has the character's first code point (the rest may be joiners and
    // selectors that shape it).
    static bool provided(TTF_Font* font, const std::string& utf8) {
        const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
        uint32_t code = s[0];
        int extra = code >= 0xF0 ? 3 : code >= 0xE0 ? 2 : code >= 0xC0 ? 1 : 0;
        if (extra) code &= 0x3F >> extra;
        for (int i = 1; i <= extra && i < int(utf8.size()); ++i) code = (code << 6) | (s[i] & 0x3F);
        return TTF_GlyphIsProvided32(font, code) != 0;
    }

    static Image render(TTF_Font* font, const std::string& utf8) {
        return takeSurface(TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255}));
    }

    void close() {
        glyphs_.clear();
        if (font_) TTF_CloseFont(font_);
        font_ = nullptr;
    }

    std::string path_ = PictureFont::kDefaultPath;
    TTF_Font* font_ = nullptr;
    bool warnedFont_ = false, startedTtf_ = false;
    std::map<std::string, Image> glyphs_;
    std::set<std::string> missing_;
};

PictureCache& cache() {
    static PictureCache pictures;
    return pictures;
}

}  // namespace

// A glyph, once made, stays put until the font changes: it is read outside the lock.
const Image& PictureFont::glyph(std::string_view character) {
    const std::lock_guard lock(ttfLock());
    return cache().glyph(character);
}

Image PictureFont::fitted(std::string_view character, int width, int height) {
    const Image& source = glyph(character);
    if (source.empty() || width <= 0 || height <= 0) return {};
    const float scale = std::min(float(width) / source.width(), float(height) / source.height());
    const int w = std::max(1, int(source.width() * scale + 0.5f));
    const int h = std::max(1, int(source.height() * scale + 0.5f));
    Image out(width, height);
    out.blend(source.resized(w, h), (width - w) / 2, (height - h) / 2);
    return out;
}

void PictureFont::setFontPath(std::string path) {
    const std::lock_guard lock(ttfLock());
    cache().setPath(std::move(path));
}

}  // namespace toy

// Image: an RGBA8 picture in memory, rows top to bottom, straight (not premultiplied)
// alpha. Shapes and text rasterize into it, backends upload it as a texture and read
// the frame back into it; PNG files are read and written through SDL_image.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "toy/core/color.h"

namespace toy {

class Image {
public:
    Image() = default;
    Image(int width, int height, Color fill = Color::clear());

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    // Four bytes R, G, B, A of the pixel at (x, y), (0, 0) being the top left.
    uint8_t* pixel(int x, int y) { return &bytes_[(size_t(y) * width_ + x) * 4]; }
    const uint8_t* pixel(int x, int y) const { return &bytes_[(size_t(y) * width_ + x) * 4]; }
    Color at(int x, int y) const;
    void set(int x, int y, const Color& color);
    std::vector<uint8_t>& bytes() { return bytes_; }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

    // Draws `source` with its top left at (x, y), multiplied by `tint`, alpha over.
    void blend(const Image& source, int x, int y, const Color& tint = Color::white());

    // A smooth copy at another size: each pixel averages the area it covers (alpha
    // weighted, so clear texels lend no colour); empty for an empty image or size.
    Image resized(int width, int height) const;

    // Logs an error and returns false when the file cannot be written.
    bool savePng(const std::string& path) const;
    // The PNG file's bytes; empty (logged) for an empty image or when encoding fails.
    std::vector<uint8_t> encodePng() const;
    // Any format SDL_image reads; logs a warning and returns none when it cannot.
    static std::optional<Image> load(const std::string& path);
    // The same from the file's bytes in memory; `name` says what they are in the warning.
    static std::optional<Image> decode(std::span<const uint8_t> bytes, const std::string& name);

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> bytes_;
};

}  // namespace toy

/*
 * Holds an RGBA picture with 8 bits per channel, straight alpha and rows without padding, and
 * blends, scales, reads and writes it. Pixel work converts bytes to floats and rounds back to
 * bytes at the end. PNG output lends the pixel bytes to an SDL surface. load and decode both pass
 * what SDL_image gives them through fromSurface, which logs a failure and returns no image.
 */
#include "toy/render/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "surface_image.h"
#include "toy/core/log.h"

namespace toy {
namespace {

// Rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. Values outside 0 to 1 are clamped, and a byte
// read by at comes back unchanged through set.
uint8_t toByte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Premultiplied sample of the source at a fractional position (texel centres at .5).
void bilinear(const Image& source, float x, float y, float out[4]) {
    // Moves to texel-centre coordinates and clamps, so samples past the border repeat the edge
    // texel. An x of 2.25 becomes 1.75: texels 1 and 2 get the weights 0.25 and 0.75.
    x = std::clamp(x - 0.5f, 0.0f, float(source.width() - 1));
    y = std::clamp(y - 0.5f, 0.0f, float(source.height() - 1));
    const int x0 = int(x), y0 = int(y);
    const int x1 = std::min(x0 + 1, source.width() - 1), y1 = std::min(y0 + 1, source.height() - 1);
    const float fx = x - x0, fy = y - y0;
    const float weights[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
    const uint8_t* texels[4] = {source.pixel(x0, y0), source.pixel(x1, y0), source.pixel(x0, y1),
                                source.pixel(x1, y1)};
    for (int i = 0; i < 4; ++i) {
        // Colour is weighted by alpha so that transparent texels do not tint their neighbours. The
        // result is added to out, which the caller must zero first; colours add up on a scale of 0
        // to 255, alpha on 0 to 1.
        const float a = texels[i][3] / 255.0f * weights[i];
        out[0] += texels[i][0] * a;
        out[1] += texels[i][1] * a;
        out[2] += texels[i][2] * a;
        out[3] += a;
    }
}

}  // namespace

// Negative sizes become 0, which gives an empty image.
Image::Image(int width, int height, Color fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), bytes_(size_t(width_) * height_ * 4) {
    const uint8_t rgba[4] = {toByte(fill.r), toByte(fill.g), toByte(fill.b), toByte(fill.a)};
    for (size_t i = 0; i < bytes_.size(); i += 4) std::memcpy(&bytes_[i], rgba, 4);
}

Color Image::at(int x, int y) const {
    const uint8_t* p = pixel(x, y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::set(int x, int y, const Color& color) {
    uint8_t* p = pixel(x, y);
    p[0] = toByte(color.r);
    p[1] = toByte(color.g);
    p[2] = toByte(color.b);
    p[3] = toByte(color.a);
}

// Source-over blending with straight alpha. The position may be negative: the part of the source
// outside this image is cut off.
void Image::blend(const Image& source, int x, int y, const Color& tint) {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + source.width(), width_), y1 = std::min(y + source.height(), height_);
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            const uint8_t* s = source.pixel(px - x, py - y);
            uint8_t* d = pixel(px, py);
            const float sa = s[3] / 255.0f * tint.a;
            // Nothing to add, and skipping it also keeps outA above zero for the division below.
            if (sa <= 0) continue;
            const float da = d[3] / 255.0f;
            // Half-opaque over half-opaque gives 0.5 + 0.5 * 0.5 = 0.75; the colours are weighted
            // by their share of that, then divided by it to get straight alpha back.
            const float outA = sa + da * (1 - sa);
            const float tints[3] = {tint.r, tint.g, tint.b};
            for (int c = 0; c < 3; ++c) {
                const float sc = s[c] / 255.0f * tints[c], dc = d[c] / 255.0f;
                d[c] = toByte((sc * sa + dc * da * (1 - sa)) / outA);
            }
            d[3] = toByte(outA);
        }
    }
}

Image Image::resized(int width, int height) const {
    const Image& source = *this;
    if (source.empty() || width <= 0 || height <= 0) return {};
    Image out(width, height);
    const float sx = float(source.width()) / width, sy = float(source.height()) / height;
    // Enough samples per target pixel to cover the source area it stands for.
    const int nx = std::max(1, int(std::ceil(sx))), ny = std::max(1, int(std::ceil(sy)));
    // From 10 columns to 4, sx is 2.5 and nx is 3, so target column 0 samples the source at about
    // 0.42, 1.25 and 2.08.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (int j = 0; j < ny; ++j)
                for (int i = 0; i < nx; ++i)
                    bilinear(source, (x + (i + 0.5f) / nx) * sx, (y + (j + 0.5f) / ny) * sy, sum);
            uint8_t* d = out.pixel(x, y);
            const float alpha = sum[3] / float(nx * ny);
            // A fully transparent pixel has no alpha to divide by, so it keeps the fill that out
            // started with.
            if (sum[3] <= 0) continue;
            // Dividing by the summed alpha undoes the weighting: one opaque red sample and one
            // clear sample give red 255 with alpha 128, not a darker red.
            for (int c = 0; c < 3; ++c) d[c] = uint8_t(std::clamp(sum[c] / sum[3], 0.0f, 255.0f) + 0.5f);
            d[3] = uint8_t(std::clamp(alpha * 255.0f, 0.0f, 255.0f) + 0.5f);
        }
    }
    return out;
}

bool Image::savePng(const std::string& path) const {
    if (empty()) {
        log::error("cannot write an empty image to ", path);
        return false;
    }
    // The surface borrows bytes_ without copying, so the pixels have to stay in place until it is
    // freed; SDL_FreeSurface leaves borrowed pixels alone and accepts null.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(bytes_.data()), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
    const bool ok = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) log::error("cannot write ", path, ": ", SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

namespace {

// An SDL stream that appends what is written to a byte vector.
SDL_RWops* memoryWriter(std::vector<uint8_t>& out) {
    // The stream points at the vector without owning it, so the vector must outlive it. Closing
    // frees the stream and keeps the bytes.
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &out;
    stream->size = [](SDL_RWops* self) -> Sint64 {
        return Sint64(static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    stream->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        const auto size = Sint64(static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1)->size());
        // Only ever at the end: a writer that asks where it is gets the size.
        if (offset == 0 && whence != RW_SEEK_SET) return size;
        return SDL_SetError("a memory writer only appends");
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto& bytes = *static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1);
        const auto* from = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), from, from + size * count);
        return count;
    };
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

}  // namespace

std::vector<uint8_t> Image::encodePng() const {
    std::vector<uint8_t> bytes;
    if (empty()) {
        log::error("cannot encode an empty image");
        return bytes;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(bytes_.data()), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_RWops* stream = surface ? memoryWriter(bytes) : nullptr;
    // The 1 makes IMG_SavePNG_RW close the stream, so it is not freed here.
    const bool ok = stream && IMG_SavePNG_RW(surface, stream, 1) == 0;
    if (!ok) {
        log::error("cannot encode a ", width_, "x", height_, " image as PNG: ", SDL_GetError());
        // Part of the PNG may already be in the vector; an empty result is how callers see the
        // failure.
        bytes.clear();
    }
    SDL_FreeSurface(surface);
    return bytes;
}

namespace {

std::optional<Image> fromSurface(SDL_Surface* loaded, const std::string& path) {
    if (!loaded) {
        log::warning("cannot read image ", path, ": ", IMG_GetError());
        return std::nullopt;
    }
    Image image = takeSurface(loaded);
    if (image.empty()) {
        log::warning("cannot convert image ", path, ": ", SDL_GetError());
        return std::nullopt;
    }
    return image;
}

}  // namespace

std::optional<Image> Image::load(const std::string& path) {
    return fromSurface(IMG_Load(path.c_str()), path);
}

std::optional<Image> Image::decode(std::span<const uint8_t> bytes, const std::string& name) {
    // The stream reads the caller's bytes in place, and the 1 makes IMG_Load_RW close it. The name
    // only serves the log.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    return fromSurface(stream ? IMG_Load_RW(stream, 1) : nullptr, name);
}

}  // namespace toy

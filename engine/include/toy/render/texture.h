// Texture: an image ready to draw, shared by the sprites and labels that show it.
// Always made through create() (backends keep a weak link to it): the backend that
// draws it first uploads it, and drops its copy once the last owner lets it go.
// A picture that changes (paint baked into it) is edited in place through edit(),
// which raises its version: backends and caches that hold a copy of an older version
// make theirs again. As an asset, content describes it like a sprite (an image file or
// a shape).
#pragma once

#include <cstdint>
#include <memory>

#include "toy/render/image.h"
#include "toy/scene/asset.h"

namespace toy {

class Texture : public Asset, public std::enable_shared_from_this<Texture> {
public:
    static std::shared_ptr<Texture> create(Image image) {
        return std::shared_ptr<Texture>(new Texture(std::move(image)));
    }

    const Image& image() const { return image_; }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    // The image to change; the change must be done before the texture is drawn again.
    Image& edit() {
        ++version_;
        return image_;
    }
    // Raised by every edit(); copies made from another version are out of date.
    uint64_t version() const { return version_; }

    // Where the last backend that uploaded this texture keeps its copy; for backends only.
    struct Upload {
        uint64_t backend = 0;
        int slot = -1;
        uint64_t version = 0;  // of the image sent
    };
    Upload& upload() const { return upload_; }

private:
    explicit Texture(Image image) : image_(std::move(image)) {}
    Image image_;
    uint64_t version_ = 0;
    mutable Upload upload_;
};

}  // namespace toy

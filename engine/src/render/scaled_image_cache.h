// Scaled image cache: the pixels the software canvas reads from textures. A texture's
// texels in the canvas's byte order (its own image when that order is red first), and a
// part of a texture stretched to the size it is drawn at, filtered bilinearly, made on
// first use and kept while it is drawn at that size. An entry made from an older version
// of its texture (edited since) is made again; an entry goes when its texture is let go,
// when it has not been drawn for a while, or, oldest first, when the entries pass their
// budget.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "toy/render/texture.h"
#include "toy/render/vertex.h"

namespace toy {

class ScaledImageCache {
public:
    struct Pixels {
        const uint32_t* data = nullptr;
        int width = 0, height = 0;  // rows of `width` pixels
    };
    struct Stretch {
        PixelRect source;  // texels, inside the texture
        bool flipX = false, flipY = false;
        int width = 0, height = 0;  // drawn size, at least 1 x 1
        bool operator==(const Stretch&) const = default;
    };

    // Frames an entry stays without being drawn, and the bytes all of them may hold.
    static constexpr uint64_t kKeepFrames = 30;
    static constexpr size_t kBudgetBytes = size_t(16) << 20;

    Pixels texels(const Texture& texture, bool bgr);
    Pixels stretched(const Texture& texture, const Stretch& stretch, bool bgr);
    void endFrame();

    size_t entries() const { return stretched_.size() + converted_.size(); }
    size_t bytes() const { return bytes_; }
    // Stretched images made since the cache began (a miss each).
    uint64_t stretchesMade() const { return made_; }

    // The texels of `source` stretched to `width` x `height`: each target pixel's centre
    // mapped into the source and the four texels around it mixed with 7-bit weights, the
    // edges held at the border texels.
    static void stretch(const uint32_t* texels, int texelsPerRow, PixelRect source, int width, int height,
                        uint32_t* out);

private:
    struct Key {
        const Texture* texture;
        Stretch stretch;
        bool bgr;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        std::weak_ptr<const Texture> owner;
        uint64_t version = 0;  // of the texture it was made from
        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
        uint64_t lastUsed = 0;
    };

    Entry* find(const Key& key, const Texture& texture);
    Entry& add(const Key& key, const Texture& texture, std::vector<uint32_t> pixels, int width, int height);
    void trimToBudget();

    std::unordered_map<Key, Entry, KeyHash> stretched_;
    std::unordered_map<Key, Entry, KeyHash> converted_;
    uint64_t frame_ = 0;
    size_t bytes_ = 0;
    uint64_t made_ = 0;
};

}  // namespace toy

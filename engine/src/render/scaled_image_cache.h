// Scaled image cache: the pixels the software canvas reads from textures. A texture's
// texels in the canvas's byte order (its own image when that order is red first), and a
// part of a texture stretched to the size it is drawn at, filtered bilinearly, made on
// first use and kept while it is drawn at that size (not while the size changes frame
// after frame: its rows are then stretched as drawn). An opaque part may be stretched in
// steps over a few frames (its rows in order), drawn meanwhile straight from its texels.
// An entry made from an older version of its texture (edited since) is made again; an
// entry goes when its texture is let go, when it has not been drawn for a while, or,
// oldest first, when the entries pass their budget.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <unordered_map>
#include <unordered_set>
#include <utility>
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

    // A stretched copy being made in steps: its first `rows` rows are made; the rest can
    // be stretched from `texels` (the texture in the canvas's byte order).
    struct Steps {
        Pixels copy;
        int rows = 0;
        Pixels texels;
    };

    // Frames an entry stays without being drawn, and the bytes all of them may hold.
    static constexpr uint64_t kKeepFrames = 30;
    static constexpr size_t kBudgetBytes = size_t(16) << 20;
    // Steps (frames) an opaque stretched copy is made in.
    static constexpr int kSteps = 8;

    Pixels texels(const Texture& texture, bool bgr);
    // The whole stretched copy (what is left of one being made in steps made now).
    Pixels stretched(const Texture& texture, const Stretch& stretch, bool bgr);
    // One more step of an unflipped stretched copy: when the part of the texture is
    // opaque, another kSteps-th of its rows; otherwise all of it at once.
    Steps stretchedInSteps(const Texture& texture, const Stretch& stretch, bool bgr);
    // The texture is on screen this frame though not drawn again (the pixels it left are
    // kept): its entries count as used.
    void keep(const Texture& texture) { kept_.insert(&texture); }
    // Whether the picture is changing size frame after frame: drawn at another size in the
    // last frame, at this one not yet, and no copy kept at it. Then its rows are best
    // stretched as they are drawn (stretchRows), not kept as a copy made for one frame.
    bool changingSize(const Texture& texture, const Stretch& stretch, bool bgr);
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
    // Rows [first, end) of that stretch, row `first` at `out` and each next `outPitch`
    // pixels on: the same pixels the whole stretch gives them.
    static void stretchRows(const uint32_t* texels, int texelsPerRow, PixelRect source, int width, int height,
                            int first, int end, uint32_t* out, size_t outPitch);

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
    // Pixels left unset when made: every one is written before it is read, and a copy
    // made in steps touches its memory a step at a time.
    template <class T>
    struct Unset : std::allocator<T> {
        template <class U>
        struct rebind {
            using other = Unset<U>;
        };
        Unset() = default;
        template <class U>
        Unset(const Unset<U>&) {}
        template <class U>
        void construct(U* p) {
            ::new (static_cast<void*>(p)) U;
        }
        template <class U, class... Args>
        void construct(U* p, Args&&... args) {
            ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
        }
    };
    using Buffer = std::vector<uint32_t, Unset<uint32_t>>;

    struct Entry {
        std::weak_ptr<const Texture> owner;
        uint64_t version = 0;  // of the texture it was made from
        Buffer pixels;
        int width = 0, height = 0;
        uint64_t lastUsed = 0;
        int rows = 0;  // made so far (of a stretched copy made in steps)
    };

    Entry* find(const Key& key, const Texture& texture);
    Entry& add(const Key& key, const Texture& texture, Buffer pixels, int width, int height);
    Entry& make(const Key& key, const Texture& texture, const Pixels& texels);
    void makeRows(Entry& entry, const Key& key, const Pixels& texels, int end);
    void trimToBudget();

    std::unordered_map<Key, Entry, KeyHash> stretched_;
    std::unordered_map<Key, Entry, KeyHash> converted_;
    // The frame (counted from one) each picture (a key without a size) was last drawn in,
    // and each size of it last drawn at without a copy.
    std::unordered_map<Key, uint64_t, KeyHash> drawn_;
    std::unordered_map<Key, uint64_t, KeyHash> asked_;
    uint64_t frame_ = 0;
    std::unordered_set<const Texture*> kept_;  // by keep() this frame
    size_t bytes_ = 0;
    uint64_t made_ = 0;
};

}  // namespace toy

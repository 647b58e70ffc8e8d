// Drawable: the base of every component the Renderer draws (sprites, lines, trails,
// text, particles). It is drawn while it is enabled and its object is active in the
// scene, sorted by sorting layer, then order in the layer, then z (farther first), and
// skipped by cameras whose culling mask lacks its object's layer or that do not see
// its bounds.
#pragma once

#include <string>

#include "toy/render/bounds.h"
#include "toy/render/draw_batch.h"
#include "toy/scene/behaviour.h"

namespace toy {

class SortingLayers;

class Drawable : public Behaviour {
    TOY_TYPE(Drawable)

public:
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void setSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }

    // The world box it covers; cameras that do not see it skip it.
    virtual Bounds bounds() const = 0;
    // Gives the batch its triangles, in world units, for the batch's camera view.
    virtual void draw(DrawBatch& batch) = 0;

    void onEnable() override;
    void onDisable() override;
    void describe(Describe& d) override;

private:
    friend class Renderer;
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
    // Kept by the Renderer: place in its list, order of first registration, cached layer index.
    int slot_ = -1;
    uint64_t sequence_ = 0;
    std::string cachedLayerName_;
    uint64_t cachedLayersVersion_ = 0;
    int cachedLayer_ = 0;
};

}  // namespace toy

// Renderer: the World's drawing system (world.system<Renderer>()). Each frame, in the
// render phase, it moves trails along, then draws every enabled camera by depth (each
// clears its viewport; the bars outside every viewport stay black), its drawables by
// sorting layer, order in layer and z, and last the overlay pass. Particles advance in
// the frame's timed phase. It draws through its backend: a null backend that follows
// the World's screen size until a real one is set; a real one sets the screen size.
// Content declares its sorting layers, back to front, in build.json:
//   {"scenes": [...], "sortingLayers": ["Back", "Default", "Props", "FrontUI"]}
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "toy/render/overlay.h"
#include "toy/render/render_backend.h"
#include "toy/render/snapshot.h"
#include "toy/render/sorting_layers.h"
#include "toy/scene/system.h"

namespace toy {

class Camera;
class Drawable;
class NullBackend;
class ParticleSystem;
class TrailRenderer;

class Renderer : public System {
public:
    struct FrameStats {
        int cameras = 0;
        int drawn = 0;   // drawables drawn, summed over cameras
        int culled = 0;  // skipped by a camera's mask or view
    };

    Renderer();
    ~Renderer() override;

    // The backend to draw through from now on; null goes back to the null backend.
    void setBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& backend() { return *backend_; }
    SortingLayers& sortingLayers() { return sortingLayers_; }
    Overlay& overlay() { return overlay_; }
    // Cameras in drawing order (depth, then the order they were enabled in).
    std::vector<Camera*> cameras() const;
    Camera* mainCamera() const;
    const FrameStats& frameStats() const { return stats_; }
    // Wall-clock seconds the last frame took to be shown once drawn (the backend's end of
    // frame: a window's present, which may wait for the screen).
    double lastPresentSeconds() const { return presentSeconds_; }

    // Draws the scene as it is now (with the last overlay pass, whose hooks are not
    // called again) and reads it back; none (logged) when the backend keeps no pixels.
    std::optional<Image> capture(World& world);
    // capture() written as PNG; false, logged, when nothing could be written.
    bool screenshot(World& world, const std::string& path);
    // A picture of part of the world as it stands now, drawn on the CPU whatever the
    // backend (the null one too); the frame is untouched. None (logged) for an empty
    // area or a size past kMaxSnapshotSide.
    static constexpr int kMaxSnapshotSide = 4096;
    std::optional<Image> snapshot(World& world, const Snapshot& what);

    void input(World& world) override;
    void advance(World& world, float dt) override;
    void render(World& world) override;

    // Kept by the components themselves while they are enabled and active.
    void add(Drawable& drawable);
    void remove(Drawable& drawable);
    void add(Camera& camera);
    void remove(Camera& camera);

private:
    struct Item {
        int layer;
        int order;
        float z;
        uint64_t sequence;
        Drawable* drawable;
    };

    void syncScreen(World& world);
    void readDeclaredLayers(World& world);
    void drawScene(World& world);
    void drawCamera(Camera& camera, DrawBatch& batch);
    // Fills items_ with what a view of `seen` draws, in drawing order (only drawables under
    // `subjects` when there are any); returns how many the mask or the area left out.
    int gather(const Rect& seen, int mask, std::span<const Ref<SceneObject>> subjects);
    void runOverlayPass(World& world);
    int layerOf(Drawable& drawable);

    std::unique_ptr<RenderBackend> backend_;
    NullBackend* nullBackend_ = nullptr;  // the backend when it is the built-in one
    SortingLayers sortingLayers_;
    Overlay overlay_;
    std::vector<Drawable*> drawables_;
    std::vector<ParticleSystem*> particleSystems_;
    std::vector<TrailRenderer*> trails_;
    std::vector<Camera*> cameras_;
    std::vector<Item> items_;
    std::vector<PixelRect> covered_;  // this frame's cameras that paint their own background
    uint64_t nextSequence_ = 1;
    bool layersRead_ = false;
    FrameStats stats_;
    double presentSeconds_ = 0;
};

}  // namespace toy

/*
 * Keeps the registered cameras and drawables and turns them into pictures. render moves the
 * trails, collects the overlay from behaviours, then has drawScene draw the cameras by depth with
 * the overlay last, and endFrame presents it. capture draws the scene again without the trail step
 * or hooks and reads the pixels before endFrame; snapshot draws one area into its own
 * ImageBackend. Both routes refill the shared items_ through gather.
 */
#include "toy/render/renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <fstream>
#include <nlohmann/json.hpp>

#include "toy/core/log.h"
#include "toy/render/camera.h"
#include "toy/render/drawable.h"
#include "toy/render/image_backend.h"
#include "toy/render/null_backend.h"
#include "toy/render/particle_system.h"
#include "toy/render/trail_renderer.h"
#include "toy/scene/world.h"

namespace toy {
namespace {

template <class T>
void eraseValue(std::vector<T*>& list, T* value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

}  // namespace

Renderer::Renderer() { setBackend(nullptr); }
Renderer::~Renderer() = default;

// With none given a NullBackend steps in, so backend_ is used unchecked elsewhere. nullBackend_
// does not own it and is cleared first, as the old one dies with backend_.
void Renderer::setBackend(std::unique_ptr<RenderBackend> backend) {
    nullBackend_ = nullptr;
    if (!backend) {
        auto null = std::make_unique<NullBackend>();
        nullBackend_ = null.get();
        backend = std::move(null);
    }
    backend_ = std::move(backend);
}

// Equal depths keep the order they were added in. Sorting a copy leaves cameras_ alone for
// mainCamera, which takes the first match.
std::vector<Camera*> Renderer::cameras() const {
    std::vector<Camera*> ordered = cameras_;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    return ordered;
}

Camera* Renderer::mainCamera() const {
    for (Camera* c : cameras_)
        if (c->object().name() == "Main Camera") return c;
    return nullptr;
}

void Renderer::add(Drawable& drawable) {
    if (drawable.slot_ >= 0) return;
    // The number outlives remove, so a drawable added again keeps its place among equals; 0 means
    // none given yet.
    if (drawable.sequence_ == 0) drawable.sequence_ = nextSequence_++;
    drawable.slot_ = int(drawables_.size());
    drawables_.push_back(&drawable);
    if (auto* particles = dynamic_cast<ParticleSystem*>(&drawable)) particleSystems_.push_back(particles);
    if (auto* trail = dynamic_cast<TrailRenderer*>(&drawable)) trails_.push_back(trail);
}

// Fills the gap with the last drawable instead of shifting the rest: of slots 0 to 3, removing
// slot 1 moves slot 3 there. The order of drawables_ is therefore not kept.
void Renderer::remove(Drawable& drawable) {
    if (drawable.slot_ < 0) return;
    Drawable* last = drawables_.back();
    drawables_[size_t(drawable.slot_)] = last;
    last->slot_ = drawable.slot_;
    drawables_.pop_back();
    // Comes after last->slot_ is written, since the drawable removed may itself be the last.
    drawable.slot_ = -1;
    if (auto* particles = dynamic_cast<ParticleSystem*>(&drawable)) eraseValue(particleSystems_, particles);
    if (auto* trail = dynamic_cast<TrailRenderer*>(&drawable)) eraseValue(trails_, trail);
}

void Renderer::add(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void Renderer::remove(Camera& camera) { eraseValue(cameras_, &camera); }

// The null backend installed by setBackend takes the Screen's size; a backend that was given
// overwrites it.
void Renderer::syncScreen(World& world) {
    Screen& screen = world.screen();
    if (nullBackend_) {
        nullBackend_->setDrawableSize({screen.width, screen.height});
        return;
    }
    const glm::ivec2 size = backend_->drawableSize();
    screen.width = size.x;
    screen.height = size.y;
}

void Renderer::input(World& world) {
    if (!layersRead_) readDeclaredLayers(world);
    syncScreen(world);
}

void Renderer::advance(World&, float dt) {
    for (ParticleSystem* p : particleSystems_) p->simulate(dt);
}

void Renderer::readDeclaredLayers(World& world) {
    // Set before the file is opened, so a missing or malformed build.json is not tried again on
    // later frames.
    layersRead_ = true;
    const auto path = world.contentRoot() / "build.json";
    std::ifstream in(path);
    if (!in) return;
    const auto build = nlohmann::json::parse(in, nullptr, false);
    if (build.is_discarded() || !build.is_object() || !build.contains("sortingLayers")) return;
    const auto& layers = build["sortingLayers"];
    std::vector<std::string> names;
    // A value that is no list becomes a list of one null, which fails the string test and shares
    // its warning. One bad entry drops the whole list, as declare comes after the loop.
    for (const auto& name : layers.is_array() ? layers : nlohmann::json::array({nullptr})) {
        if (!name.is_string()) {
            log::warning("content error: build.json: \"sortingLayers\" is a list of names, got ",
                         layers.dump());
            return;
        }
        names.push_back(name.get<std::string>());
    }
    sortingLayers_.declare(names);
}

void Renderer::render(World& world) {
    for (TrailRenderer* trail : trails_) trail->follow(world.time());
    runOverlayPass(world);
    drawScene(world);
    const auto presentStart = std::chrono::steady_clock::now();
    backend_->endFrame();
    presentSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - presentStart).count();
}

std::optional<Image> Renderer::capture(World& world) {
    drawScene(world);
    auto pixels = backend_->readPixels();
    backend_->endFrame();
    if (!pixels) log::error("the ", nullBackend_ ? "null " : "", "backend keeps no pixels to capture");
    return pixels;
}

bool Renderer::screenshot(World& world, const std::string& path) {
    const auto pixels = capture(world);
    return pixels && pixels->savePng(path);
}

void Renderer::runOverlayPass(World& world) {
    overlay_.begin();
    // A copy: behaviours enabled or disabled by a hook change the World's list.
    const std::vector<Behaviour*> live = world.liveBehaviours();
    for (Behaviour* b : live) {
        // Asked right before each hook, so a behaviour disabled by an earlier hook is skipped.
        if (!b || !b->isActiveAndEnabled()) continue;
        try {
            b->onOverlay();
        } catch (const std::exception& e) {
            log::error("exception in ", b->typeName(), ".onOverlay on '", b->name(), "': ", e.what());
        }
    }
    overlay_.end();
}

void Renderer::drawScene(World& world) {
    if (!layersRead_) readDeclaredLayers(world);
    syncScreen(world);
    stats_ = {};
    const std::vector<Camera*> ordered = cameras();
    covered_.clear();
    for (const Camera* camera : ordered)
        if (camera->clearFlags() == CameraClear::SolidColor) covered_.push_back(camera->view().windowRect());
    backend_->beginFrame(covered_);
    DrawBatch batch(*backend_);
    for (Camera* camera : ordered) drawCamera(*camera, batch);
    backend_->setClip(std::nullopt);
    batch.setView(nullptr);
    overlay_.draw(batch);
    batch.flush();
    backend_->finishDrawing();
}

int Renderer::layerOf(Drawable& d) {
    // The name is looked up again only when the drawable's name or the declared layers have
    // changed.
    if (d.cachedLayersVersion_ != sortingLayers_.version() || d.cachedLayerName_ != d.sortingLayerName_) {
        d.cachedLayer_ = sortingLayers_.index(d.sortingLayerName_);
        d.cachedLayerName_ = d.sortingLayerName_;
        d.cachedLayersVersion_ = sortingLayers_.version();
    }
    return d.cachedLayer_;
}

void Renderer::drawCamera(Camera& camera, DrawBatch& batch) {
    const CameraView view = camera.view();
    const PixelRect area = view.windowRect();
    if (area.width <= 0 || area.height <= 0) return;
    ++stats_.cameras;
    backend_->setClip(area);
    if (camera.clearFlags() == CameraClear::SolidColor) backend_->clear(area, camera.backgroundColor());

    stats_.culled += gather(view.visibleWorld(), camera.cullingMask(), {});
    batch.setView(&view);
    for (const Item& item : items_) item.drawable->draw(batch);
    // Flushed while this camera's clip still holds; the view is then dropped because it is a local
    // and the batch outlives it.
    batch.flush();
    batch.setView(nullptr);
    stats_.drawn += int(items_.size());
}

// Returns how many drawables the mask or bounds ruled out; those outside the subjects are skipped
// uncounted. A subject brings its descendants along, as chosen climbs the parents, and no subjects
// means no such filter.
int Renderer::gather(const Rect& seen, int mask, std::span<const Ref<SceneObject>> subjects) {
    const auto chosen = [&](const Drawable& d) {
        if (subjects.empty()) return true;
        for (const Transform* t = &d.transform(); t; t = t->parent())
            for (const Ref<SceneObject>& subject : subjects)
                if (subject.get() == &t->object()) return true;
        return false;
    };
    int culled = 0;
    items_.clear();
    for (Drawable* d : drawables_) {
        const int layer = d->object().layer();
        // The range test comes before the shift, which is undefined for layers outside 0 to 31.
        // Layer 3 needs the mask bit of value 8.
        if ((layer < 0 || layer > 31 || !(mask & (1 << layer))) || !d->bounds().rect().overlaps(seen)) {
            ++culled;
            continue;
        }
        if (!chosen(*d)) continue;
        items_.push_back({layerOf(*d), d->sortingOrder(), d->transform().position().z, d->sequence_, d});
    }
    // The sequence settles ties: std::sort is not stable and remove reorders drawables_, so equals
    // could otherwise swap places between frames.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;  // farther first: nearer ones cover them
        return a.sequence < b.sequence;
    });
    return culled;
}

// Rows that keep the area's proportions: 200 pixels across an 8 by 6 area give 200 * 6 / 8 = 150.
// Very flat areas still get one row.
int Snapshot::height() const {
    if (area.width <= 0 || area.height <= 0 || width <= 0) return 1;
    return std::max(1, int(std::lround(width * area.height / area.width)));
}

std::optional<Image> Renderer::snapshot(World& world, const Snapshot& what) {
    if (what.width <= 0 || what.width > kMaxSnapshotSide || what.height() > kMaxSnapshotSide ||
        !(what.area.width > 0) || !(what.area.height > 0)) {
        log::error("a snapshot of ", what.area.width, "x", what.area.height, " world units at ", what.width,
                   " pixels wide cannot be drawn");
        return std::nullopt;
    }
    if (!layersRead_) readDeclaredLayers(world);
    const glm::ivec2 size(what.width, what.height());
    ImageBackend target(size.x, size.y, what.background);
    const Vec2 centre = what.area.center();
    // The view takes half the area's height, so an area 6 units tall passes 3.
    const CameraView view(Vec3(centre, 0), what.area.height / 2, {0, 0, 1, 1}, size);
    target.beginFrame();
    // This overwrites items_, so a snapshot must not be taken from inside a Drawable's draw while
    // drawCamera walks that list.
    gather(view.visibleWorld(), what.cullingMask, what.subjects);
    DrawBatch batch(target);
    batch.setView(&view);
    for (const Item& item : items_) item.drawable->draw(batch);
    batch.flush();
    auto pixels = target.readPixels();
    target.endFrame();
    return pixels;
}

}  // namespace toy

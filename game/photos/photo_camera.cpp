/*
 * Renders the chosen subjects into a picture and files it in the album. A press sounds the shutter
 * and starts the flash, then takes the snapshot and hashes its bytes to compare it with the last
 * one kept. The stored hash changes only once the album has accepted a picture, so after a failed
 * save the same view can be tried again.
 */
#include "photos/photo_camera.h"

#include <functional>
#include <string_view>

#include "toy/core/log.h"
#include "toy/render/photo_album.h"
#include "toy/render/renderer.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/tween/tween_manager.h"

TOY_REGISTER(PhotoCamera);

namespace {

// The screen goes white and back, as a camera flash.
constexpr float kFlashTime = 0.15f, kFlashAlpha = 0.85f;

}  // namespace

void PhotoCamera::describe(toy::Describe& d) {
    d.field("subjects", subjects)
        .field("size", size)
        .field("pixelWidth", pixelWidth)
        .field("background", background)
        .field("label", label)
        .field("flash", flash)
        .field("shutter", shutter);
    d.method("TakePhoto", &PhotoCamera::TakePhoto);
}

toy::Snapshot PhotoCamera::framing() const {
    const toy::Vec2 centre(transform().position());
    toy::Snapshot what;
    // Half the size goes to each side: a size of 8 by 8 centred on (2, 1) covers (-2, -3) to (6,
    // 5).
    what.area = toy::Rect::fromMinMax(centre - size / 2.0f, centre + size / 2.0f);
    what.width = pixelWidth;
    what.background = background;
    what.subjects = subjects;
    return what;
}

void PhotoCamera::TakePhoto() {
    // Cleared first, so a failed snapshot, a repeated picture or a failed save all leave it empty.
    lastPhoto.clear();
    if (shutter) shutter->play();
    flashScreen();
    const auto picture = world().system<toy::Renderer>().snapshot(world(), framing());
    if (!picture) return;
    const auto& bytes = picture->bytes();
    // The set low bit keeps the hash from being 0, which means that nothing was kept yet.
    const size_t hash =
        std::hash<std::string_view>{}({reinterpret_cast<const char*>(bytes.data()), bytes.size()}) | 1;
    if (hash == lastKept_) {
        toy::log::info("The ", label, " photo is the same as the last one: not kept twice");
        return;
    }
    if (auto kept = toy::PhotoAlbum(world().photosFolder()).add(*picture, label)) {
        lastPhoto = std::move(*kept);
        lastKept_ = hash;
    }
}

void PhotoCamera::flashScreen() {
    toy::SpriteRenderer* cover = flash.get();
    if (!cover) return;
    auto& tweens = world().system<toy::TweenManager>();
    // A second press during a flash must end the running tween, or two would write the same alpha.
    tweens.kill(*cover);
    cover->setColor(cover->color().withAlpha(0));
    // Two yoyo loops take the alpha from 0 to 0.85 and back, 0.3 s in all.
    tweens
        .to<float>(
            *cover, [cover] { return cover->color().a; },
            [cover](const float& a) { cover->setColor(cover->color().withAlpha(a)); }, kFlashAlpha,
            kFlashTime)
        .setLoops(2, toy::LoopType::Yoyo);
}

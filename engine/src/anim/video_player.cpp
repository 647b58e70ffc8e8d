/*
 * Plays a clip on the object's sprite renderer or, fitted to the screen, on the overlay. A clip
 * has to be prepared first, meaning all its pictures are composed; that work waits for the next
 * advance, and a play asked for earlier starts then. Each advance moves the time, turns it into a
 * frame index and hands it to show, which acts only on a change. The overlay drawing reads the
 * frame and the time step that advance left behind.
 */
#include "toy/anim/video_player.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "toy/anim/animation_system.h"
#include "toy/core/log.h"
#include "toy/render/overlay.h"
#include "toy/render/sprite_renderer.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

namespace toy {

void VideoPlayer::setClip(std::shared_ptr<VideoClip> clip) {
    // Stopping comes first so that the old picture is cleared and the frame is back at -1;
    // otherwise the new clip's frame with the same index would look unchanged to show.
    stop();
    clip_ = std::move(clip);
    preparing_ = false;
}

// Compares the clip itself, so a new clip needs preparing, while setting the same one again does
// not.
bool VideoPlayer::isPrepared() const { return clip_ && preparedClip_ == clip_; }

void VideoPlayer::prepare() {
    if (!warnWithoutClip("prepare") && !isPrepared()) preparing_ = true;
}

void VideoPlayer::play() {
    if (warnWithoutClip("play")) return;
    visible_ = true;
    if (!isPrepared()) {
        prepare();
        startWhenPrepared_ = true;
        return;
    }
    // Playing after the end starts over; after a pause it goes on from the time kept.
    if (time_ >= clip_->duration()) time_ = 0;
    playing_ = true;
    show(clip_->frameAt(time_));
}

void VideoPlayer::pause() {
    playing_ = false;
    // Drops a pending start too, though the preparation itself still goes on.
    startWhenPrepared_ = false;
}

void VideoPlayer::stop() {
    pause();
    time_ = 0;
    visible_ = false;
    show(-1);
}

void VideoPlayer::advance(float dt) {
    if (preparing_) {
        preparing_ = false;
        if (!clip_) return;
        clip_->compose();
        preparedClip_ = clip_;
        // Handlers run before the pending start is looked at, so one that pauses, stops or changes
        // the clip here prevents it.
        prepareCompleted.invoke();
        if (std::exchange(startWhenPrepared_, false)) play();
        return;
    }
    if (!playing_ || !isPrepared()) return;
    step_ = dt * playbackSpeed_;
    time_ += step_;
    const float end = clip_->duration();
    const bool ended = time_ >= end;
    if (ended) {
        // A clip of zero length cannot loop, as fmod by 0 gives no usable time; it ends instead.
        if (looping_ && end > 0) {
            // Keeps the overshoot: with a duration of 3, time 3.2 goes on at 0.2. A step that
            // spans several rounds still reports a single loop point.
            time_ = std::fmod(time_, end);
        } else {
            time_ = end;
            playing_ = false;
        }
    }
    show(clip_->frameAt(time_));
    // Comes last, so that handlers find the time, the playing state and the picture settled and
    // may call play or stop.
    if (ended) loopPointReached.invoke();
}

void VideoPlayer::show(int frame) {
    if (frame == frame_) return;
    frame_ = frame;
    changed_ = true;
    if (renderMode_ != VideoRenderMode::SpriteRenderer) return;
    if (auto* renderer = getComponent<SpriteRenderer>())
        renderer->setSprite(frame >= 0 ? clip_->picture(frame) : nullptr);
}

bool VideoPlayer::warnWithoutClip(const char* what) {
    if (clip_) return false;
    // Only the first failed call logs, but the result is true each time there is no clip.
    if (!std::exchange(warned_, true))
        log::warning("video player on '", object().path(), "' cannot ", what, ": it has no clip");
    return true;
}

void VideoPlayer::onOverlay() {
    if (renderMode_ != VideoRenderMode::ScreenOverlay || !visible_ || frame_ < 0 || !isPrepared()) return;
    const float width = float(world().screen().width), height = float(world().screen().height);
    const Vec2 size = clip_->size();
    // The smaller ratio fits the whole picture. A 4 by 2 clip on a 1000 by 800 screen gets
    // min(250, 400) = 250, so it is 1000 by 500 and starts at y = 150.
    const float scale = std::min(width / size.x, height / size.y);
    const Vec2 shown = size * scale;
    const Rect picture{(width - shown.x) / 2, (height - shown.y) / 2, shown.x, shown.y};
    if (!backdrop_) backdrop_ = Sprite::fromShape(Shape{});
    const Color background = clip_->frames()[frame_].background;
    // Under an opaque picture only the bars need filling; one with transparent pixels needs the
    // backdrop behind all of it.
    if (clip_->opaque(frame_))
        for (const Rect& bar : letterbox(picture, width, height))
            Overlay::drawSprite(bar, backdrop_, background);
    else
        Overlay::drawSprite({0, 0, width, height}, backdrop_, background);
    Overlay::drawSprite(picture, clip_->picture(frame_));
    // The next picture's stretched copy is made ahead, a step a frame (the canvas makes one
    // in eight), over the frames just before it shows; not in a frame that shows a new
    // picture, which makes a step of its own copy.
    const int next = nextFrame();
    // The exchange stands first so that the mark is cleared whichever of the other tests fails.
    if (std::exchange(changed_, false) || next < 0 || !playing_ || step_ <= 0 || !clip_->opaque(next)) return;
    // When the next picture is the first of a new round, it shows at the clip's end, not at its
    // own time.
    const float at = next > frame_ ? clip_->frames()[size_t(next)].time : clip_->duration();
    // The quotient is the number of advances left: at time 1.9 with a step of 0.02, a frame due at
    // 2 is about 5 away.
    if ((at - time_) / step_ <= float(kPrepareFrames)) Overlay::prepareSprite(picture, clip_->picture(next));
}

int VideoPlayer::nextFrame() const {
    const int count = int(clip_->frames().size());
    if (frame_ + 1 < count) return frame_ + 1;
    return looping_ && count > 1 ? 0 : -1;
}

// The screen around an opaque picture, in whole pixels, as bars that do not overlap one
// another. Each reaches a pixel under the picture, so no column is left between them
// whether the picture's edge is cut at a whole pixel (the software canvas) or not; and
// a side is left out only when the picture covers it both ways.
std::vector<Rect> VideoPlayer::letterbox(const Rect& picture, float width, float height) {
    // For a picture 1000 by 500 at y = 150 on a 1000 by 800 screen, the top bar covers 0 to 151
    // and the bottom one 649 to 800; there are no side bars.
    const float x0 = float(int(picture.x)), y0 = float(int(picture.y));
    const float x1 = x0 + float(int(picture.width)), y1 = y0 + float(int(picture.height));
    const bool left = x0 > 0 || picture.x > 0, right = x1 < width || picture.x + picture.width < width;
    const bool top = y0 > 0 || picture.y > 0, bottom = y1 < height || picture.y + picture.height < height;
    const float upper = top ? std::min(y0 + 1, height) : 0;
    const float lower = bottom ? std::max(y1 - 1, upper) : height;
    std::vector<Rect> bars;
    if (top) bars.push_back({0, 0, width, upper});
    if (bottom) bars.push_back({0, lower, width, height - lower});
    // The upper and lower bars already meet, so no height is left for side bars.
    if (lower <= upper) return bars;
    if (left) bars.push_back({0, upper, std::min(x0 + 1, width), lower - upper});
    if (right) {
        const float from = std::max(x1 - 1, 0.0f);
        bars.push_back({from, upper, width - from, lower - upper});
    }
    return bars;
}

void VideoPlayer::describe(Describe& d) {
    d.field("clip", clip_)
        .field("playOnAwake", playOnAwake_)
        .field("isLooping", looping_)
        .field("playbackSpeed", playbackSpeed_)
        .field("renderMode", renderMode_)
        .field("prepareCompleted", prepareCompleted)
        .field("loopPointReached", loopPointReached)
        .method("Prepare", &VideoPlayer::prepare)
        .method("Play", &VideoPlayer::play)
        .method("Pause", &VideoPlayer::pause)
        .method("Stop", &VideoPlayer::stop);
}

void VideoPlayer::onCreate() {
    if (renderMode_ == VideoRenderMode::SpriteRenderer && !getComponent<SpriteRenderer>())
        object().addComponent<SpriteRenderer>();
}

// Time survives being disabled, so with playOnAwake a player enabled again goes on where it was.
void VideoPlayer::onEnable() {
    world().system<AnimationSystem>().add(*this);
    if (playOnAwake_) play();
}

void VideoPlayer::onDisable() {
    // Looks the system up without relying on it still being there.
    if (auto* system = world().findSystem<AnimationSystem>()) system->remove(*this);
}

TOY_REGISTER(VideoPlayer);

}  // namespace toy

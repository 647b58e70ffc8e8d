// VideoPlayer: plays a VideoClip on game time, drawn through the SpriteRenderer on its
// object (one is added when missing) or over the whole screen in the overlay pass,
// letterboxed in the frame's background colour.
// Contract:
// - prepare() composes the clip's pictures in the next frame of the AnimationSystem:
//   isPrepared() is false until then, and prepareCompleted is invoked then. Without a
//   clip it is one warning and the player never becomes prepared.
// - play() prepares first when needed and starts once prepared; a clip that played to
//   its end starts over. The picture shows from play() until stop().
// - At the clip's end loopPointReached is invoked; a looping player goes on from the
//   start, another stops playing and keeps the last picture.
// - Over the whole screen, the next picture is prepared (Overlay::prepareSprite) in the
//   frames just before it shows.
#pragma once

#include <memory>
#include <vector>

#include "toy/anim/video_clip.h"
#include "toy/render/rect.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/event.h"
#include "toy/scene/field_traits.h"

namespace toy {

enum class VideoRenderMode { SpriteRenderer, ScreenOverlay };

class VideoPlayer : public Behaviour {
    TOY_TYPE(VideoPlayer)

public:
    const std::shared_ptr<VideoClip>& clip() const { return clip_; }
    // Stops, and the new clip needs preparing.
    void setClip(std::shared_ptr<VideoClip> clip);
    bool isLooping() const { return looping_; }
    void setLooping(bool looping) { looping_ = looping; }
    float playbackSpeed() const { return playbackSpeed_; }
    void setPlaybackSpeed(float speed) { playbackSpeed_ = speed; }
    VideoRenderMode renderMode() const { return renderMode_; }
    void setRenderMode(VideoRenderMode mode) { renderMode_ = mode; }

    void prepare();
    bool isPrepared() const;
    void play();
    void pause();
    void stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the clip, the clip's length, and the frame showing.
    float time() const { return time_; }
    float length() const { return clip_ ? clip_->duration() : 0; }
    int frame() const { return frame_; }

    Event<> prepareCompleted;
    Event<> loopPointReached;

    // The AnimationSystem's frame step.
    void advance(float dt);

    void describe(Describe& d) override;
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onOverlay() override;

    // The screen around an opaque picture drawn over `picture`, as bars to clear.
    static std::vector<Rect> letterbox(const Rect& picture, float width, float height);

private:
    // Frames before a picture shows that its copy is begun: eight steps and two to spare.
    static constexpr int kPrepareFrames = 10;

    void show(int frame);
    // The frame that shows after this one, or -1 when none will.
    int nextFrame() const;
    bool warnWithoutClip(const char* what);

    std::shared_ptr<VideoClip> clip_;
    bool playOnAwake_ = false;
    bool looping_ = false;
    float playbackSpeed_ = 1;
    VideoRenderMode renderMode_ = VideoRenderMode::SpriteRenderer;

    std::shared_ptr<VideoClip> preparedClip_;
    std::shared_ptr<Sprite> backdrop_;  // the letterbox, tinted by the frame's background
    bool preparing_ = false;
    bool startWhenPrepared_ = false;
    bool playing_ = false;
    bool visible_ = false;
    bool warned_ = false;
    bool changed_ = false;  // the picture changed in this frame
    float time_ = 0;
    float step_ = 0;  // of clip time in the last frame
    int frame_ = -1;
};

}  // namespace toy

TOY_ENUM_NAMES(toy::VideoRenderMode, "SpriteRenderer", "ScreenOverlay");

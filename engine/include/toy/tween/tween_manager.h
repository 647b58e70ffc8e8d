// TweenManager: the World's tweens (world.system<TweenManager>()). It owns
// every tween, advances them in the frame's tween phase on game time, and finds
// them by target or id. A tween made before that phase moves in the same frame;
// one made by a tween callback starts moving the next frame. A tween whose target
// is destroyed stops silently: no completion, no callback at all. A tween with no
// object as its target (value tweens, delayed calls, sequences) ends with the scene,
// because its callbacks most likely reach into it: setTarget() a persistent object
// to keep one across a scene change.
//
// Shortcuts for components of other modules wrap to(), which checks the target
// before every call of the getter and setter, so capturing it by reference is safe:
//   TweenHandle fade(TweenManager& tweens, SpriteRenderer& s, float alpha, float seconds) {
//       return tweens.to(s, [&s] { return s.color().a; },
//                        [&s](const float& a) { s.setColor(s.color().withAlpha(a)); }, alpha, seconds);
//   }
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "toy/core/color.h"
#include "toy/core/math.h"
#include "toy/scene/system.h"
#include "toy/tween/rotate_mode.h"
#include "toy/tween/sequence_handle.h"
#include "toy/tween/tween_handle.h"
#include "toy/tween/tween_target.h"

namespace toy {

class Transform;
class Tween;

class TweenManager final : public System {
public:
    TweenManager();
    ~TweenManager() override;

    void advance(World&, float dt) override { update(dt); }
    void sceneUnloading(World&) override;
    // Moves every free, playing tween on by dt seconds.
    void update(float dt);

    // A value of the target from what `getter` reads when the tween starts to
    // `end`, through `setter`. T: float, int, Vec2, Vec3, Vec4 or Color.
    template <class T>
    TweenHandle to(const TweenTarget& target, std::type_identity_t<std::function<T()>> getter,
                   std::type_identity_t<std::function<void(const T&)>> setter, const T& end, float seconds);
    // A value from `from` to `end`, handed to `step` each frame. Tie it to the
    // object that `step` writes to with setTarget().
    template <class T>
    TweenHandle value(const T& from, const std::type_identity_t<T>& end, float seconds,
                      std::type_identity_t<std::function<void(const T&)>> step);
    // Calls `call` after `seconds` of game time (a tween: kill it to cancel; tie
    // it to the object whose method it calls with setTarget()).
    TweenHandle delayedCall(float seconds, std::function<void()> call);
    SequenceHandle sequence();

    // Transform shortcuts; the transform is the target.
    TweenHandle move(Transform& t, const Vec3& to, float seconds);
    TweenHandle moveX(Transform& t, float x, float seconds) { return moveAxis(t, 0, x, seconds, false); }
    TweenHandle moveY(Transform& t, float y, float seconds) { return moveAxis(t, 1, y, seconds, false); }
    TweenHandle moveZ(Transform& t, float z, float seconds) { return moveAxis(t, 2, z, seconds, false); }
    TweenHandle localMove(Transform& t, const Vec3& to, float seconds);
    TweenHandle localMoveX(Transform& t, float x, float seconds) { return moveAxis(t, 0, x, seconds, true); }
    TweenHandle localMoveY(Transform& t, float y, float seconds) { return moveAxis(t, 1, y, seconds, true); }
    TweenHandle localMoveZ(Transform& t, float z, float seconds) { return moveAxis(t, 2, z, seconds, true); }
    TweenHandle scale(Transform& t, const Vec3& to, float seconds);
    TweenHandle scale(Transform& t, float uniform, float seconds) { return scale(t, Vec3(uniform), seconds); }
    TweenHandle scaleX(Transform& t, float x, float seconds) { return scaleAxis(t, 0, x, seconds); }
    TweenHandle scaleY(Transform& t, float y, float seconds) { return scaleAxis(t, 1, y, seconds); }
    TweenHandle scaleZ(Transform& t, float z, float seconds) { return scaleAxis(t, 2, z, seconds); }
    // Euler degrees, read as `mode` says.
    TweenHandle rotate(Transform& t, const Vec3& degrees, float seconds, RotateMode mode = RotateMode::Fast);
    TweenHandle localRotate(Transform& t, const Vec3& degrees, float seconds,
                            RotateMode mode = RotateMode::Fast);
    // To a world (or local) point in `jumps` hops of `power` height.
    TweenHandle jump(Transform& t, const Vec3& to, float power, int jumps, float seconds);
    TweenHandle localJump(Transform& t, const Vec3& to, float power, int jumps, float seconds);
    // A UI element's anchored position; a transform without rect data is refused.
    TweenHandle anchorMove(Transform& t, const Vec2& to, float seconds);
    TweenHandle anchorMoveX(Transform& t, float x, float seconds);
    TweenHandle anchorMoveY(Transform& t, float y, float seconds);

    // By target (tweens inside sequences included) or by id. complete = land on
    // the end values and fire the completions first. Each returns how many.
    int kill(const TweenTarget& target, bool complete = false);
    int kill(std::string_view id, bool complete = false);
    int complete(const TweenTarget& target);
    int complete(std::string_view id);
    // Free tweens only: a tween inside a sequence follows its sequence.
    int pause(const TweenTarget& target);
    int pause(std::string_view id);
    int play(const TweenTarget& target);
    int play(std::string_view id);
    void killAll();

    bool isTweening(const TweenTarget& target) const;
    // Free tweens alive (playing, paused, or kept after completing).
    int activeCount() const;

private:
    enum class Action { Kill, Complete, CompleteAndKill, Pause, Play };

    TweenHandle add(std::shared_ptr<Tween> tween, const TweenTarget& target);
    TweenHandle moveAxis(Transform& t, int axis, float to, float seconds, bool local);
    TweenHandle scaleAxis(Transform& t, int axis, float to, float seconds);
    TweenHandle rotateImpl(Transform& t, const Vec3& degrees, float seconds, RotateMode mode, bool local);
    TweenHandle jumpImpl(Transform& t, const Vec3& to, float power, int jumps, float seconds, bool local);
    TweenHandle anchorImpl(Transform& t, int axis, const Vec2& to, float seconds);
    template <class Match>
    int apply(Action action, const Match& match);

    std::vector<std::shared_ptr<Tween>> tweens_;
    std::vector<std::shared_ptr<Tween>> pending_;  // made while tweens advance
    bool updating_ = false;
};

}  // namespace toy

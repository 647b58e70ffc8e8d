/*
 * Makes the tweens, holds them and plays them. The factory methods wrap an object's accessors as
 * getter and setter, and add() lists the new tween and returns a handle to it. update() advances
 * the free tweens, then sweeps out the killed ones and those that joined a sequence, which plays
 * them instead. Tweens made during an update wait in a second list, so calls that search or count
 * tweens look through both. Kill, complete, pause and play by target or id share one routine,
 * apply().
 */
#include "toy/tween/tween_manager.h"

#include <algorithm>
#include <exception>

#include "toy/core/color.h"
#include "toy/core/log.h"
#include "toy/scene/transform.h"
#include "tween/interval_tween.h"
#include "tween/jump_tween.h"
#include "tween/rotation_tween.h"
#include "tween/sequence.h"
#include "tween/value_tween.h"

namespace toy {

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

// Nothing is erased while the loop runs, because a callback may call back into this manager.
// Killed and newly nested tweens are skipped here and leave in the sweep below.
void TweenManager::update(float dt) {
    updating_ = true;
    // Tweens made meanwhile go to pending_, so this list keeps its size.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        Tween& t = *tweens_[i];
        if (t.killed() || t.parent()) continue;
        // This check must come before advance: the transform setters made below hold a plain
        // reference to their Transform and must not run once it is destroyed.
        if (!t.target().alive()) {
            t.kill();
            continue;
        }
        // A standard exception from a getter, setter or callback ends its own tween, and the
        // others still play this frame.
        try {
            t.advance(dt);
        } catch (const std::exception& e) {
            log::error("tween '", t.id(), "' stopped: ", e.what());
            t.kill();
        }
    }
    updating_ = false;
    std::erase_if(tweens_, [](const auto& t) { return t->killed() || t->parent(); });
    // Tweens made during the loop join only now, so their first advance comes with the next
    // update. One already killed or placed in a sequence is not listed at all.
    for (auto& t : pending_)
        if (!t->killed() && !t->parent()) tweens_.push_back(std::move(t));
    pending_.clear();
}

// Ends the tweens whose target has no handle, since no object's death would stop them. The others
// are left to the alive() check in update.
void TweenManager::sceneUnloading(World&) {
    for (const auto* list : {&tweens_, &pending_})
        for (const auto& t : *list)
            if (!t->target().handle) t->kill();
}

// The handle is taken before the pointer is moved into a list. During an update the tween goes to
// pending_, otherwise the running loop would reach it in the same frame.
TweenHandle TweenManager::add(std::shared_ptr<Tween> tween, const TweenTarget& target) {
    tween->setTarget(target);
    TweenHandle handle{tween};
    (updating_ ? pending_ : tweens_).push_back(std::move(tween));
    return handle;
}

// type_identity_t keeps the getter and setter out of deduction, so T comes from `end` or is named
// by the caller, and plain lambdas convert. The getter is not read here but when the tween starts.
// Refused input gives an empty handle, on which further chained calls do nothing.
template <class T>
TweenHandle TweenManager::to(const TweenTarget& target, std::type_identity_t<std::function<T()>> getter,
                             std::type_identity_t<std::function<void(const T&)>> setter, const T& end,
                             float seconds) {
    if (!getter || !setter) {
        log::warning("a tween needs both a getter and a setter");
        return {};
    }
    if (!target.alive()) {
        log::warning("a tween of a destroyed object was not made");
        return {};
    }
    return add(std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, seconds), target);
}

// The getter returns a stored copy of `from`, so a restart begins from the same value. With T =
// int, from 0 to 5 at eased progress 0.5 gives 2.5, which blend rounds to 3 for `step`.
template <class T>
TweenHandle TweenManager::value(const T& from, const std::type_identity_t<T>& end, float seconds,
                                std::type_identity_t<std::function<void(const T&)>> step) {
    if (!step) {
        log::warning("a value tween needs a step function");
        return {};
    }
    return add(std::make_shared<ValueTween<T>>([from] { return from; }, std::move(step), end, seconds), {});
}

// The bodies of to and value live in this source file, so callers elsewhere can link only against
// the types instantiated below. A new type needs a line here and must work with blend and add in
// tweenmath.
#define TOY_TWEEN_VALUE_TYPE(T)                                                                             \
    template TweenHandle TweenManager::to<T>(const TweenTarget&, std::type_identity_t<std::function<T()>>,  \
                                             std::type_identity_t<std::function<void(const T&)>>, const T&, \
                                             float);                                                        \
    template TweenHandle TweenManager::value<T>(const T&, const std::type_identity_t<T>&, float,            \
                                                std::type_identity_t<std::function<void(const T&)>>);
TOY_TWEEN_VALUE_TYPE(float)
TOY_TWEEN_VALUE_TYPE(int)
TOY_TWEEN_VALUE_TYPE(Vec2)
TOY_TWEEN_VALUE_TYPE(Vec3)
TOY_TWEEN_VALUE_TYPE(Vec4)
TOY_TWEEN_VALUE_TYPE(Color)
#undef TOY_TWEEN_VALUE_TYPE

TweenHandle TweenManager::delayedCall(float seconds, std::function<void()> call) {
    // The wait is a tween with nothing to show and the call is its onComplete, so completing it
    // early runs the call at once.
    auto tween = std::make_shared<IntervalTween>(seconds);
    tween->setOnComplete(std::move(call));
    return add(std::move(tween), {});
}

SequenceHandle TweenManager::sequence() {
    // The sequence itself is listed as a free tween. Tweens placed in it have a parent, so update
    // leaves them to it.
    auto s = std::make_shared<Sequence>();
    SequenceHandle handle{s};
    add(std::move(s), {});
    return handle;
}

// ---- transforms

TweenHandle TweenManager::move(Transform& t, const Vec3& to, float seconds) {
    // `this->` is needed because the parameter `to` hides the member template of that name. The
    // position is read when the tween starts, so a delayed move begins from wherever t is by then.
    return this->to<Vec3>(
        t, [&t] { return t.position(); }, [&t](const Vec3& p) { t.setPosition(p); }, to, seconds);
}

TweenHandle TweenManager::localMove(Transform& t, const Vec3& to, float seconds) {
    return this->to<Vec3>(
        t, [&t] { return t.localPosition(); }, [&t](const Vec3& p) { t.setLocalPosition(p); }, to, seconds);
}

// One axis reads the others back each step, so tweens of different axes combine.
TweenHandle TweenManager::moveAxis(Transform& t, int axis, float to, float seconds, bool local) {
    if (local)
        return this->to<float>(
            t, [&t, axis] { return t.localPosition()[axis]; },
            [&t, axis](const float& v) {
                // With t at (1, 2, 3) and axis 0, v = 4 writes (4, 2, 3), where 2 and 3 are
                // whatever another tween last left there.
                Vec3 p = t.localPosition();
                p[axis] = v;
                t.setLocalPosition(p);
            },
            to, seconds);
    return this->to<float>(
        t, [&t, axis] { return t.position()[axis]; },
        [&t, axis](const float& v) {
            Vec3 p = t.position();
            p[axis] = v;
            t.setPosition(p);
        },
        to, seconds);
}

TweenHandle TweenManager::scale(Transform& t, const Vec3& to, float seconds) {
    return this->to<Vec3>(
        t, [&t] { return t.localScale(); }, [&t](const Vec3& s) { t.setLocalScale(s); }, to, seconds);
}

// As with the other value tweens, a relative end is added to the start, not multiplied: from a
// scale of 2, a relative 3 ends at 5.
TweenHandle TweenManager::scaleAxis(Transform& t, int axis, float to, float seconds) {
    return this->to<float>(
        t, [&t, axis] { return t.localScale()[axis]; },
        [&t, axis](const float& v) {
            Vec3 s = t.localScale();
            s[axis] = v;
            t.setLocalScale(s);
        },
        to, seconds);
}

TweenHandle TweenManager::rotate(Transform& t, const Vec3& degrees, float seconds, RotateMode mode) {
    return rotateImpl(t, degrees, seconds, mode, false);
}
TweenHandle TweenManager::localRotate(Transform& t, const Vec3& degrees, float seconds, RotateMode mode) {
    return rotateImpl(t, degrees, seconds, mode, true);
}

// Starts with the world accessors and swaps both for the local pair when asked; a mixed pair would
// read one space and write the other. The angles and mode go on unchanged, as RotationTween works
// out the turn.
TweenHandle TweenManager::rotateImpl(Transform& t, const Vec3& degrees, float seconds, RotateMode mode,
                                     bool local) {
    RotationTween::Getter get = [&t] { return t.rotation(); };
    RotationTween::Setter set = [&t](const Quat& q) { t.setRotation(q); };
    if (local) {
        get = [&t] { return t.localRotation(); };
        set = [&t](const Quat& q) { t.setLocalRotation(q); };
    }
    return add(std::make_shared<RotationTween>(std::move(get), std::move(set), degrees, mode, seconds), t);
}

TweenHandle TweenManager::jump(Transform& t, const Vec3& to, float power, int jumps, float seconds) {
    return jumpImpl(t, to, power, jumps, seconds, false);
}
TweenHandle TweenManager::localJump(Transform& t, const Vec3& to, float power, int jumps, float seconds) {
    return jumpImpl(t, to, power, jumps, seconds, true);
}

// Picks its accessors as rotateImpl does. `power` and `jumps` are passed on unchecked.
TweenHandle TweenManager::jumpImpl(Transform& t, const Vec3& to, float power, int jumps, float seconds,
                                   bool local) {
    JumpTween::Getter get = [&t] { return t.position(); };
    JumpTween::Setter set = [&t](const Vec3& p) { t.setPosition(p); };
    if (local) {
        get = [&t] { return t.localPosition(); };
        set = [&t](const Vec3& p) { t.setLocalPosition(p); };
    }
    return add(std::make_shared<JumpTween>(std::move(get), std::move(set), to, power, jumps, seconds), t);
}

TweenHandle TweenManager::anchorMove(Transform& t, const Vec2& to, float seconds) {
    return anchorImpl(t, -1, to, seconds);
}
TweenHandle TweenManager::anchorMoveX(Transform& t, float x, float seconds) {
    return anchorImpl(t, 0, Vec2(x, 0), seconds);
}
// The unused coordinate is a filler: anchorMoveY(t, 40, s) passes (0, 40) with axis 1, so only
// to[1] = 40 is read and x stays as it is.
TweenHandle TweenManager::anchorMoveY(Transform& t, float y, float seconds) {
    return anchorImpl(t, 1, Vec2(0, y), seconds);
}

// axis -1: both coordinates.
TweenHandle TweenManager::anchorImpl(Transform& t, int axis, const Vec2& to, float seconds) {
    // Tested before any tween is made, because the lambdas below dereference rect() at each step.
    if (!t.rect()) {
        log::warning("'", t.name(), "' is not a UI element: its anchored position cannot be tweened");
        return {};
    }
    if (axis < 0)
        return this->to<Vec2>(
            t, [&t] { return t.rect()->anchoredPosition; },
            [&t](const Vec2& p) { t.rect()->anchoredPosition = p; }, to, seconds);
    // Writes one coordinate in place, so an X and a Y tween can run on the same element together.
    return this->to<float>(
        t, [&t, axis] { return t.rect()->anchoredPosition[axis]; },
        [&t, axis](const float& v) { t.rect()->anchoredPosition[axis] = v; }, to[axis], seconds);
}

// ---- by target or id

template <class Match>
int TweenManager::apply(Action action, const Match& match) {
    int count = 0;
    // The killed test comes first, since a callback fired earlier in this same pass may have
    // killed t. Each match is counted once, before the action runs.
    const auto act = [&](Tween& t, bool nested) {
        if (t.killed() || !match(t)) return;
        ++count;
        switch (action) {
            case Action::Kill:
                t.kill();
                break;
            case Action::Complete:
            case Action::CompleteAndKill:
                if (nested) {
                    // Inside a sequence: land on the end; the rest of the timeline plays on.
                    t.goTo(t.totalDuration(), true);
                    // Plain Complete also kills a nested tween, while a free one is killed here
                    // only for CompleteAndKill.
                    t.kill();
                } else {
                    t.complete();
                    // This also removes a tween that has auto-kill turned off.
                    if (action == Action::CompleteAndKill) t.kill();
                }
                break;
            case Action::Pause:
                t.pause();
                break;
            case Action::Play:
                t.play();
                break;
        }
    };
    // Pause and play work on whole timelines: a nested tween moves with its sequence, so a match
    // inside one is neither touched nor counted.
    const bool reachesNested =
        action == Action::Kill || action == Action::Complete || action == Action::CompleteAndKill;
    // Completions may make tweens: those made now are left alone. The lists
    // only grow meanwhile, so indexes stay good.
    const size_t freeCount = tweens_.size(), pendingCount = pending_.size();
    for (size_t i = 0; i < freeCount + pendingCount; ++i) {
        // A copy of the pointer, because a callback may add tweens and reallocate the list. The
        // index runs through both lists: with 3 free and 2 pending tweens, i = 3 reads
        // pending_[0].
        const std::shared_ptr<Tween> t = i < freeCount ? tweens_[i] : pending_[i - freeCount];
        if (t->killed() || t->parent()) continue;
        act(*t, false);
        auto* s = dynamic_cast<Sequence*>(t.get());
        // Nested tweens are searched even when the sequence itself did not match. If the action
        // has just killed the sequence, its children are left out of the count.
        if (s && reachesNested && !s->killed()) s->forEachNested([&](Tween& n) { act(n, true); });
    }
    return count;
}

// The count covers free and nested matches. With `complete` set, each lands on its end and fires
// its callbacks before it is killed.
int TweenManager::kill(const TweenTarget& target, bool complete) {
    return apply(complete ? Action::CompleteAndKill : Action::Kill,
                 [&](const Tween& t) { return t.target().matches(target); });
}
int TweenManager::kill(std::string_view id, bool complete) {
    return apply(complete ? Action::CompleteAndKill : Action::Kill,
                 [&](const Tween& t) { return t.id() == id; });
}
// A finished tween can stay listed when auto-kill is off; the isComplete test keeps it from being
// completed and counted again.
int TweenManager::complete(const TweenTarget& target) {
    return apply(Action::Complete,
                 [&](const Tween& t) { return !t.isComplete() && t.target().matches(target); });
}
int TweenManager::complete(std::string_view id) {
    return apply(Action::Complete, [&](const Tween& t) { return !t.isComplete() && t.id() == id; });
}
int TweenManager::pause(const TweenTarget& target) {
    return apply(Action::Pause, [&](const Tween& t) { return t.target().matches(target); });
}
int TweenManager::pause(std::string_view id) {
    return apply(Action::Pause, [&](const Tween& t) { return t.id() == id; });
}
int TweenManager::play(const TweenTarget& target) {
    return apply(Action::Play, [&](const Tween& t) { return t.target().matches(target); });
}
int TweenManager::play(std::string_view id) {
    return apply(Action::Play, [&](const Tween& t) { return t.id() == id; });
}

// Erases nothing, so it can be called from a callback in the middle of an update; the next sweep
// empties the lists.
void TweenManager::killAll() {
    for (auto& t : tweens_) t->kill();
    for (auto& t : pending_) t->kill();
}

// Paused tweens count as tweening, finished ones do not. A sequence also answers for its children:
// until it completes, a nested tween that has reached its end still counts unless killed.
bool TweenManager::isTweening(const TweenTarget& target) const {
    for (const auto* list : {&tweens_, &pending_})
        for (const auto& t : *list) {
            if (t->killed() || t->parent() || t->isComplete()) continue;
            bool found = t->target().matches(target);
            if (auto* s = dynamic_cast<Sequence*>(t.get()))
                s->forEachNested(
                    [&](Tween& n) { found = found || (!n.killed() && n.target().matches(target)); });
            if (found) return true;
        }
    return false;
}

// Counts a sequence as one, whatever it holds, and includes paused tweens and finished ones that
// have not been killed.
int TweenManager::activeCount() const {
    int n = 0;
    for (const auto* list : {&tweens_, &pending_})
        for (const auto& t : *list) n += !t->killed() && !t->parent();
    return n;
}

}  // namespace toy

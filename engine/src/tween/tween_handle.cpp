/*
 * Forwards calls to one tween through a weak reference, so a handle never keeps its tween alive.
 * Once the tween is killed or gone, setters and controls do nothing and queries answer false or
 * zero. Setters return the handle for chaining. A tween inside a sequence refuses pause, play and
 * restart with a warning, while complete and kill still act on it there.
 */
#include "toy/tween/tween_handle.h"

#include "toy/core/log.h"
#include "tween/tween.h"

namespace toy {

// A killed tween can stay in the manager's list until the next sweep, so the weak pointer alone
// would still find it; the killed check hides it at once.
std::shared_ptr<Tween> TweenHandle::lock() const {
    auto t = tween_.lock();
    return t && !t->killed() ? t : nullptr;
}

bool TweenHandle::valid() const { return lock() != nullptr; }

// True for a live tween with no parent. A dead handle fails silently; a nested one fails with a
// warning that names the refused operation.
bool TweenHandle::free(const char* operation) const {
    auto t = lock();
    if (!t) return false;
    if (!t->parent()) return true;
    log::warning("tween '", t->id(), "' is inside a sequence: ", operation, " acts on the sequence");
    return false;
}

TweenHandle& TweenHandle::setEase(Ease ease, const EaseOptions& options) {
    if (auto t = lock()) t->setEase(ease, options);
    return *this;
}
TweenHandle& TweenHandle::setDelay(float seconds) {
    if (auto t = lock()) t->setDelay(seconds);
    return *this;
}
TweenHandle& TweenHandle::setLoops(int loops, LoopType type) {
    if (auto t = lock()) t->setLoops(loops, type);
    return *this;
}
TweenHandle& TweenHandle::setId(std::string id) {
    if (auto t = lock()) t->setId(std::move(id));
    return *this;
}
TweenHandle& TweenHandle::setAutoKill(bool autoKill) {
    if (auto t = lock()) t->setAutoKill(autoKill);
    return *this;
}
TweenHandle& TweenHandle::setRelative(bool relative) {
    if (auto t = lock()) t->setRelative(relative);
    return *this;
}
TweenHandle& TweenHandle::setTarget(const TweenTarget& target) {
    if (auto t = lock()) t->setTarget(target);
    return *this;
}
TweenHandle& TweenHandle::onPlay(std::function<void()> callback) {
    if (auto t = lock()) t->setOnPlay(std::move(callback));
    return *this;
}
TweenHandle& TweenHandle::onUpdate(std::function<void()> callback) {
    if (auto t = lock()) t->setOnUpdate(std::move(callback));
    return *this;
}
TweenHandle& TweenHandle::onStepComplete(std::function<void()> callback) {
    if (auto t = lock()) t->setOnStepComplete(std::move(callback));
    return *this;
}
TweenHandle& TweenHandle::onComplete(std::function<void()> callback) {
    if (auto t = lock()) t->setOnComplete(std::move(callback));
    return *this;
}

void TweenHandle::pause() {
    if (free("pause")) lock()->pause();
}
void TweenHandle::play() {
    if (free("play")) lock()->play();
}
void TweenHandle::restart(bool includeDelay) {
    if (free("restart")) lock()->restart(includeDelay);
}

void TweenHandle::complete() {
    auto t = lock();
    if (!t) return;
    if (!t->parent()) {
        t->complete();
        return;
    }
    // Inside a sequence: land on the end now and leave the rest of the timeline alone.
    t->goTo(t->totalDuration(), true);
    // The handle goes dead here even with auto-kill off, whereas the free branch above kills
    // nothing itself.
    t->kill();
}

// With complete set, callbacks run before the kill, and the local pointer keeps the tween in
// memory while they do.
void TweenHandle::kill(bool complete) {
    auto t = lock();
    if (!t) return;
    if (complete) this->complete();
    t->kill();
}

bool TweenHandle::isPlaying() const {
    auto t = lock();
    return t && t->isPlaying();
}
bool TweenHandle::isComplete() const {
    auto t = lock();
    return t && t->isComplete();
}
// Zero can mean a tween that has not moved or one that is gone; valid() tells them apart.
float TweenHandle::elapsed() const {
    auto t = lock();
    return t ? t->elapsed() : 0.0f;
}
float TweenHandle::duration() const {
    auto t = lock();
    return t ? t->duration() : 0.0f;
}
int TweenHandle::completedLoops() const {
    auto t = lock();
    return t ? t->completedLoops() : 0;
}

}  // namespace toy

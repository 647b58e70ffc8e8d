/*
 * Keeps suspended coroutines in a list of entries and resumes those whose wait is over. start()
 * runs a routine to its first wait, and run() then records what it waits for; resumeDue() asks
 * due() about each entry and runs the ready ones. Stopping only marks entries dead. compact()
 * destroys the frames and erases the entries once no resume is in progress, since a routine may
 * stop itself or start others while it runs.
 */
#include "routine_runner.h"

#include <algorithm>

#include "toy/core/log.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/world.h"

namespace toy {

// Rethrows to learn the type. Returning normally takes the coroutine to its final suspend point,
// so a routine that threw counts as finished and its parent still resumes.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        log::error("exception in a routine: ", e.what());
    } catch (...) {
        log::error("unknown exception in a routine");
    }
}

RoutineHandle RoutineRunner::start(Behaviour& owner, std::string name, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    Entry e;
    e.id = nextId_++;
    e.owner = &owner;
    e.ownerKey = &owner;
    e.name = std::move(name);
    e.coroutine = h;
    entries_.push_back(std::move(e));
    const uint64_t id = entries_.back().id;
    run(entries_.size() - 1);
    return {id};
}

RoutineRunner::Entry* RoutineRunner::find(uint64_t id) {
    for (auto& e : entries_)
        if (e.id == id && !e.dead) return &e;
    return nullptr;
}

// Resumes one entry, then files its new wait. A nested routine becomes an entry of its own and
// runs at once, so this recurses one level per nesting.
void RoutineRunner::run(size_t index) {
    ++running_;
    Routine::Handle h = entries_[index].coroutine;
    h.promise().wait = WaitKind::None;
    h.resume();
    // `entries_` may have grown while it ran: look the entry up again by index.
    Entry& e = entries_[index];
    if (e.dead || h.done()) {
        finish(index);
        --running_;
        return;
    }
    e.suspendedFrame = world_.frameCount();
    e.suspendedPass = passCount_;
    auto& promise = h.promise();
    if (promise.wait == WaitKind::Seconds) e.wakeTime = world_.preciseTime() + promise.seconds;
    if (promise.wait == WaitKind::Child) {
        Entry child;
        child.id = nextId_++;
        child.owner = e.owner;
        child.ownerKey = e.ownerKey;
        child.name = e.name;
        child.coroutine = std::exchange(promise.child, {});
        child.parent = e.id;
        // Must come before push_back, which may reallocate and leave e dangling.
        e.waitingChild = child.id;
        entries_.push_back(std::move(child));
        run(entries_.size() - 1);
    }
    --running_;
}

// Marks the entry dead and wakes its parent, unless the entry was stopped from outside while it
// ran.
void RoutineRunner::finish(size_t index) {
    Entry& e = entries_[index];
    const bool wasDead = e.dead;
    e.dead = true;
    const uint64_t parent = e.parent;
    e.parent = 0;
    // The parent resumes at once when its child ends normally.
    if (parent && !wasDead) {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].id == parent && !entries_[i].dead) {
                entries_[i].waitingChild = 0;
                run(i);
                break;
            }
    }
}

bool RoutineRunner::due(const Entry& e, Pass pass) const {
    if (e.dead || e.waitingChild) return false;
    const auto& promise = e.coroutine.promise();
    // passCount_ goes up as a pass begins, so a routine suspended during pass 7 is due in pass 8
    // at the earliest.
    if (pass == Pass::EndOfFrame) return promise.wait == WaitKind::EndOfFrame && e.suspendedPass < passCount_;
    if (e.suspendedFrame >= world_.frameCount()) return false;
    switch (promise.wait) {
        case WaitKind::Seconds:
            return world_.preciseTime() + 1e-5 >= e.wakeTime;
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Until:
            return !promise.until || promise.until();
        default:
            return false;
    }
}

void RoutineRunner::resumeDue(Pass pass) {
    ++passCount_;
    // Owners gone without a stop (destroyed objects) end their routines here.
    for (auto& e : entries_)
        if (!e.dead && !e.owner) e.dead = true;
    // Resumed routines may append entries; those lie past count and are left alone in this pass.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (!due(entries_[i], pass)) continue;
        // A routine resumed earlier in this pass may have destroyed the owner.
        if (!entries_[i].owner) {
            entries_[i].dead = true;
            continue;
        }
        run(i);
    }
    compact();
}

// Erasing shifts the indexes that active run() calls hold, and a running frame can't be destroyed,
// so this waits for the outermost resume to end.
void RoutineRunner::compact() {
    if (running_) return;
    for (auto& e : entries_)
        if (e.dead && e.coroutine) {
            e.coroutine.destroy();
            e.coroutine = {};
        }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead; }),
                   entries_.end());
}

// Children carry the owner and name of their parent, so they stop along with it.
void RoutineRunner::stop(Behaviour& owner, const std::string& name) {
    for (auto& e : entries_)
        if (e.ownerKey == &owner && e.name == name) e.dead = true;
    compact();
}

void RoutineRunner::stop(RoutineHandle handle) {
    // A routine stops with the children it waits on.
    uint64_t id = handle.id;
    while (Entry* e = find(id)) {
        e->dead = true;
        id = e->waitingChild;
        if (!id) break;
    }
    compact();
}

void RoutineRunner::stopAll(Behaviour& owner) {
    for (auto& e : entries_)
        if (e.ownerKey == &owner) e.dead = true;
    compact();
}

void RoutineRunner::clear() {
    for (auto& e : entries_) e.dead = true;
    // Without this, compact() would return early and keep the frames.
    running_ = 0;
    compact();
}

bool RoutineRunner::isRunning(RoutineHandle handle) const {
    for (const auto& e : entries_)
        if (e.id == handle.id && !e.dead) return true;
    return false;
}

size_t RoutineRunner::count() const {
    size_t n = 0;
    for (const auto& e : entries_) n += !e.dead;
    return n;
}

}  // namespace toy

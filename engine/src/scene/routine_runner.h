// Runs the timed routines of a World. A routine belongs to a behaviour and ends
// with it; nested routines (co_await of a Routine) run as their own entries and
// wake their parent when they finish. Entries started during a pass first run
// up to their first wait at once, and are due from the next pass on.
#pragma once

#include <string>
#include <vector>

#include "toy/scene/ref.h"
#include "toy/scene/routine.h"

namespace toy {

class Behaviour;
class World;

class RoutineRunner {
public:
    enum class Pass { Frame, EndOfFrame };

    explicit RoutineRunner(World& world) : world_(world) {}
    ~RoutineRunner() { clear(); }

    RoutineHandle start(Behaviour& owner, std::string name, Routine routine);
    void stop(Behaviour& owner, const std::string& name);
    void stop(RoutineHandle handle);
    void stopAll(Behaviour& owner);
    void resumeDue(Pass pass);
    void clear();
    bool isRunning(RoutineHandle handle) const;
    size_t count() const;

private:
    struct Entry {
        uint64_t id = 0;
        Ref<Behaviour> owner;
        const Behaviour* ownerKey = nullptr;
        std::string name;
        Routine::Handle coroutine;
        uint64_t suspendedFrame = 0;
        uint64_t suspendedPass = 0;
        double wakeTime = 0;
        uint64_t parent = 0;  // entry waiting for this one
        uint64_t waitingChild = 0;
        bool dead = false;
    };

    // Runs an entry until its next wait; returns false when it finished.
    void run(size_t index);
    void finish(size_t index);
    bool due(const Entry& e, Pass pass) const;
    Entry* find(uint64_t id);
    void compact();

    World& world_;
    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    uint64_t passCount_ = 0;
    int running_ = 0;  // depth of resumes in progress; compaction waits for 0
};

}  // namespace toy

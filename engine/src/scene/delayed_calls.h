// Delayed calls of a behaviour's own described methods, by name. A call is due
// in the first frame after the one it was scheduled in whose time reaches it;
// it is dropped with its behaviour. Deactivation does not cancel it.
#pragma once

#include <string>
#include <vector>

#include "toy/scene/ref.h"

namespace toy {

class Behaviour;
class World;

class DelayedCalls {
public:
    explicit DelayedCalls(World& world) : world_(world) {}

    void schedule(Behaviour& owner, const std::string& method, float delay, float repeatRate);
    void cancelAll(Behaviour& owner);
    void cancel(Behaviour& owner, const std::string& method);
    bool isPending(const Behaviour& owner, const std::string& method) const;
    void runDue();

private:
    struct Call {
        Ref<Behaviour> owner;
        const Behaviour* ownerKey;
        std::string method;
        double due;
        float repeatRate;  // <= 0: once
        uint64_t scheduledFrame;
        bool cancelled = false;
    };
    World& world_;
    std::vector<Call> calls_;
};

}  // namespace toy

/*
 * Keeps a flat list of named method calls waiting for their time. Scheduling appends, cancelling
 * only marks, and runDue runs what is due and then erases the marked entries in one sweep, so
 * indices stay valid while called methods schedule or cancel.
 */
#include "delayed_calls.h"

#include <algorithm>

#include "safe_call.h"
#include "toy/core/log.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

namespace toy {

void DelayedCalls::schedule(Behaviour& owner, const std::string& method, float delay, float repeatRate) {
    if (!TypeRegistry::methods(owner).find(method)) {
        log::warning("delayed call: ", owner.typeName(), " has no method '", method, "'");
        return;
    }
    // A negative delay counts as 0, which still waits for a later frame because of the stored
    // frame count.
    calls_.push_back({&owner, &owner, method, world_.preciseTime() + std::max(0.0f, delay), repeatRate,
                      world_.frameCount()});
}

void DelayedCalls::cancelAll(Behaviour& owner) {
    for (auto& c : calls_)
        if (c.ownerKey == &owner) c.cancelled = true;
}

void DelayedCalls::cancel(Behaviour& owner, const std::string& method) {
    for (auto& c : calls_)
        if (c.ownerKey == &owner && c.method == method) c.cancelled = true;
}

bool DelayedCalls::isPending(const Behaviour& owner, const std::string& method) const {
    for (const auto& c : calls_)
        if (c.ownerKey == &owner && c.method == method && !c.cancelled && c.owner) return true;
    return false;
}

void DelayedCalls::runDue() {
    const double now = world_.preciseTime();
    const uint64_t frame = world_.frameCount();
    // Calls scheduled while these run wait for a later frame.
    const size_t count = calls_.size();
    for (size_t i = 0; i < count; ++i) {
        if (calls_[i].cancelled || calls_[i].scheduledFrame >= frame || now + 1e-5 < calls_[i].due) continue;
        Behaviour* owner = calls_[i].owner.get();
        if (!owner) {
            calls_[i].cancelled = true;
            continue;
        }
        // Copied because the called method may schedule more, and a growing calls_ would
        // invalidate references into it.
        const std::string method = calls_[i].method;
        // Updated before the call, so the method can cancel its own repetition. Counting from the
        // old due time avoids drift: due 1.0 at rate 0.5, run at 1.1, is next due at 1.5.
        if (calls_[i].repeatRate > 0)
            calls_[i].due += calls_[i].repeatRate;
        else
            calls_[i].cancelled = true;
        if (const MethodEntry* entry = TypeRegistry::methods(*owner).find(method))
            safeCall(*owner, method.c_str(), [&] { entry->call(*owner, MethodArg{}); });
    }
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }),
                 calls_.end());
}

}  // namespace toy

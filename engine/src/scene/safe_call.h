// Runs one lifecycle call of a behaviour; an exception from game code is one
// error line, never a crash of the frame.
#pragma once

#include <exception>

#include "toy/core/log.h"
#include "toy/scene/behaviour.h"

namespace toy {

template <class F>
void safeCall(const Behaviour& b, const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        log::error("exception in ", b.typeName(), ".", what, " on '", b.name(), "': ", e.what());
    }
}

}  // namespace toy

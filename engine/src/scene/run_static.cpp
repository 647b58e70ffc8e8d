/*
 * Keeps reset callbacks in a list built on first use, so add() may run during static
 * initialization, and calls them in order.
 */
#include "toy/scene/run_static.h"

#include <vector>

namespace toy {
namespace {
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> list;
    return list;
}
}  // namespace

void RunStatics::add(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void RunStatics::resetAll() {
    for (auto& reset : resets()) reset();
}

}  // namespace toy

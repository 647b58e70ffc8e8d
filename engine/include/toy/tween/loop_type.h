// How a looping tween starts its next run: from the start again (Restart),
// backwards from where it ended (Yoyo), or from where it ended, going on by the
// same change (Incremental; a sequence treats it as Restart).
#pragma once

#include <array>

namespace toy {

enum class LoopType { Restart, Yoyo, Incremental };

template <class E>
struct EnumNames;
template <>
struct EnumNames<LoopType> {
    static constexpr std::array names{"Restart", "Yoyo", "Incremental"};
};

}  // namespace toy

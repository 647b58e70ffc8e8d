// How a rotation tween reads its Euler target (degrees). Fast: the shortest way
// to that orientation. FastBeyond360: each angle travels literally from the
// current one to the target, so 720 turns twice. WorldAxisAdd / LocalAxisAdd:
// the target is an amount to turn by, about the world axes or the object's own.
#pragma once

#include <array>

namespace toy {

enum class RotateMode { Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd };

template <class E>
struct EnumNames;
template <>
struct EnumNames<RotateMode> {
    static constexpr std::array names{"Fast", "FastBeyond360", "WorldAxisAdd", "LocalAxisAdd"};
};

}  // namespace toy

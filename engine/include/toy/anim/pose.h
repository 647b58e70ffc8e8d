// Pose: what animations say about each part of a rig at one moment: per part and
// property a value (see AnimationChannel) and whether anything keyed it. What nothing
// keyed is left to code, constraints and tweens.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "toy/anim/animation_channel.h"

namespace toy {

class Pose {
public:
    explicit Pose(size_t parts = 0) { resize(parts); }

    size_t size() const { return slots_.size(); }
    // Every part neutral (at rest, fully opaque) and nothing keyed.
    void resize(size_t parts);

    void set(int part, AnimProperty property, float value);
    // A value that animations start from, without keying it.
    void setBase(int part, AnimProperty property, float value) { slots_[part].values[int(property)] = value; }
    float value(int part, AnimProperty property) const { return slots_[part].values[int(property)]; }
    bool keyed(int part, AnimProperty property) const { return slots_[part].keyed & bit(property); }
    uint8_t keyedMask(int part) const { return slots_[part].keyed; }

    // Crossfade toward `to` (of the same size): each property keyed in either pose
    // becomes the mix of both values, `weight` 0 being this pose and 1 being `to`.
    void mix(const Pose& to, float weight);

    static float neutral(AnimProperty property);
    static uint8_t bit(AnimProperty property) { return uint8_t(1u << int(property)); }

private:
    struct Slot {
        std::array<float, kAnimPropertyCount> values;
        uint8_t keyed = 0;
    };
    std::vector<Slot> slots_;
};

}  // namespace toy

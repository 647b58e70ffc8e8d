/*
 * Stores one value per part and property with a mask of the keyed ones, and blends poses.
 */
#include "toy/anim/pose.h"

namespace toy {

// Offsets rest at 0 and factors at 1, so applying a neutral value changes nothing.
float Pose::neutral(AnimProperty property) {
    switch (property) {
        case AnimProperty::X:
        case AnimProperty::Y:
        case AnimProperty::Rotation:
            return 0;
        default:
            return 1;
    }
}

void Pose::resize(size_t parts) {
    Slot rest;
    for (int p = 0; p < kAnimPropertyCount; ++p) rest.values[p] = neutral(AnimProperty(p));
    slots_.assign(parts, rest);
}

void Pose::set(int part, AnimProperty property, float value) {
    Slot& slot = slots_[part];
    slot.values[int(property)] = value;
    slot.keyed |= bit(property);
}

// `to` must have at least as many parts. A property keyed on one side only blends with the other
// side's unkeyed value: X of 10 against a neutral 0 at weight 0.25 gives 7.5.
void Pose::mix(const Pose& to, float weight) {
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& a = slots_[i];
        const Slot& b = to.slots_[i];
        const uint8_t keyed = a.keyed | b.keyed;
        if (!keyed) continue;
        for (int p = 0; p < kAnimPropertyCount; ++p)
            if (keyed & (1u << p)) a.values[p] += (b.values[p] - a.values[p]) * weight;
        a.keyed = keyed;
    }
}

}  // namespace toy

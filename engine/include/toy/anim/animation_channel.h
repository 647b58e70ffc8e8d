// AnimationChannel: the keyframes of one property of one part of a rig. Between two
// keys the value follows the earlier key's easing curve; before the first key it holds
// the first value and after the last key the last one. x and y (world units) and
// rotation (degrees) are added to the part's rest pose and scaleX and scaleY multiply
// it; alpha is the part's opacity itself (0 to 1), so a part hidden at rest can show.
#pragma once

#include <vector>

#include "toy/tween/ease.h"

namespace toy {

enum class AnimProperty { X, Y, Rotation, ScaleX, ScaleY, Alpha };
inline constexpr int kAnimPropertyCount = 6;

class AnimationChannel {
public:
    struct Key {
        float time = 0;
        float value = 0;
        Ease ease = Ease::Linear;  // the curve toward the next key
    };

    // `keys` sorted by time, at least one.
    AnimationChannel(int part, AnimProperty property, std::vector<Key> keys);

    int part() const { return part_; }
    AnimProperty property() const { return property_; }
    const std::vector<Key>& keys() const { return keys_; }
    float valueAt(float time) const;

private:
    int part_;
    AnimProperty property_;
    std::vector<Key> keys_;
};

}  // namespace toy

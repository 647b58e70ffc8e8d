// AnimationSystem: the World's animation step (world.system<AnimationSystem>()). In the
// frame's timed phase it moves on, in this order, every enabled video player, state
// machine and puppet, on game time. Components add and remove themselves while they
// are enabled and active; one that leaves during the step is skipped from then on.
#pragma once

#include <algorithm>
#include <vector>

#include "toy/scene/system.h"

namespace toy {

class Animator;
class SkeletonAnimation;
class VideoPlayer;

class AnimationSystem final : public System {
public:
    void advance(World& world, float dt) override;

    void add(SkeletonAnimation& skeleton) { skeletons_.add(&skeleton); }
    void remove(SkeletonAnimation& skeleton) { skeletons_.remove(&skeleton); }
    void add(Animator& animator) { animators_.add(&animator); }
    void remove(Animator& animator) { animators_.remove(&animator); }
    void add(VideoPlayer& video) { videos_.add(&video); }
    void remove(VideoPlayer& video) { videos_.remove(&video); }

    size_t skeletonCount() const { return skeletons_.count(); }

private:
    // Removal leaves a hole that the next step closes, so a step never loses its place.
    template <class T>
    struct List {
        std::vector<T*> items;
        void add(T* item) { items.push_back(item); }
        void remove(T* item) {
            for (T*& slot : items)
                if (slot == item) slot = nullptr;
        }
        size_t count() const { return items.size() - std::count(items.begin(), items.end(), nullptr); }
        void advance(float dt) {
            for (size_t i = 0; i < items.size(); ++i)
                if (T* item = items[i]) item->advance(dt);
            std::erase(items, nullptr);
        }
    };

    List<VideoPlayer> videos_;
    List<Animator> animators_;
    List<SkeletonAnimation> skeletons_;
};

}  // namespace toy

// A bare bubble field for the popping rules: rows made from the game's own row template
// at chosen heights under a plain parent, a "Basura" object, and a stand-in for the
// thrown ball (a small dynamic trigger tagged "Hueso") dropped where a bubble should be hit.
#pragma once

#include <memory>
#include <vector>

#include "minigames/bubbles/elemento_aleatorio_sprite.h"
#include "toy/audio/audio_clip.h"
#include "toy/physics/rigidbody2d.h"
#include "toy/scene/scene_object.h"
#include "toy/testing/harness.h"

namespace bubbles_test {

class BubbleField {
public:
    // Rows at these heights, seven bubbles each at x = -3 .. 3; their bubbles have started.
    explicit BubbleField(const std::vector<float>& rowHeights);

    toy::World& world() { return h.world(); }
    toy::SceneObject& bubble(int row, int column);
    ElementoAleatorioSprite& kind(int row, int column);
    // Row by row, one kind per column.
    void setKinds(const std::vector<std::vector<int>>& kinds);
    // Every bubble reports its hits into `reports`.
    void recordReports();
    // Every bubble plays its pops (and explosions) as clips of 10 s, so that the mixer's
    // live voices count them; the other sound stays a blink.
    void countPops(bool pops, bool explosions);
    int liveVoices();

    // The stand-in ball appears at `p` and touches what it overlaps at the next step.
    toy::SceneObject& throwAt(toy::Vec2 p, float radius = 0.1f);
    void throwAt(int row, int column) {
        const toy::Vec3 p = bubble(row, column).transform().position();
        throwAt({p.x, p.y});
    }

    static bool falling(const toy::SceneObject& bubble);
    int fallingCount();

    toy::testing::Harness h;
    toy::SceneObject* basura = nullptr;
    std::vector<toy::Ref<toy::SceneObject>> rows;
    std::vector<int> reports;

private:
    std::shared_ptr<toy::AudioClip> clip(float seconds);
};

}  // namespace bubbles_test

// ToolItem: what the beauty tools and the shakers share: a room item that rests at the
// place it had at creation (`originPos`), works with its particles and its own sound, and
// jumps back to its place, silent, drawn at order 30, when let go.
#pragma once

#include "minigames/rooms/drag_item.h"
#include "toy/audio/audio_source.h"
#include "toy/render/particle_system.h"

class ToolItem : public DragItem {
    TOY_TYPE(ToolItem)

public:
    static constexpr int RESTING_ORDER = 30;

    void describe(toy::Describe& d) override;
    void onCreate() override;
    // Registration only.
    void onStart() override;

    // The item's world (x, y) at creation: its resting place.
    toy::Vec2 originPos{0, 0};
    toy::Ref<toy::ParticleSystem> particleSystemItem;
    toy::Ref<toy::AudioSource> audioSource;

protected:
    // Particles and sound from their start, or both stopped.
    void setWorking(bool working);
    // Back at its place, stopped, at RESTING_ORDER.
    void putBack();
};

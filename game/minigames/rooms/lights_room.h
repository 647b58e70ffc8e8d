// LightsRoom: what the bedroom and the kitchen share, a room behind a door with a light
// lever. TurnLights() flips the lever (down and tipped back to switch off), fades the lights
// out or in over 1 s and the dark overlay to half or none; taps meanwhile are ignored. The
// room keeps the camera where the child left it, and its selector as it was.
#pragma once

#include <vector>

#include "minigames/rooms/room.h"
#include "toy/render/sprite_renderer.h"

class LightsRoom : public Room {
    TOY_TYPE(LightsRoom)

public:
    static constexpr float LEVER_SECONDS = 0.5f;
    static constexpr float LIGHTS_SECONDS = 1;
    static constexpr float LEVER_DOWN_ANGLE = 50;
    static constexpr float DARK_ALPHA = 0.5f;

    void describe(toy::Describe& d) override;
    // The first princess, and the lights on.
    void onStart() override;
    void Init() override;
    void Exit() override;

    void TurnLights();

    std::vector<toy::Ref<toy::SpriteRenderer>> spritesLights;
    toy::Ref<toy::SpriteRenderer> blackFade;
    toy::Ref<toy::Transform> lightsLever;
    toy::Ref<toy::Transform> leverUpPos;
    toy::Ref<toy::Transform> leverDownPos;
    bool on = true;
    bool canTurnLights = true;
};

// PhoneCase: names the phone case's picture and the parent of what is stuck on it, for content
// that wants to reach them; it does nothing itself.
#pragma once

#include "toy/render/sprite_renderer.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"

class PhoneCase : public toy::Behaviour {
    TOY_TYPE(PhoneCase)

public:
    void describe(toy::Describe& d) override;

    toy::Ref<toy::SpriteRenderer> spriteRendererNail;
    toy::Ref<toy::Transform> nailPolish;
};

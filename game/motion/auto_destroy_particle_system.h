// A one-off particle effect that removes its own scene object (and, with
// DestroyParent, its parent's) once the effect is over: no longer playing and no
// particle left. An effect that is not playing by its first frame goes at once.
#pragma once

#include "toy/render/particle_system.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/describe.h"
#include "toy/scene/ref.h"

namespace Helpers {

class AutoDestroyParticleSystem : public toy::Behaviour {
    TOY_TYPE(AutoDestroyParticleSystem)

public:
    void describe(toy::Describe& d) override;
    void onStart() override;
    void onUpdate() override;

    bool DestroyParent = false;

protected:
    toy::Ref<toy::ParticleSystem> _particleSystem;
};

}  // namespace Helpers

/*
 * Polls the particle system on its own object each frame and destroys that object, with its parent
 * if asked, once the system is no longer alive.
 */
#include "motion/auto_destroy_particle_system.h"

#include "toy/core/log.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

namespace Helpers {

TOY_REGISTER(AutoDestroyParticleSystem);

void AutoDestroyParticleSystem::describe(toy::Describe& d) { d.field("DestroyParent", DestroyParent); }

void AutoDestroyParticleSystem::onStart() {
    _particleSystem = getComponent<toy::ParticleSystem>();
    if (!_particleSystem) {
        toy::log::warning("AutoDestroyParticleSystem: '", object().path(), "' has no ParticleSystem");
        // With no effect to wait for, the component switches itself off and leaves the object in
        // the scene.
        setEnabled(false);
    }
}

void AutoDestroyParticleSystem::onUpdate() {
    // Alive rather than playing: a stopped effect lets its last particles play out.
    if (!_particleSystem || _particleSystem->isAlive()) return;
    // An object without a parent ignores DestroyParent and removes only itself.
    if (DestroyParent && transform().parent()) world().destroy(&transform().parent()->object());
    world().destroy(&object());
}

}  // namespace Helpers

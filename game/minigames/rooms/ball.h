// Ball: a room toy that is carried as a kinematic trigger, so it passes through things,
// until it touches something tagged "Player": then it is solid and dynamic again and
// bumps it, still following the finger. Let go, it is dynamic and solid. Each bounce
// (at most one every TIME_TO_COLLIDE s) sparkles at the contact and plays one of its
// clips, louder the faster the hit, at most at half volume.
#pragma once

#include <memory>
#include <vector>

#include "minigames/rooms/drag_item.h"
#include "toy/audio/audio_clip.h"
#include "toy/audio/audio_source.h"
#include "toy/render/particle_system.h"

class Ball : public DragItem {
    TOY_TYPE(Ball)

public:
    static constexpr float TIME_TO_COLLIDE = 0.4f;
    static constexpr const char* PLAYER_TAG = "Player";

    void describe(toy::Describe& d) override;
    void onCreate() override;

    void onTouchBegan(int touchFingerId, toy::Vec2 touchPosition) override;
    void onTouchEnded(int touchFingerId, toy::Vec2 touchPosition) override;
    void onTriggerEnter(toy::Collider2D& other) override;
    void onCollisionEnter(const toy::Collision2D& collision) override;

    std::vector<std::shared_ptr<toy::AudioClip>> bounceClips;
    toy::Ref<toy::ParticleSystem> particleHit;
    // The hit speed of the loudest bounce.
    float referenceVelocity = 3;
    toy::Ref<toy::AudioSource> audioSourceBounce;
    // Game time of the last bounce sound.
    float timeElpse = 0;
    toy::Ref<toy::Collider2D> col;
    // Its own body (the base's `rigidbody2D` is the one content sets for the drag).
    toy::Ref<toy::Rigidbody2D> rigidbody2D;

private:
    void setCarried(bool carried);
};

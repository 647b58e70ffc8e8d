// Particle system: particles emitted from its object and simulated in world space on
// game time, drawn as its sprite (a soft dot without one). Emission: a rate over time
// and bursts at set times of each cycle of `duration` seconds (repeated when looping),
// from a cone along the object's up direction or from a circle. Random draws come from
// the World's random source, so a seeded run repeats exactly.
// Contract: play() starts (again from the cycle's start after a stop); stop() ends the
// emission and isPlaying() at once, while live particles play out; clear() removes the
// particles. A system that does not loop stops playing once its cycle is over and its
// last particle is gone. playOnAwake plays it each time it becomes enabled and active.
#pragma once

#include <memory>
#include <vector>

#include "toy/render/drawable.h"
#include "toy/render/float_range.h"
#include "toy/render/gradient.h"
#include "toy/render/sprite.h"

namespace toy {

enum class EmitterShape { Cone, Circle };

class ParticleSystem : public Drawable {
    TOY_TYPE(ParticleSystem)

public:
    // What each particle starts with, and the cycle.
    struct MainSettings {
        float duration = 5;
        bool loop = true;
        bool playOnAwake = true;
        int maxParticles = 1000;
        FloatRange startLifetime{5};
        FloatRange startSpeed{5};
        FloatRange startSize{1};
        Color startColor = Color::white();
        float gravityModifier = 0;
        void describe(Describe& d);
    };
    struct Burst {
        float time = 0;
        int count = 30;
        void describe(Describe& d);
    };
    struct Emission {
        bool enabled = true;
        float rateOverTime = 10;
        std::vector<Burst> bursts;
        void describe(Describe& d);
    };
    struct ShapeSettings {
        EmitterShape shape = EmitterShape::Cone;
        float angle = 25;  // the cone's half opening, degrees
        float radius = 1;
        void describe(Describe& d);
    };
    struct Particle {
        Vec3 position;
        Vec2 velocity;
        float age, lifetime, size;
        Color color;
    };

    MainSettings& main() { return main_; }
    Emission& emission() { return emission_; }
    ShapeSettings& shape() { return shape_; }
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    // Multiplies each particle's colour from its birth (0) to its end (1), when enabled.
    Gradient& colorOverLifetime() { return colorOverLifetime_; }
    void setColorOverLifetimeEnabled(bool enabled) { colorOverLifetimeEnabled_ = enabled; }

    void play();
    void stop();
    void clear() { particles_.clear(); }
    // Emits `count` particles now, playing or not.
    void emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    // Playing, or particles still alive.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    float time() const { return cycleTime_; }

    // Called by the Renderer each frame with the frame's game time.
    void simulate(float dt);
    Bounds bounds() const override;
    void draw(DrawBatch& batch) override;
    void onEnable() override;
    void describe(Describe& d) override;

private:
    void emitDue(float from, float to);

    MainSettings main_;
    Emission emission_;
    ShapeSettings shape_;
    std::shared_ptr<Sprite> sprite_;
    Gradient colorOverLifetime_;
    bool colorOverLifetimeEnabled_ = false;

    std::vector<Particle> particles_;
    bool playing_ = false, emitting_ = false;
    float cycleTime_ = 0, rateCarry_ = 0;
};

}  // namespace toy

TOY_ENUM_NAMES(toy::EmitterShape, "Cone", "Circle");

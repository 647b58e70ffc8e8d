/*
 * Emits, moves and draws particles that live in world space, so moving the emitter leaves those
 * already out where they are. play starts a cycle, and simulate ages the old particles before
 * emitting what has fallen due. emitting_ means new ones still come, while playing_ also covers
 * the time until the last one dies.
 */
#include "toy/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "toy/scene/describe.h"
#include "toy/scene/transform.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

namespace toy {
namespace {

constexpr float kGravity = 9.81f;

const std::shared_ptr<Sprite>& softDot() {
    // Built on first use and then shared by the systems that have no sprite of their own.
    static const std::shared_ptr<Sprite> dot = [] {
        Shape shape;
        shape.kind = ShapeKind::Ellipse;
        return Sprite::fromShape(shape, 64);
    }();
    return dot;
}

}  // namespace

void ParticleSystem::MainSettings::describe(Describe& d) {
    d.field("duration", duration)
        .field("loop", loop)
        .field("playOnAwake", playOnAwake)
        .field("maxParticles", maxParticles)
        .field("startLifetime", startLifetime)
        .field("startSpeed", startSpeed)
        .field("startSize", startSize)
        .field("startColor", startColor)
        .field("gravityModifier", gravityModifier);
}

void ParticleSystem::Burst::describe(Describe& d) { d.field("time", time).field("count", count); }

void ParticleSystem::Emission::describe(Describe& d) {
    d.field("enabled", enabled).field("rateOverTime", rateOverTime).field("bursts", bursts);
}

void ParticleSystem::ShapeSettings::describe(Describe& d) {
    d.field("shape", shape).field("angle", angle).field("radius", radius);
}

void ParticleSystem::play() {
    // Calling play during a run does not restart it.
    if (playing_) return;
    playing_ = emitting_ = true;
    cycleTime_ = 0;
    rateCarry_ = 0;
    // Bursts at the cycle's very start go out at once.
    emitDue(-1, 0);
}

// Particles already out stay and go on ageing in simulate; a later play begins a fresh cycle.
void ParticleSystem::stop() { playing_ = emitting_ = false; }

void ParticleSystem::emit(int count) {
    Random& random = world().random();
    const Vec3 origin = transform().position();
    const Vec3 up = transform().up(), across = transform().right();
    // The limit counts living particles: with 98 out and a maximum of 100, emit(10) adds two, and
    // the other eight are not made up later.
    for (int i = 0; i < count && int(particles_.size()) < main_.maxParticles; ++i) {
        Vec2 position(origin), direction;
        if (shape_.shape == EmitterShape::Circle) {
            // The square root spreads particles evenly by area. Without it half of them would land
            // within half the radius, which is just a quarter of the disc.
            const float angle = random.range(0.0f, 2 * kPi),
                        distance = shape_.radius * std::sqrt(random.value());
            direction = {std::cos(angle), std::sin(angle)};
            position += direction * distance;
        } else {
            const float spread = random.range(-shape_.angle, shape_.angle) * kDegToRad;
            // An up axis pointing along z has no length in the plane and can't be normalized, so
            // plain up is used instead.
            const Vec2 u = glm::length(Vec2(up)) > 1e-6f ? glm::normalize(Vec2(up)) : Vec2(0, 1), a(across);
            direction = u * std::cos(spread) + a * std::sin(spread);
            position += a * random.range(-shape_.radius, shape_.radius);
        }
        // The lower limit keeps the lifetime above zero, since draw divides by it.
        const float lifetime = std::max(main_.startLifetime.pick(random), 1e-3f);
        particles_.push_back({Vec3(position, origin.z), direction * main_.startSpeed.pick(random), 0,
                              lifetime, main_.startSize.pick(random), main_.startColor});
    }
}

void ParticleSystem::emitDue(float from, float to) {
    if (!emission_.enabled) return;
    // The interval excludes `from` and includes `to`, so a burst on the border of two steps goes
    // out once. A burst at 0 is missed by steps starting at 0, hence the separate calls with (-1,
    // 0).
    for (const Burst& burst : emission_.bursts)
        if (burst.time > from && burst.time <= to) emit(burst.count);
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0) return;
    const float fall = -kGravity * main_.gravityModifier * dt;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y += fall;
        p.position += Vec3(p.velocity * dt, 0);
    }
    // Removing the dead before emitting frees their places under maxParticles in the same step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        // A duration of zero would make each step below zero long, and a looping system would
        // never leave the loop.
        const float duration = std::max(main_.duration, 0.01f);
        float remaining = dt;
        while (remaining > 0 && emitting_) {
            // Steps are cut at the cycle's end. With duration 1, cycleTime_ 0.9 and dt 0.3, one
            // step of 0.1 ends the cycle and one of 0.2 begins the next.
            const float step = std::min(remaining, duration - cycleTime_);
            if (emission_.enabled) {
                // The fraction is carried over, so slow rates still emit: at 10 a second and steps
                // of 0.016, each adds 0.16, and the seventh reaches 1.12, emitting one and keeping
                // 0.12.
                rateCarry_ += emission_.rateOverTime * step;
                const int due = int(rateCarry_);
                rateCarry_ -= due;
                emit(due);
            }
            emitDue(cycleTime_, cycleTime_ + step);
            cycleTime_ += step;
            remaining -= step;
            if (cycleTime_ < duration) break;
            if (main_.loop) {
                cycleTime_ = 0;
                emitDue(-1, 0);
            } else {
                emitting_ = false;
            }
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

Bounds ParticleSystem::bounds() const {
    Bounds b{transform().position(), Vec3(0)};
    for (const Particle& p : particles_) {
        b.encapsulate(p.position - Vec3(p.size / 2, p.size / 2, 0));
        b.encapsulate(p.position + Vec3(p.size / 2, p.size / 2, 0));
    }
    return b;
}

void ParticleSystem::draw(DrawBatch& batch) {
    if (particles_.empty()) return;
    const std::shared_ptr<Sprite>& sprite = sprite_ ? sprite_ : softDot();
    const Texture* texture = sprite->texture().get();
    if (!texture) return;
    // v is flipped: the quad's lower corners take v = 1, the image's last row, because world y
    // points up.
    const std::array<Vec2, 4> uvs = {Vec2(0, 1), Vec2(1, 1), Vec2(1, 0), Vec2(0, 0)};
    for (const Particle& p : particles_) {
        Color c = p.color;
        if (colorOverLifetimeEnabled_) {
            // simulate removes particles that reach their lifetime, so this ratio stays below 1.
            const Color over = colorOverLifetime_.evaluate(p.age / p.lifetime);
            c = {c.r * over.r, c.g * over.g, c.b * over.b, c.a * over.a};
        }
        const float h = p.size / 2;
        const Vec2 at(p.position);
        batch.quad(texture, {at + Vec2(-h, -h), at + Vec2(h, -h), at + Vec2(h, h), at + Vec2(-h, h)}, uvs,
                   Rgba8::from(c));
    }
}

void ParticleSystem::onEnable() {
    Drawable::onEnable();
    // This runs at each enable, but play does nothing if an earlier run is still going.
    if (main_.playOnAwake) play();
}

void ParticleSystem::describe(Describe& d) {
    Drawable::describe(d);
    d.field("main", main_)
        .field("emission", emission_)
        .field("shape", shape_)
        .field("sprite", sprite_)
        .field("colorOverLifetimeEnabled", colorOverLifetimeEnabled_)
        .field("colorOverLifetime", colorOverLifetime_);
}

TOY_REGISTER(ParticleSystem);

}  // namespace toy

// A small scene with one of each renderer, for the render tests that look at whole
// frames: shapes (one with a label), a gradient line, a trail swung along an arc, a
// particle burst and a text label, seen by a 10-units-high main camera.
#pragma once

#include <cmath>
#include <nlohmann/json.hpp>

#include "toy/render/camera.h"
#include "toy/render/line_renderer.h"
#include "toy/render/particle_system.h"
#include "toy/render/sprite_renderer.h"
#include "toy/render/text_label.h"
#include "toy/render/trail_renderer.h"
#include "toy/testing/harness.h"

namespace toy::test {

// Fills a harness's world with fixed content and then steps it, so that a test can look at the
// result. demoShape() turns a JSON description into a placed sprite, and playDemoScene() calls it
// for the shapes, adds the other renderers and finally moves the trail once per frame. The created
// objects stay in the harness's world, which must therefore outlive any use of them.
inline const Color kDemoSky{0.85f, 0.93f, 1.0f};

// The screen the demo scene is drawn on: 480x270 pixels, 27 pixels a unit.
inline testing::HarnessOptions demoOptions() {
    testing::HarnessOptions o;
    o.screenWidth = 480;
    o.screenHeight = 270;
    return o;
}

// The object takes its name from the definition's "shape" entry, or "shape" if there is none. The
// renderer is returned so that the caller can go on changing it, as the translucent polygon below
// does.
inline SpriteRenderer* demoShape(World& world, const nlohmann::json& def, Vec3 at) {
    auto* s = world.createObject(def.value("shape", "shape"))->addComponent<SpriteRenderer>();
    s->setSprite(Sprite::fromJson(def, world.contentRoot()));
    s->transform().setPosition(at);
    return s;
}

// Builds the scene and plays `frames` frames of it, the trail swinging meanwhile.
inline void playDemoScene(testing::Harness& h, int frames = 30) {
    World& world = h.world();
    SceneObject* cameraObject = world.createObject("Main Camera");
    cameraObject->transform().setPosition({0, 0, -10});
    auto* camera = cameraObject->addComponent<Camera>();
    camera->setBackgroundColor(kDemoSky);

    demoShape(world,
              {{"shape", "star"},
               {"size", 2.4},
               {"fill", "#FFD700"},
               {"outline", "#8B6914"},
               {"outlineWidth", 0.08}},
              {-5.5f, 2, 0});
    demoShape(world, {{"shape", "heart"}, {"size", 2}, {"fill", "#E91E63"}}, {-2.5f, 2, 0});
    demoShape(world,
              {{"shape", "roundedRectangle"},
               {"size", {2.6, 1.4}},
               {"fill", "#2196F3"},
               {"radius", 0.35},
               {"label", "Go"}},
              {0.6f, 2, 0});
    demoShape(world, {{"shape", "ellipse"}, {"size", {2, 1.4}}, {"fill", "#4CAF50"}, {"outline", "#1B5E20"}},
              {3.6f, 2, 0});
    SpriteRenderer* glass = demoShape(
        world, {{"shape", "polygon"}, {"points", 6}, {"size", 2}, {"fill", "#9C27B0"}}, {6.3f, 2, 0});
    // The tint is white, so the fill keeps its hue and only its opacity drops, to 0.6.
    glass->setColor(Color::white().withAlpha(0.6f));

    auto* line = world.createObject("line")->addComponent<LineRenderer>();
    line->setPositions({{-7, -1.5f, 0}, {-5, -0.5f, 0}, {-3, -2, 0}, {-1, -0.5f, 0}});
    line->setWidth(0.35f, 0.15f);
    line->setNumCornerVertices(6);
    line->setNumCapVertices(6);
    line->setColors(Color(1, 0.2f, 0.2f), Color(0.2f, 0.2f, 1));

    auto* trail = world.createObject("trail")->addComponent<TrailRenderer>();
    trail->setTime(10);
    trail->setStartWidth(0.3f);
    trail->setEndWidth(0.05f);
    trail->setColors(Color(1, 0.5f, 0), Color(1, 0.9f, 0.2f, 0.3f));

    auto* sparks = world.createObject("sparks")->addComponent<ParticleSystem>();
    sparks->transform().setPosition({5, -2, 0});
    sparks->main().startColor = Color(1, 0.45f, 0.1f);
    sparks->main().startSize = FloatRange(0.2f, 0.4f);
    sparks->main().startSpeed = FloatRange(1, 3);
    sparks->main().startLifetime = 5;
    sparks->main().gravityModifier = 0.05f;
    sparks->shape().shape = EmitterShape::Circle;
    sparks->shape().radius = 0.3f;
    // With no steady rate, the single burst of 40 at time 0 is the only source of particles.
    sparks->emission().rateOverTime = 0;
    sparks->emission().bursts = {{0, 40}};
    // A new particle system is already playing, so it is stopped, emptied and started again; the
    // burst at time 0 then goes out with the settings made above.
    sparks->stop();
    sparks->clear();
    sparks->play();

    auto* text = world.createObject("caption")->addComponent<TextLabel>();
    text->setText("Hello, toy!");
    text->setColor(Color(0.1f, 0.15f, 0.4f));
    text->setSize(0.9f);
    text->transform().setPosition({0, -4, 0});

    for (int i = 0; i < frames; ++i) {
        // The angle runs from 0 to just short of half a turn. With 30 frames the trail starts at
        // (2.5, -2), reaches the top of its arc at (1, -0.5) when i is 15, and ends near (-0.5,
        // -1.8). With zero frames the loop is skipped, so nothing is divided by zero.
        const float a = kPi * i / frames;
        // The move comes before the step, so that the frame sees the trail at its new place.
        trail->transform().setPosition({1.5f * std::cos(a) + 1, -1.5f + 1.5f * std::sin(a) - 0.5f, 0});
        h.step();
    }
}

}  // namespace toy::test

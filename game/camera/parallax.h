// Parallax: scrolls a background endlessly along x or y. `simple` moves the object itself and
// puts it back at the far edge once off screen; `complete` runs a row of copies that recycle
// like a conveyor, each re-entering right behind the last one in. Screen and sprite are measured
// at creation. Without `autorestart` the first jump back stops it, left at the re-entry point.
#pragma once

#include <vector>

#include "toy/core/math.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/field_traits.h"
#include "toy/scene/ref.h"
#include "toy/scene/scene_object.h"

namespace Helpers {

class Parallax : public toy::Behaviour {
    TOY_TYPE(Parallax)

public:
    enum class ParallaxOrientation { X = 0, Y = 1 };
    enum class ParallaxType { simple = 0, complete = 1 };

    static constexpr int INIT = 0;
    static constexpr int STOP = 1;
    static constexpr int MOVE = 2;

    void describe(toy::Describe& d) override;
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    // Recycles the first moving object now, as its jump back would.
    void setInitPosition();
    void setVelocity(float velocity);
    void stop();
    void play();
    int getState() const { return state; }

    ParallaxOrientation parallaxOrientation = ParallaxOrientation::X;
    ParallaxType parallaxType = ParallaxType::simple;
    int state = INIT;
    float velocity = 1;
    // false: toward negative x (or y); true: toward positive.
    bool reverse = false;
    bool autoplay = true;
    bool autorestart = true;
    float screenWidth = 0, screenHeight = 0;
    float width = 0, height = 0;
    // The screen's bottom-left and top-right corners in the world.
    toy::Vec2 pointA{0, 0}, pointB{0, 0};
    int quantity = 0;
    // Where a recycled object re-enters, and where an object is recycled, on the moving axis.
    float originPosition = 0;
    float limitPosition = 0;
    int direction = -1;
    toy::Vec3 tmpPosition{0, 0, 0};
    std::vector<toy::Ref<toy::SceneObject>> tiles;

private:
    float size() const;
    int axis() const { return parallaxOrientation == ParallaxOrientation::X ? 0 : 1; }
    toy::SceneObject* moving(int index);
    bool hasPassedLimit(float coordinate) const;
    void moveObject(int index);
    void jumpBack(int index);
    void makeTiles();

    bool setUp_ = false;
};

}  // namespace Helpers

TOY_ENUM_NAMES(Helpers::Parallax::ParallaxOrientation, "X", "Y");
TOY_ENUM_NAMES(Helpers::Parallax::ParallaxType, "simple", "complete");

// FollowPoints: travels along waypoints at a constant speed, in x and y (z stays as it
// was at creation), optionally turning to face where it goes. After the last waypoint it
// goes on to the first (Circle) or jumps back to it (Restart), calling onComplete each
// time. With fewer than two waypoints it stays where it is.
#pragma once

#include <functional>
#include <vector>

#include "toy/core/math.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/field_traits.h"
#include "toy/scene/transform.h"

class FollowPoints : public toy::Behaviour {
    TOY_TYPE(FollowPoints)

public:
    enum class TypeTravel { Circle = 0, Restart = 1 };
    using onCompleteCallback = std::function<void()>;

    void describe(toy::Describe& d) override;
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void setOnCompleteCallback(onCompleteCallback callback) { onComplete = std::move(callback); }
    // New waypoints; with more than one the travel starts again at the first.
    void setPoints(std::vector<toy::Ref<toy::Transform>> newPoints);
    void Play() { isPlay = true; }
    void Stop() { isPlay = false; }
    // Back to where the object was at creation.
    void Reset();
    void setSpeed(float newSpeed) { speed = newSpeed; }

    onCompleteCallback onComplete;
    TypeTravel typeTravel = TypeTravel::Circle;
    float speed = 5;
    bool followWithAngle = true;
    bool playOnAwake = true;
    std::vector<toy::Ref<toy::Transform>> points;
    int currentWayPoint = 0;
    toy::Ref<toy::Transform> targetWayPoint;
    toy::Vec3 tmpPosition{0, 0, 0};
    float originalZ = 0;
    toy::Vec3 direction{0, 0, 0};
    toy::Vec3 originalPosition{0, 0, 0};
    float angle = 0;
    bool isPlay = false;
    bool isInit = false;

private:
    void recordStart();
    // Puts the object on waypoint `index` at the kept z; false, logged, when it is missing.
    bool jumpTo(int index);
    // The waypoint the object travels to; null (logged, travel stopped) when it is missing.
    toy::Transform* target();
};

TOY_ENUM_NAMES(FollowPoints::TypeTravel, "Circle", "Restart");

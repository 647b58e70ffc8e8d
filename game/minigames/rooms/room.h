// Room: one room of the doll house, on the scene object that holds its content. Init()
// shows it, Exit() hides it. A room behind a door has a selector: its button slides the
// icons of the princesses still to come out (OpenPrincessSelector, again to close), and an
// icon brings its princess in (SelectPrincess). An icon's name holds the index of its
// princess in `mermaids` as its only digits; a used icon moves under `iconsUsedPrincess`.
// The base shows itself before its first frame; each kind says what it does instead.
#pragma once

#include <vector>

#include "toy/core/math.h"
#include "toy/render/particle_system.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"
#include "toy/scene/scene_object.h"
#include "toy/tween/tween_handle.h"

class Mermaid;

class Room : public toy::Behaviour {
    TOY_TYPE(Room)

public:
    static constexpr float SELECTOR_SECONDS = 0.5f;
    static constexpr int FIRST_ICONS = 3;
    // Height at which a princess comes in, standing on the floor.
    static constexpr float PRINCESS_Y = -5.7f;
    // A selected princess comes in up to this far beside the camera's x.
    static constexpr float PRINCESS_SPREAD = 2;

    virtual void Init() = 0;
    virtual void Exit() = 0;

    void describe(toy::Describe& d) override;
    void onStart() override;

    void OpenPrincessSelector();
    void SelectPrincess(toy::Ref<toy::SceneObject> icon);
    void SpawnFirstPrincess();
    void CloseMermaidSelector();
    void SetOriginCamerPos();
    void GetOriginCamerPos();

    toy::Ref<toy::SceneObject> ui;
    std::vector<toy::Ref<toy::SceneObject>> mermaids;
    toy::Ref<toy::Transform> iconsParent;
    toy::Ref<toy::Transform> iconsUsedPrincess;
    std::vector<toy::Ref<toy::Transform>> iconsPositions;
    toy::Ref<toy::Transform> originIcons;
    toy::Ref<toy::ParticleSystem> particleAppearMermaid;
    // Optional: the selector's button, shown only while a princess is still to come.
    toy::Ref<toy::SceneObject> selectorButton;
    bool canTouch = true;
    bool opened = false;
    toy::Vec3 lastCameraPosition{0, 0, -10};

protected:
    void showUi(bool show);
    void showSelectorButton();

private:
    // The icon's princess, shown at (x, PRINCESS_Y) with one of her idles; the icon is used
    // up. Null, with one error, when the icon's name names no princess of the room.
    Mermaid* bringPrincess(toy::SceneObject& icon, float x);
    std::vector<toy::SceneObject*> icons() const;
    // Tweens the icon's world y to the height of `slot`.
    toy::TweenHandle slideIcon(toy::SceneObject& icon, const toy::Ref<toy::Transform>& slot);
    void setIconTouchable(toy::SceneObject& icon, bool touchable);
    // After the slide: the selector rests open or closed. A delayed tween rather than a
    // routine: the room may be left while its selector slides, and a routine would end
    // there, leaving the selector locked for good.
    void afterSlide(bool opening);
    float cameraX() const;
};

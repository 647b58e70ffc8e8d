// StepsController: the salon's step panels (its children, in order) and the left and right
// buttons. A press slides one panel out and the next in (0.5 s), scrolls the backdrop and tells
// `OnChangeStep` the new step; a press during a slide waits for its end if that comes within
// 0.25 s; presses past an end are ignored. Made or destroyed, it clears the worn DressItems.
#pragma once

#include <vector>

#include "toy/scene/behaviour.h"
#include "toy/scene/event.h"
#include "toy/scene/ref.h"
#include "toy/scene/run_static.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/transform.h"

class StepsController : public toy::Behaviour {
    TOY_TYPE(StepsController)

public:
    // Listeners take the index of the step being changed to.
    using ChangingStep = toy::Event<int>;

    static constexpr float SlideTime = 0.5f;
    static constexpr float BufferTime = 0.25f;

    static inline toy::RunStatic<ChangingStep> OnChangeStep;

    void describe(toy::Describe& d) override;
    void onCreate() override;
    void onDestroy() override;

    // Bound to the buttons: true for the right (next) one, false for the left one.
    void ChangeStep(bool Rigth);
    void ResetBuffer();
    void CheckBuffer();

    toy::Ref<toy::Transform> RigthHide;
    toy::Ref<toy::Transform> LeftHide;
    toy::Ref<toy::Transform> Center;
    toy::Ref<toy::SceneObject> BtnRigth;
    toy::Ref<toy::SceneObject> BtnLeft;
    toy::Ref<toy::Transform> ScreenScroll;
    std::vector<toy::Ref<toy::Transform>> steps;
    int currentStep = 0;
    bool canChange = true;
    bool changeBufferLeft = false;
    bool ChangeBufferRitgh = false;
    float scrollMovement = 0;

private:
    void slide(int next, bool Rigth);
};

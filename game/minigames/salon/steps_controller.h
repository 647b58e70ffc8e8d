// StepsController: the salon's row of step panels (its children, in order) and the left and
// right buttons. A press slides the shown panel out and the next one in (0.5 s), scrolls the
// backdrop one page and tells `OnChangeStep` the new step. A press made while a slide runs is
// carried out when it ends, if that is within 0.25 s of the press; presses past an end are ignored.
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

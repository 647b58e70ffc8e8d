/*
 * Keeps one child panel on show and slides between neighbours, remembering at most one press made
 * during a slide. A press enters through ChangeStep, which either stores it while canChange is
 * false or hands the move to slide. When the incoming panel arrives, the tween's callback commits
 * currentStep, reopens canChange and calls CheckBuffer, which may start the next change. Until
 * then currentStep still names the old panel.
 */
#include "minigames/salon/steps_controller.h"

#include <cmath>

#include "minigames/salon/dress_item.h"
#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/tween/tween_manager.h"

TOY_REGISTER(StepsController);

namespace {

void show(const toy::Ref<toy::SceneObject>& object, bool shown) {
    if (object) object->setActive(shown);
}

}  // namespace

void StepsController::describe(toy::Describe& d) {
    d.field("RigthHide", RigthHide)
        .field("LeftHide", LeftHide)
        .field("Center", Center)
        .field("BtnRigth", BtnRigth)
        .field("BtnLeft", BtnLeft)
        .field("ScreenScroll", ScreenScroll);
    d.method("ChangeStep", &StepsController::ChangeStep)
        .method("ResetBuffer", &StepsController::ResetBuffer)
        .method("CheckBuffer", &StepsController::CheckBuffer);
}

void StepsController::onCreate() {
    // A new salon starts with nothing worn.
    DressItem::CurrentHat = nullptr;
    DressItem::CurrentGlasses = nullptr;
    steps.clear();
    for (toy::Transform* child : transform().children()) steps.push_back(child);
    for (size_t i = 0; i < steps.size(); ++i) steps[i]->object().setActive(i == 0);
    currentStep = 0;
    canChange = true;
    if (!RigthHide || !LeftHide || !Center)
        toy::log::error("StepsController on '", object().path(),
                        "': RigthHide, LeftHide and Center are needed; the steps cannot change");
    // Distance the backdrop travels per step, measured once before it moves: with RigthHide at x
    // 12 and ScreenScroll at x 2, each change shifts it by 10.
    if (RigthHide && ScreenScroll)
        scrollMovement = std::abs(RigthHide->position().x - ScreenScroll->position().x);
}

void StepsController::onDestroy() {
    OnChangeStep->removeAll();
    DressItem::CurrentHat = nullptr;
    DressItem::CurrentGlasses = nullptr;
}

void StepsController::ChangeStep(bool Rigth) {
    // Each press drops the pending expiry, or an older timer would clear the newer press too
    // early. A press 0.3 s into a slide lasts until 0.55 s and is used at 0.5 s; one at 0.1 s
    // expires first.
    cancelInvoke("ResetBuffer");
    if (!canChange) {
        changeBufferLeft = !Rigth;
        ChangeBufferRitgh = Rigth;
        invoke("ResetBuffer", BufferTime);
        return;
    }
    const int next = currentStep + (Rigth ? 1 : -1);
    // The buttons are hidden at the ends, but a press waiting for a slide can still ask for more.
    if (next < 0 || next >= int(steps.size()) || !steps[currentStep] || !steps[next]) return;
    if (!RigthHide || !LeftHide || !Center) return;
    changeBufferLeft = ChangeBufferRitgh = false;
    // Set only after the early returns, so an ignored press cannot leave the controller locked.
    canChange = false;
    if (ScreenScroll) {
        const float x = ScreenScroll->position().x + (Rigth ? -scrollMovement : scrollMovement);
        world().system<toy::TweenManager>().moveX(*ScreenScroll, x, SlideTime);
    }
    OnChangeStep->invoke(next);
    show(BtnRigth, next != int(steps.size()) - 1);
    show(BtnLeft, next != 0);
    slide(next, Rigth);
}

void StepsController::slide(int next, bool Rigth) {
    auto& tweens = world().system<toy::TweenManager>();
    toy::Ref<toy::Transform> leaving = steps[currentStep];
    toy::Transform& coming = *steps[next];
    tweens.move(*leaving, (Rigth ? LeftHide : RigthHide)->position(), SlideTime);
    // Placed at its entry side before it is activated, so it does not show at its old position.
    // Going right it enters from RigthHide while the old panel leaves to LeftHide.
    coming.setPosition((Rigth ? RigthHide : LeftHide)->position());
    coming.object().setActive(true);
    toy::Ref<StepsController> self = this;
    tweens.move(coming, Center->position(), SlideTime).onComplete([self, leaving, next] {
        if (!self) return;
        if (leaving) leaving->object().setActive(false);
        // Both fields must be up to date before CheckBuffer, because the ChangeStep it may call
        // reads them at once.
        self->canChange = true;
        self->currentStep = next;
        self->CheckBuffer();
    });
}

void StepsController::ResetBuffer() { changeBufferLeft = ChangeBufferRitgh = false; }

void StepsController::CheckBuffer() {
    const bool left = changeBufferLeft, right = ChangeBufferRitgh;
    changeBufferLeft = ChangeBufferRitgh = false;
    if (left)
        ChangeStep(false);
    else if (right)
        ChangeStep(true);
}

/*
 * Builds an ice cream in two steps held in `currentStep`. In step 0 GetIceCream drops pooled
 * scoops onto the dish's stack; the first ReturnMain slides the dish and the controls along and
 * moves to step 1, and the second hands the dish to the dinner controller. `CanGetIceCream` is off
 * while a scoop or the controls travel and blocks ReturnMain too, so the steps cannot overlap.
 * onEnable puts all of this back for a new visit.
 */
#include "minigames/dinner/ice_cream_controller.h"

#include "minigames/dinner/dinner_tools.h"
#include "minigames/dinner/food_eatable.h"
#include "minigames/dinner/game_controller_princess_dinner.h"
#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/tween/tween_manager.h"

TOY_REGISTER(IceCreamController);

void IceCreamController::IceCream::describe(toy::Describe& d) {
    d.field("TAG", TAG).field("SpawnPosition", SpawnPosition);
}

void IceCreamController::DecorationIce::describe(toy::Describe& d) {
    d.field("Tag", Tag).field("Parent", Parent);
}

void IceCreamController::describe(toy::Describe& d) {
    d.field("food", food)
        .field("Btns", Btns)
        .field("IceCreams", IceCreams)
        .field("decorations", decorations)
        .field("StepsParent", StepsParent)
        .field("StepsPositons", StepsPositons);
    d.method("GetIceCream", &IceCreamController::GetIceCream)
        .method("ReturnMain", &IceCreamController::ReturnMain);
}

void IceCreamController::onCreate() {
    pools = world().findFirst<ObjectPooling>();
    controller = world().findFirst<GameControllerPrincessDinner>();
    if (!pools) DinnerTools::ReportMissing(*this, "ObjectPooling");
    if (!controller) DinnerTools::ReportMissing(*this, "GameControllerPrincessDinner");
    if (!food || !StepsParent || StepsPositons.size() < 3)
        toy::log::error("IceCreamController on '", object().path(),
                        "': food, StepsParent and three StepsPositons are needed");
}

void IceCreamController::onEnable() {
    CanGetIceCream = true;
    CanBack = true;
    currentOffset = 0;
    currentOrder = 20;
    currentStep = 0;
    // The same dish is used on each visit, so what the last ice cream left on it is cleared here.
    if (FoodEatable* dish = food.get()) {
        dish->hasChilli = false;
        dish->CountDecorations = 0;
    }
    // FillSlot passes over a slot that still has its child, so unused decorations are not doubled.
    if (pools)
        for (const DecorationIce& slot : decorations)
            if (slot.Parent) DinnerTools::FillSlot(*pools, slot.Tag, *slot.Parent);
    // ReturnMain left the controls at place 1 on an earlier visit; they start again from place 0.
    if (toy::Transform* start = StepsPosition(0); start && StepsParent)
        StepsParent->setPosition(start->position());
}

void IceCreamController::GetIceCream(int Index) {
    if (!CanGetIceCream || DinnerTools::StationsLocked()) return;
    if (Index < 0 || Index >= int(IceCreams.size()) || !IceCreams[Index].SpawnPosition) {
        toy::log::error("IceCreamController: no flavour ", Index, " with a SpawnPosition in IceCreams");
        return;
    }
    FoodEatable* dish = food.get();
    if (!dish || dish->transform().childCount() == 0 || !pools) return;
    toy::SceneObject* scoop = pools->GetObjPool(IceCreams[Index].TAG);
    // Leaves before anything has changed, so an empty pool costs no height, order or lever
    // movement.
    if (!scoop) return;
    CanGetIceCream = false;
    toy::Transform& stack = *dish->transform().child(0);
    // Taken before the offset grows, so the first scoop lands at the stack's own height and the
    // next one `OFFSET_PER_ICE` higher.
    const float targetY = stack.position().y + currentOffset;
    SetLever(Index, true);
    DinnerTools::PlayClip("palanca", 1, 1);

    toy::Transform& placed = scoop->transform();
    placed.setPosition(IceCreams[Index].SpawnPosition->position());
    placed.setLocalScale(toy::Vec3(0));
    scoop->setActive(true);
    DinnerTools::SetOrder(*scoop, currentOrder);
    ++currentOrder;
    currentOffset += OFFSET_PER_ICE;
    ++dish->CountDecorations;

    auto& tweens = world().system<toy::TweenManager>();
    // The dish slides under the scoop, not the scoop over the dish. Only x changes, so `targetY`
    // stays right, and the 0.25 s match the scoop's fall.
    tweens.moveX(dish->transform(), placed.position().x, 0.25f);
    DinnerTools::PlayClip("falling", 0.5f, 1.5f);
    const toy::Ref<toy::Transform> scoopRef = &placed;
    const toy::Ref<toy::Transform> stackRef = &stack;
    // Three stages, about 0.65 s in all: a stretched fall to 0.25 above the target, a squash to
    // 0.5 below it, and the return to full size at the target. The lever goes back as the first
    // stage ends.
    tweens.sequence()
        .append(tweens.scale(placed, toy::Vec3(0.8f, 1.2f, 1), 0.15f).setEase(toy::Ease::OutBack))
        .join(tweens.moveY(placed, targetY + 0.25f, 0.25f))
        .appendCallback([this, Index] {
            SetLever(Index, false);
            DinnerTools::PlayClip("boing", 1, 1);
        })
        .append(tweens.scale(placed, toy::Vec3(1.2f, 0.8f, 0), 0.2f))
        .join(tweens.moveY(placed, targetY - 0.5f, 0.2f))
        .append(tweens.scale(placed, 1, 0.2f))
        .join(tweens.moveY(placed, targetY, 0.2f))
        .appendCallback([this, scoopRef, stackRef] {
            // Parented only now: as a child during the fall, the scoop would be carried sideways
            // by the sliding dish. The references let the callback skip a scoop or stack that has
            // gone.
            if (scoopRef && stackRef) scoopRef->setParent(stackRef.get(), true);
            CanGetIceCream = true;
        })
        .setTarget(object());
}

void IceCreamController::ReturnMain() {
    if (!CanBack || !CanGetIceCream) return;
    CanBack = false;
    // Off during the slide as well, so no scoop falls while the dish is moving; the serving branch
    // leaves both flags off until onEnable.
    CanGetIceCream = false;
    if (currentStep != 0) {
        if (controller && food) controller->SetCurrentFood(*food);
        return;
    }
    auto& tweens = world().system<toy::TweenManager>();
    toy::Transform* conePlace = StepsPosition(2);
    toy::Transform* controlsPlace = StepsPosition(1);
    if (food && conePlace) {
        tweens.kill(food->transform());
        tweens.move(food->transform(), conePlace->position(), 0.25f);
    }
    // Used by both ways out below: without controls to slide it runs at once, since otherwise both
    // flags would stay off and the station would not answer.
    const auto nextStage = [this] {
        CanBack = true;
        CanGetIceCream = true;
        currentStep = 1;
    };
    if (!StepsParent || !controlsPlace) {
        nextStage();
        return;
    }
    // The dish arrives after 0.25 s and the controls after 0.5 s, so the step changes when both
    // are in place.
    tweens.moveX(*StepsParent, controlsPlace->position().x, 0.5f)
        .setEase(toy::Ease::OutBack)
        .onComplete(nextStage);
}

void IceCreamController::SetLever(int index, bool pulled) {
    // Only the upper bound is tested, because GetIceCream has already refused negative indexes. A
    // flavour without a lever still gives its scoop.
    if (index >= int(Btns.size()) || !Btns[index]) return;
    toy::Transform& lever = *Btns[index];
    if (lever.childCount() < 2) return;
    // Child 0 is the pulled look and child 1 the resting one; exactly one of them is shown.
    lever.child(0)->object().setActive(pulled);
    lever.child(1)->object().setActive(!pulled);
}

toy::Transform* IceCreamController::StepsPosition(int index) {
    // Null for a list that is too short as well as for an unset entry, so callers need just one
    // test.
    return index < int(StepsPositons.size()) ? StepsPositons[index].get() : nullptr;
}

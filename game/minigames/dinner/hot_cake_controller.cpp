/*
 * Builds a stack of cakes and toppings on the plate from pooled objects. onEnable resets the
 * counters and lays the first cake on the pan; each flip sends `CurrentCake` to the stack and
 * fetches its successor, and toppings go to the height the flips have reached. A flip or a topping
 * clears `CanGet` and its last callback sets it again, which also keeps ReturnMain from serving a
 * plate with a piece still in the air. `currentOrder` grows with each piece, so later ones are
 * drawn above earlier ones.
 */
#include "minigames/dinner/hot_cake_controller.h"

#include <memory>

#include "minigames/dinner/dinner_tools.h"
#include "minigames/dinner/food_eatable.h"
#include "minigames/dinner/game_controller_princess_dinner.h"
#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/tween/tween_manager.h"

TOY_REGISTER(HotCakeController);

void HotCakeController::describe(toy::Describe& d) {
    d.field("food", food)
        .field("SpawnPosition", SpawnPosition)
        .field("FallingPosition", FallingPosition)
        .field("Pan", Pan)
        .field("Decorations", Decorations);
    d.method("GetHotCake", &HotCakeController::GetHotCake)
        .method("SpawnDecorations", &HotCakeController::SpawnDecorations)
        .method("ReturnMain", &HotCakeController::ReturnMain);
}

void HotCakeController::onCreate() {
    pools = world().findFirst<ObjectPooling>();
    controller = world().findFirst<GameControllerPrincessDinner>();
    if (!pools) DinnerTools::ReportMissing(*this, "ObjectPooling");
    if (!controller) DinnerTools::ReportMissing(*this, "GameControllerPrincessDinner");
    if (!SpawnPosition || !FallingPosition || !Pan)
        toy::log::error("HotCakeController on '", object().path(),
                        "': SpawnPosition, FallingPosition and Pan are needed");
}

void HotCakeController::onEnable() {
    CanGet = true;
    CanBack = true;
    // Otherwise the last topping of the previous visit could refuse the first one of this visit.
    prevDecoration.clear();
    currentOffset = OFFSET_PER_CAKE;
    currentOrder = 20;
    CurrentCake = nullptr;
    toy::SceneObject* cake = pools ? pools->GetObjPool(TAG_CAKE) : nullptr;
    if (!cake || !SpawnPosition) return;
    cake->transform().setPosition(SpawnPosition->position());
    cake->setActive(true);
    CurrentCake = cake;
}

void HotCakeController::GetHotCake() {
    if (!CanGet || !CurrentCake || !Pan || DinnerTools::StationsLocked()) return;
    toy::Transform* stack = Stack();
    if (!stack) return;
    // Read before the offset grows: with the stack at y 1, the first cake lands at 1.4, the second
    // at 1.8.
    const float targetY = stack->position().y + currentOffset;
    CanGet = false;
    // A cake on top lifts the ban on repeating a topping, since Refused looks only at the last
    // piece.
    prevDecoration = TAG_CAKE;
    DinnerTools::Vibrate();
    toy::Transform& cake = CurrentCake->transform();
    DinnerTools::SetOrder(*CurrentCake, currentOrder);
    ++currentOrder;
    currentOffset += OFFSET_PER_CAKE;

    DinnerTools::PlayClip("falling", 1, 1);
    auto& tweens = world().system<toy::TweenManager>();
    toy::Transform& pan = *Pan;
    // Two separate callbacks need the new cake, so they share this holder; `CurrentCake` keeps
    // naming the flying cake until it has landed.
    auto nextCake = std::make_shared<toy::Ref<toy::SceneObject>>();
    const toy::Ref<toy::Transform> flipped = &cake;
    // Joined tweens run beside the one appended before them, so the flip takes about 0.65 s (0.25
    // + 0.2 + 0.2). The cake rises 0.25 above its target, dips 0.5 below it while squashed, then
    // settles. The next cake starts at 0.25 s and falls for 0.25 s, so it lies on the pan before
    // `CanGet` returns.
    tweens.sequence()
        .append(tweens.rotate(pan, {-20, 0, 0}, 0.2f))
        .join(tweens.moveY(cake, targetY + 0.25f, 0.25f))
        .appendCallback([this, nextCake] {
            *nextCake = DropNewCake();
            DinnerTools::PlayClip("boing", 1, 1);
        })
        .append(tweens.rotate(pan, {0, 0, 0}, 0.2f))
        .join(tweens.scale(cake, toy::Vec3(1.1f, 0.9f, 0), 0.2f))
        .join(tweens.moveY(cake, targetY - 0.5f, 0.2f))
        .append(tweens.scale(cake, 1, 0.2f))
        .join(tweens.moveY(cake, targetY, 0.2f))
        .appendCallback([this, flipped, nextCake] {
            toy::Transform* stackNow = Stack();
            // Joins the dish only after landing and keeps its world placement, as the tweens above
            // aim at world heights.
            if (flipped && stackNow) flipped->setParent(stackNow, true);
            CanGet = true;
            CurrentCake = *nextCake;
        })
        .setTarget(object());
}

toy::SceneObject* HotCakeController::DropNewCake() {
    toy::SceneObject* cake = pools ? pools->GetObjPool(TAG_CAKE) : nullptr;
    // With no cake to give, `CurrentCake` becomes null after the flip and GetHotCake refuses until
    // the station is shown again.
    if (!cake) return nullptr;
    cake->transform().setPosition(FallingPosition->position());
    cake->setActive(true);
    world().system<toy::TweenManager>().moveY(cake->transform(), SpawnPosition->position().y, 0.25f);
    return cake;
}

// Compares tags with the last piece only: topping 0 and then 1 is accepted, a further 0 is
// refused, but 0 is accepted again once topping 2 or a cake lies between. A list too short to hold
// the topping simply gives no match.
bool HotCakeController::Refused(int index) const {
    const auto after = [this](size_t topping) {
        return topping < Decorations.size() && prevDecoration == Decorations[topping];
    };
    if (index == 0) return after(0) || after(1);
    if (index == 1) return after(1);
    return false;
}

void HotCakeController::SpawnDecorations(int index) {
    if (!CanGet || DinnerTools::StationsLocked()) return;
    if (index < 0 || index >= int(Decorations.size())) {
        toy::log::error("HotCakeController: no topping ", index, " in Decorations");
        return;
    }
    if (Refused(index)) return;
    toy::Transform* stack = Stack();
    if (!stack || !pools) return;
    toy::SceneObject* topping = pools->GetObjPool(Decorations[index]);
    prevDecoration = Decorations[index];
    if (!topping) return;
    CanGet = false;
    const float lowered = index == 0 ? 0.8f : 0.0f;
    // After one cake the offset is 0.8, so topping 0 sits at the stack's own height and the others
    // 0.8 above it. Toppings do not raise the offset; the next cake lands at 0.8 as well.
    topping->transform().setPosition(stack->position() + toy::Vec3(0, currentOffset - lowered, 0));
    DinnerTools::SetOrder(*topping, currentOrder);
    ++currentOrder;
    topping->transform().setLocalScale(toy::Vec3(0));
    topping->setActive(true);
    toy::Transform& placed = topping->transform();
    world()
        .system<toy::TweenManager>()
        .scale(placed, 1, 0.25f)
        .setEase(toy::Ease::OutBack)
        .onComplete([this, &placed] {
            if (toy::Transform* stackNow = Stack()) placed.setParent(stackNow, true);
            CanGet = true;
        });
}

void HotCakeController::ReturnMain() {
    if (!CanBack || !CanGet) return;
    // The cake waiting on the pan is not part of the dish, so it is hidden when the plate leaves.
    if (CurrentCake) CurrentCake->setActive(false);
    // Stays false until onEnable, so further taps during the fade do not serve the plate twice.
    CanBack = false;
    if (controller && food) controller->SetCurrentFood(*food);
}

toy::Transform* HotCakeController::Stack() {
    FoodEatable* dish = food.get();
    if (!dish || dish->transform().childCount() == 0) {
        toy::log::error("HotCakeController on '", object().path(), "': the dish has no stack (first child)");
        return nullptr;
    }
    return dish->transform().child(0);
}

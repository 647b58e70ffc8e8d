/*
 * Switches the dinner's views under a fade and plays the princess's reactions as timed routines.
 * SetCurrentFood brings a dish in: it starts the view switch and SettingFood side by side, and
 * both wait the same half second, so the dish takes its place as the table appears. Dropping the
 * dish then calls EatItem or DrinkItem, whose routines meet again in Verdict and EndReaction. The
 * waits are matched by hand to tween lengths here and in the dish, so changing one means checking
 * its partner.
 */
#include "minigames/dinner/game_controller_princess_dinner.h"

#include <algorithm>

#include "input/touch_handler_extended.h"
#include "minigames/dinner/dinner_tools.h"
#include "minigames/dinner/food_eatable.h"
#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/tween/tween_manager.h"

TOY_REGISTER(GameControllerPrincessDinner);

void GameControllerPrincessDinner::describe(toy::Describe& d) {
    d.field("MenuBtn", MenuBtn)
        .field("MainMenu", MainMenu)
        .field("SpriteFade", SpriteFade)
        .field("Games", Games)
        .field("foodParent", foodParent)
        .field("puppet", puppet)
        .field("particleEat", particleEat)
        .field("particleSurp", particleSurp)
        .field("BtnHome", BtnHome);
    d.method("OpenMainMenu", &GameControllerPrincessDinner::OpenMainMenu)
        .method("CloseMainMenu", &GameControllerPrincessDinner::CloseMainMenu)
        .method("OpenGame", &GameControllerPrincessDinner::OpenGame)
        .method("EatItem", &GameControllerPrincessDinner::EatItem)
        .method("DrinkItem", &GameControllerPrincessDinner::DrinkItem);
}

void GameControllerPrincessDinner::onCreate() {
    const auto require = [this](bool present, const char* field) {
        // A missing field is only reported; the code that uses it later tests the reference again
        // and skips that step.
        if (!present) toy::log::error("GameControllerPrincessDinner on '", object().path(), "': no ", field);
    };
    require(bool(MenuBtn), "MenuBtn");
    require(bool(MainMenu), "MainMenu");
    require(bool(SpriteFade), "SpriteFade");
    // The empty test comes first, so `Games[0]` is not read from an empty list.
    require(!Games.empty() && Games[0], "table view (Games[0])");
    require(bool(foodParent), "foodParent");
    require(bool(puppet), "puppet");
    TouchHandlerExtended::Init();
    switchingViews = false;
    currentGame = 0;
    startRoutine("DelayInit", DelayInit());
}

// The flag is static and does not go away with this object; a switch cut short between its two
// writes would leave it true.
void GameControllerPrincessDinner::onDestroy() { switchingViews = false; }

toy::Routine GameControllerPrincessDinner::DelayInit() {
    Show(MenuBtn, false);
    Show(MainMenu, false);
    co_await toy::endOfFrame();
    DinnerTools::PlayClip("waving", 1, 1);
    SetAnimation(Animations::WAVING);
    co_await toy::seconds(1.5f);
    SetAnimation(Animations::IDLE);
    Show(MenuBtn, true);
    PopMenuButton(0.2f);
    // As long as the pop above, so the pulse starts from full size and the two tweens do not both
    // drive the button's scale.
    co_await toy::seconds(0.2f);
    PulseMenuButton();
}

void GameControllerPrincessDinner::OpenMainMenu() {
    DinnerTools::Vibrate();
    DinnerTools::PlayClip("enter", 1, 1);
    canOpenGame = true;
    auto& tweens = world().system<toy::TweenManager>();
    if (MenuBtn) {
        tweens.kill(MenuBtn->transform());
        Show(MenuBtn, false);
    }
    if (!MainMenu) return;
    Show(MainMenu, true);
    toy::Transform& menu = MainMenu->transform();
    // Stops a closing tween that may still be shrinking the menu, before the opening one starts.
    tweens.kill(menu);
    menu.setLocalScale(toy::Vec3(0));
    tweens.scale(menu, 1, 0.25f).setEase(toy::Ease::OutBack);
}

void GameControllerPrincessDinner::CloseMainMenu() {
    if (!canOpenGame) return;
    DinnerTools::PlayClip("exit", 1, 1);
    canOpenGame = false;
    if (!MainMenu) return;
    auto& tweens = world().system<toy::TweenManager>();
    toy::Transform& menu = MainMenu->transform();
    tweens.kill(menu);
    // Each step waits for the one before: the menu shrinks, is hidden, the button pops, and then
    // the pulse begins.
    tweens.scale(menu, 0, 0.25f).setEase(toy::Ease::InBack).onComplete([this] {
        Show(MainMenu, false);
        Show(MenuBtn, true);
        PopMenuButton(0.25f).onComplete([this] { PulseMenuButton(); });
    });
}

void GameControllerPrincessDinner::OpenGame(int index) {
    if (!canOpenGame) return;
    if (index < 0 || index >= int(Games.size()) || !Games[index]) {
        toy::log::error("GameControllerPrincessDinner: no view ", index, " in Games");
        return;
    }
    DinnerTools::PlayClip("exit", 1, 1);
    // Cleared before the routine starts, so a second tap during the switch is refused.
    canOpenGame = false;
    startRoutine("OpeningGames", OpeningGames(index));
}

toy::Routine GameControllerPrincessDinner::OpeningGames(int index) {
    Show(BtnHome, false);
    switchingViews = true;
    FadeTo(1, 0.25f);
    // The fade is opaque after 0.25 s and the views change at 0.5 s, so the swap happens behind a
    // covered screen.
    co_await toy::seconds(0.5f);
    switchingViews = false;
    // Hidden first, shown second: if `index` is already the current view, it still ends up
    // visible.
    if (currentGame >= 0 && currentGame < int(Games.size())) Show(Games[currentGame], false);
    Show(Games[index], true);
    FadeTo(0, 0.5f);
    currentGame = index;
    Show(BtnHome, currentGame == 0);
    canOpenGame = true;
}

void GameControllerPrincessDinner::SetCurrentFood(FoodEatable& food) {
    // Kept here because a meal clears its own flag on its way home, about 0.5 s after the drop and
    // well before Verdict reads it.
    hasChilli = food.hasChilli;
    food.Init();
    currentFood = &food.transform();
    // At the top of the scene, hiding its station does not hide it.
    food.transform().setParent(nullptr, true);
    OpenGame(0);
    startRoutine("SettingFood", SettingFood());
}

toy::Routine GameControllerPrincessDinner::SettingFood() {
    co_await toy::seconds(0.5f);
    if (foodParent) {
        // EndReaction hid this place after the previous dish, so it has to be shown again before a
        // new one is put there.
        foodParent->object().setActive(true);
        if (toy::Transform* food = currentFood.get()) {
            food->setParent(foodParent.get(), true);
            food->setLocalPosition({0, 0, 0});
        }
    }
    // The button stays away while a dish waits; EndReaction brings it back.
    Show(MenuBtn, false);
    Show(MainMenu, false);
}

void GameControllerPrincessDinner::EatItem() { startRoutine("EatingAnimation", EatingAnimation()); }

void GameControllerPrincessDinner::DrinkItem() { startRoutine("DrinkingAnimation", DrinkingAnimation()); }

toy::Routine GameControllerPrincessDinner::EatingAnimation() {
    toy::Random& random = world().random();
    // The dish needs 0.5 s to reach the mouth, so the bite starts at 0.3 s, while it is still
    // arriving.
    co_await toy::seconds(0.3f);
    SetAnimation(Animations::EAT);
    float vol = random.range(0.75f, 1.0f);
    DinnerTools::PlayClip("bite", vol, random.range(1.0f, 1.5f));
    co_await toy::seconds(0.025f);
    if (particleEat) particleEat->play();
    // SetAnimation starts the clip and returns how long to wait, so "eat" sounds after one pass of
    // tasting, or at once when there is no puppet.
    co_await toy::seconds(SetAnimation(Animations::TASTING));
    vol = random.range(0.75f, 1.0f);
    DinnerTools::PlayClip("eat", vol, random.range(1.0f, 1.25f));
    co_await toy::seconds(1.5f);
    Verdict();
    co_await toy::seconds(2.5f);
    EndReaction();
}

toy::Routine GameControllerPrincessDinner::DrinkingAnimation() {
    toy::Random& random = world().random();
    co_await toy::seconds(0.3f);
    SetAnimation(Animations::DRINKING);
    const float vol = random.range(0.75f, 1.0f);
    DinnerTools::PlayClip("surp", vol, random.range(1.0f, 1.5f));
    if (particleSurp) particleSurp->play();
    // Verdict comes 2.8 s after the drop (0.3 + 2.5), just before the cup goes home at 3 s (0.5 s
    // of flight + 2.5).
    co_await toy::seconds(2.5f);
    Verdict();
    co_await toy::seconds(2.5f);
    EndReaction();
    // Lets the 0.2 s pop from EndReaction finish before the pulse takes over the scale.
    co_await toy::seconds(0.2f);
    PulseMenuButton();
}

void GameControllerPrincessDinner::Verdict() {
    // A spicy dish leaves `prevDisgust` untouched, so a disgust before it still makes the next
    // mild dish yummy.
    if (hasChilli) {
        SetAnimation(Animations::SPICY);
        DinnerTools::PlayClip("spicy", 1, 1);
        DinnerTools::PlayClip("alert", 0.5f, 1);
        DinnerTools::PlayClip("cough", 0.5f, 1);
        return;
    }
    // A draw of 4 or less means disgust unless the last mild dish was disgusting. Three draws of 3
    // in a row, starting with `prevDisgust` false, give disgust, yummy, disgust.
    if (world().random().range(0, 11) > 4 || prevDisgust) {
        DinnerTools::PlayClip("delicious", 1, 1);
        SetAnimation(Animations::YUMMY);
        prevDisgust = false;
        return;
    }
    prevDisgust = true;
    DinnerTools::PlayClip("disgust", 1, 1);
    DinnerTools::PlayClip("no", 1, 1);
    SetAnimation(Animations::DISGUST);
}

void GameControllerPrincessDinner::EndReaction() {
    SetAnimation(Animations::IDLE);
    Show(MenuBtn, true);
    if (foodParent) foodParent->object().setActive(false);
    PopMenuButton(0.2f);
}

float GameControllerPrincessDinner::SetAnimation(const std::string& name) {
    if (!puppet) return 0;
    const auto entry = puppet->state().setAnimation(0, name, true);
    if (!entry) return 0;
    // The blend at the start is taken off: a 2 s clip with a 0.2 s mix gives 1.8 s. A mix longer
    // than the clip gives 0, not a negative wait.
    return std::max(0.0f, entry->duration() - entry->mixDuration());
}

toy::TweenHandle GameControllerPrincessDinner::PopMenuButton(float seconds) {
    if (!MenuBtn) return {};
    auto& tweens = world().system<toy::TweenManager>();
    toy::Transform& button = MenuBtn->transform();
    // This also ends the endless pulse, which would otherwise keep scaling the button during the
    // pop.
    tweens.kill(button);
    button.setLocalScale(toy::Vec3(0));
    return tweens.scale(button, 1, seconds).setEase(toy::Ease::OutBack);
}

// Swings between the current scale and 1.05 without end, so it must be called once the pop has
// reached scale 1.
void GameControllerPrincessDinner::PulseMenuButton() {
    if (!MenuBtn) return;
    world()
        .system<toy::TweenManager>()
        .scale(MenuBtn->transform(), 1.05f, 1)
        .setEase(toy::Ease::Linear)
        .setLoops(-1, toy::LoopType::Yoyo);
}

void GameControllerPrincessDinner::FadeTo(float alpha, float seconds) {
    toy::SpriteRenderer* fade = SpriteFade.get();
    if (!fade) return;
    auto& tweens = world().system<toy::TweenManager>();
    // The renderer itself is the tween's target, so an unfinished fade is stopped and the new one
    // starts from the alpha it had reached.
    tweens.kill(*fade);
    tweens.to<float>(
        *fade, [fade] { return fade->color().a; },
        [fade](const float& a) { fade->setColor(fade->color().withAlpha(a)); }, alpha, seconds);
}

void GameControllerPrincessDinner::Show(const toy::Ref<toy::SceneObject>& object, bool shown) {
    // An unset reference is skipped, which lets callers pass optional objects such as `BtnHome`.
    if (object) object->setActive(shown);
}

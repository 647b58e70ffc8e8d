// GameControllerPrincessDinner: the dinner's table and its views. View 0 (`Games`) is the
// table with the princess, the others are the food stations; the pulsing menu button opens
// the menu, whose entries switch views under `SpriteFade`. A station hands its dish over with
// SetCurrentFood: back at the table it waits on `foodParent` until the child drags it to the
// princess, who eats or drinks it and gives her verdict: spicy for chilli, else mostly yummy,
// sometimes disgusted, never disgusted twice in a row. Switches and closing the menu are
// refused while `canOpenGame` is false (from the start until the menu opens, and during a switch).
#pragma once

#include <string>
#include <vector>

#include "toy/anim/skeleton_animation.h"
#include "toy/render/particle_system.h"
#include "toy/render/sprite_renderer.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"
#include "toy/scene/run_static.h"
#include "toy/scene/scene_object.h"
#include "toy/tween/tween_handle.h"

class FoodEatable;

class GameControllerPrincessDinner : public toy::Behaviour {
    TOY_TYPE(GameControllerPrincessDinner)

public:
    // The princess's animations.
    struct Animations {
        static constexpr const char* IDLE = "idle";
        static constexpr const char* DISGUST = "disgust";
        static constexpr const char* EAT = "eating";
        static constexpr const char* SPICY = "spicy";
        static constexpr const char* TASTING = "tasting";
        static constexpr const char* WAVING = "waving";
        static constexpr const char* YUMMY = "yummy";
        static constexpr const char* DRINKING = "drinking";
    };

    void describe(toy::Describe& d) override;
    void onCreate() override;
    void onDestroy() override;

    void OpenMainMenu();
    void CloseMainMenu();
    void OpenGame(int index);
    // A station's finished dish: served on the table.
    void SetCurrentFood(FoodEatable& food);
    // The reactions to a dish dropped on the princess.
    void EatItem();
    void DrinkItem();

    toy::Ref<toy::SceneObject> MenuBtn;
    toy::Ref<toy::SceneObject> MainMenu;
    toy::Ref<toy::SpriteRenderer> SpriteFade;
    std::vector<toy::Ref<toy::SceneObject>> Games;
    toy::Ref<toy::Transform> foodParent;
    toy::Ref<toy::SkeletonAnimation> puppet;
    toy::Ref<toy::ParticleSystem> particleEat;
    toy::Ref<toy::ParticleSystem> particleSurp;
    // Optional: a scene whose frame brings the home button may leave it unset.
    toy::Ref<toy::SceneObject> BtnHome;
    toy::Ref<toy::Transform> currentFood;
    bool canOpenGame = false;
    // True while the view switches under the fade: the stations take no touch then, so
    // nothing lands on a station that is going away or on the table that comes.
    static inline toy::RunStatic<bool> switchingViews{false};
    bool hasChilli = false;
    bool prevDisgust = false;
    int currentGame = 0;

private:
    toy::Routine DelayInit();
    toy::Routine OpeningGames(int index);
    toy::Routine SettingFood();
    toy::Routine EatingAnimation();
    toy::Routine DrinkingAnimation();
    // Loops `name` on track 0; the seconds until it has played once after blending in.
    float SetAnimation(const std::string& name);
    // Spicy, yummy or disgust, with their sounds.
    void Verdict();
    // Back to waiting after a reaction: idle, the menu button popped, the dish's place hidden.
    void EndReaction();

    // Kills the button's tweens and grows it from nothing with an out-back ease.
    toy::TweenHandle PopMenuButton(float seconds);
    void PulseMenuButton();
    void FadeTo(float alpha, float seconds);
    static void Show(const toy::Ref<toy::SceneObject>& object, bool shown);
};

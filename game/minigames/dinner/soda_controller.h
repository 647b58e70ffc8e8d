// SodaController: the soda station. A flavour button (StarFill) starts the machine: the cup
// is emptied, shows that flavour's drink and fills as `Mask` rises from MaskPositions[0] to
// MaskPositions[1] over `DurationFill` seconds, under a stream in the flavour's colour, with
// the "machine" and "water" loops. Another flavour waits until the machine stops. ReturnMain
// hands the cup over as it is, once per visit; showing the station empties the cup.
#pragma once

#include <vector>

#include "toy/core/color.h"
#include "toy/render/particle_system.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"
#include "toy/scene/routine.h"
#include "toy/scene/scene_object.h"

class FoodEatable;
class GameControllerPrincessDinner;

class SodaController : public toy::Behaviour {
    TOY_TYPE(SodaController)

public:
    void describe(toy::Describe& d) override;
    void onEnable() override;

    void StarFill(int index);
    void ReturnMain();

    toy::Ref<FoodEatable> food;
    float DurationFill = 2;
    // The stream; its first child is a second system coloured with it.
    toy::Ref<toy::ParticleSystem> particleJuice;
    std::vector<toy::Color> Colors;
    std::vector<toy::Ref<toy::SceneObject>> SodaFlavors;
    // 0: the mask's place for an empty cup; 1: for a full one.
    std::vector<toy::Ref<toy::Transform>> MaskPositions;
    toy::Ref<toy::Transform> Mask;
    toy::Ref<GameControllerPrincessDinner> controller;
    toy::RoutineHandle fillingCor;
    // The stream and its child, whose start colour a flavour sets.
    toy::Ref<toy::ParticleSystem> mainParticle;
    toy::Ref<toy::ParticleSystem> mainParticle2;
    bool isFilling = false;
    bool CanBack = true;

private:
    toy::Routine Filling();
    void ShowFlavor(int index);
    // Puts the mask at MaskPositions[`index`] at once.
    void PlaceMask(int index);
    void StopStream(bool clear);
};

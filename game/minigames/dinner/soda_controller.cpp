/*
 * Runs a cup from empty to served on two flags and one routine. StarFill resets the cup and the
 * stream, then starts Filling, which sleeps through the fill and clears isFilling at its end.
 * ReturnMain may cut that routine short, and onEnable rearms both flags for the next visit. The
 * mask moves by tween, so whatever places or freezes it kills that tween first.
 */
#include "minigames/dinner/soda_controller.h"

#include "audio/audio_manager.h"
#include "minigames/dinner/dinner_tools.h"
#include "minigames/dinner/food_eatable.h"
#include "minigames/dinner/game_controller_princess_dinner.h"
#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/tween/tween_manager.h"

TOY_REGISTER(SodaController);

namespace {

Helpers::AudioManager* sounds() { return Helpers::AudioManager::instance->get(); }

}  // namespace

void SodaController::describe(toy::Describe& d) {
    d.field("food", food)
        .field("DurationFill", DurationFill)
        .field("particleJuice", particleJuice)
        .field("Colors", Colors)
        .field("SodaFlavors", SodaFlavors)
        .field("MaskPositions", MaskPositions)
        .field("Mask", Mask);
    d.method("StarFill", &SodaController::StarFill).method("ReturnMain", &SodaController::ReturnMain);
}

void SodaController::onEnable() {
    if (!controller) controller = world().findFirst<GameControllerPrincessDinner>();
    if (!controller) DinnerTools::ReportMissing(*this, "GameControllerPrincessDinner");
    mainParticle = particleJuice;
    mainParticle2 = nullptr;
    if (particleJuice && particleJuice->transform().childCount() > 0)
        mainParticle2 = particleJuice->transform().child(0)->object().getComponent<toy::ParticleSystem>();
    if (!Mask || MaskPositions.size() < 2)
        toy::log::error("SodaController on '", object().path(), "': a Mask and two MaskPositions are needed");
    PlaceMask(0);
    isFilling = false;
    CanBack = true;
    ShowFlavor(-1);
}

void SodaController::StarFill(int index) {
    // A ReturnMain in mid-fill leaves isFilling set, so later taps are ignored until onEnable
    // clears it.
    if (isFilling || DinnerTools::StationsLocked()) return;
    if (index < 0 || index >= int(Colors.size())) {
        toy::log::error("SodaController: no colour ", index, " in Colors");
        return;
    }
    ShowFlavor(-1);
    PlaceMask(0);
    isFilling = true;
    // Both systems take the colour before they play, so the first drops already have it.
    for (toy::ParticleSystem* stream : {mainParticle.get(), mainParticle2.get()})
        if (stream) stream->main().startColor = Colors[index];
    ShowFlavor(index);
    for (toy::ParticleSystem* stream : {mainParticle.get(), mainParticle2.get()})
        if (stream) stream->play();
    if (fillingCor) stopRoutine(fillingCor);
    fillingCor = startRoutine("Filling", Filling());
}

// The machine runs half a second before the water and the mask start. With DurationFill at 2,
// isFilling therefore clears 2.5 s after the tap.
toy::Routine SodaController::Filling() {
    if (Helpers::AudioManager* audio = sounds()) audio->PlayFadeAudio("machine", 0.25f, 0.5f, true);
    co_await toy::seconds(0.5f);
    if (Helpers::AudioManager* audio = sounds()) audio->PlayFadeAudio("water", 0.75f, 0.5f, true);
    if (Mask && MaskPositions.size() >= 2 && MaskPositions[1])
        world().system<toy::TweenManager>().move(*Mask, MaskPositions[1]->position(), DurationFill);
    co_await toy::seconds(DurationFill);
    if (Helpers::AudioManager* audio = sounds()) {
        audio->StopAudioFade("machine", 1);
        audio->StopAudioFade("water", 1);
    }
    StopStream(false);
    isFilling = false;
}

void SodaController::ReturnMain() {
    if (!CanBack) return;
    if (fillingCor) {
        // Stopping the routine also drops its closing steps, so the mask, the two loops and the
        // stream have to be ended here.
        stopRoutine(fillingCor);
        // The cup is served as full as it is now.
        if (Mask) world().system<toy::TweenManager>().kill(*Mask);
        if (Helpers::AudioManager* audio = sounds()) {
            audio->StopAudioFade("machine", 0.25f);
            audio->StopAudioFade("water", 0.25f);
        }
        StopStream(true);
    }
    // Cleared even when the controller or the food is missing; a further press does nothing until
    // onEnable.
    CanBack = false;
    if (controller && food) controller->SetCurrentFood(*food);
}

// An index that matches no entry, such as -1, hides every drink.
void SodaController::ShowFlavor(int index) {
    for (int i = 0; i < int(SodaFlavors.size()); ++i)
        if (SodaFlavors[i]) SodaFlavors[i]->setActive(i == index);
}

// The index must not be negative. The kill comes before the move because a running tween would
// pull the mask away again.
void SodaController::PlaceMask(int index) {
    if (!Mask || index >= int(MaskPositions.size()) || !MaskPositions[index]) return;
    world().system<toy::TweenManager>().kill(*Mask);
    Mask->setPosition(MaskPositions[index]->position());
}

void SodaController::StopStream(bool clear) {
    for (toy::ParticleSystem* stream : {mainParticle.get(), mainParticle2.get()}) {
        if (!stream) continue;
        stream->stop();
        if (clear) stream->clear();
    }
}

/*
 * Slides panels with a small state machine held in canMoveIcons, prevIndex and currentIndex. At
 * rest the two indices are equal. move sets currentIndex to the target, clears canMoveIcons and
 * starts the tweens; arrive, run when the incoming panel lands, hides the old panel, makes the
 * indices equal again and runs a buffered press. moveTo reaches a distant panel by placing
 * currentIndex beside it and calling the same move.
 */
#include "shell/menu_slide.h"

#include "audio/audio_manager.h"
#include "input/touch_handler_extended.h"
#include "toy/core/log.h"
#include "toy/platform/device.h"
#include "toy/scene/describe.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/tween/tween_manager.h"

TOY_REGISTER(MenuSlide);

void MenuSlide::describe(toy::Describe& d) {
    d.field("leftPosition", leftPosition)
        .field("centerPosition", centerPosition)
        .field("rightPosition", rightPosition)
        .field("leftHidePosition", leftHidePosition)
        .field("rightHidePosition", rightHidePosition)
        .field("Games", Games)
        .field("Selectors", Selectors)
        .field("particleTouch", particleTouch)
        .field("OnMoveRigth", OnMoveRigth)
        .field("OnMoveLeft", OnMoveLeft);
    d.method("moveIconsLeft", &MenuSlide::moveIconsLeft)
        .method("moveIconsRight", &MenuSlide::moveIconsRight)
        .method("moveTo", &MenuSlide::moveTo)
        .method("OpenGame", &MenuSlide::OpenGame)
        .method("clearBuffers", &MenuSlide::clearBuffers);
}

void MenuSlide::onCreate() {
    TouchHandlerExtended::Init();
    canMoveIcons = true;
    currentIndex = prevIndex = 1;
    // With a single selector the index would wrap to itself and arrive would switch off the panel
    // just shown; starting at index 1 needs a second entry too.
    if (Selectors.size() <= 1 || Games.size() != Selectors.size())
        toy::log::warning("MenuSlide: '", name(), "' needs as many Games as Selectors, two or more (has ",
                          Games.size(), " and ", Selectors.size(), ")");
    raiseSelector(1, SELECTOR_RISE);
    setPanelActive(1, true);
    // The loading screen may come later in the scene, not active yet.
    GameLoadingScreen = world().findFirst<::GameLoadingScreen>(true);
}

void MenuSlide::moveIconsLeft() { move(Side::Left); }
void MenuSlide::moveIconsRight() { move(Side::Right); }

void MenuSlide::move(Side side) {
    const int count = int(Selectors.size());
    if (count == 0) return;
    if (!canMoveIcons) {
        // Both flags are written, so the latest press wins. In a slide of 0.5 s, a press at 0.3 s
        // is cleared at 0.45 s and lost, while one at 0.4 s is still held at the end and runs.
        IzqBuffer = side == Side::Left;
        DerBuffer = side == Side::Right;
        invoke("clearBuffers", BUFFER_TIME);
        return;
    }
    prevMoveTime = world().time();
    raiseSelector(prevIndex, -SELECTOR_RISE);
    // Adding count keeps the left operand of % from going negative: from panel 0 of 3, a step back
    // gives (0 - 1 + 3) % 3 = 2.
    currentIndex = side == Side::Left ? (currentIndex + 1) % count : (currentIndex - 1 + count) % count;
    // The buffered press is used up here; left set, it would be repeated by arrive after this
    // slide. The pending timer goes too, or it could clear a press made during the new slide.
    cancelInvoke("clearBuffers");
    clearBuffers();
    canMoveIcons = false;
    (side == Side::Left ? OnMoveLeft : OnMoveRigth).invoke();
    raiseSelector(currentIndex, SELECTOR_RISE);

    auto& tweens = world().system<toy::TweenManager>();
    const toy::Ref<toy::Transform> away = side == Side::Left ? leftPosition : rightPosition;
    const toy::Ref<toy::Transform> from = side == Side::Left ? rightPosition : leftHidePosition;
    if (toy::Transform* outgoing = panel(prevIndex); outgoing && away)
        tweens.move(*outgoing, away->position(), MOVE_TIME).setEase(toy::Ease::OutBack);
    toy::Transform* incoming = panel(currentIndex);
    if (!incoming || !from || !centerPosition) {
        toy::log::warning("MenuSlide: panel ", currentIndex, " or a station of '", name(), "' is missing");
        // Ends the move at once; otherwise canMoveIcons would stay false and the arrows would only
        // fill the buffers.
        arrive();
        return;
    }
    incoming->setPosition(from->position());
    setPanelActive(currentIndex, true);
    playSound("btn", 1 + 0.1f * float(currentIndex));
    tweens.move(*incoming, centerPosition->position(), MOVE_TIME)
        .setEase(toy::Ease::OutBack)
        .onComplete([self = toy::Ref<MenuSlide>(this)] {
            if (self) self->arrive();
        });
}

void MenuSlide::arrive() {
    setPanelActive(prevIndex, false);
    // The state must be at rest before a buffered move starts, or move would just buffer the press
    // again and later lower the wrong selector.
    canMoveIcons = true;
    prevIndex = currentIndex;
    if (IzqBuffer)
        moveIconsLeft();
    else if (DerBuffer)
        moveIconsRight();
}

void MenuSlide::moveTo(int Index) {
    if (Index == prevIndex || !canMoveIcons) return;
    if (Index < 0 || Index >= int(Selectors.size())) {
        toy::log::warning("MenuSlide: no selector ", Index, " on '", name(), "'");
        return;
    }
    world().system<toy::Device>().vibrate(VIBRATION_MS);
    if (particleTouch && Selectors[Index]) {
        particleTouch->transform().setPosition(Selectors[Index]->position());
        particleTouch->play();
    }
    // move steps currentIndex by one, so it is set one short of the target, while prevIndex still
    // names the visible panel. Going from 1 to 4 of 5 panels sets 3, and the step gives 4.
    if (prevIndex < Index) {
        currentIndex = Index - 1;
        moveIconsLeft();
        playSound("left", 1);
    } else {
        currentIndex = Index + 1;
        moveIconsRight();
        playSound("rigth", 1);
    }
}

void MenuSlide::OpenGame(const std::string& Name) {
    // After a slide begun at 10 s, a press at 10.2 s is ignored and one at 10.3 s is accepted,
    // although the panels are still moving.
    if (!canMoveIcons && world().time() - prevMoveTime < OPEN_GUARD_TIME) return;
    canMoveIcons = false;
    if (GameLoadingScreen) GameLoadingScreen->doTransitionToMg(Name);
}

void MenuSlide::clearBuffers() {
    IzqBuffer = false;
    DerBuffer = false;
}

void MenuSlide::raiseSelector(int index, float by) {
    if (index < 0 || index >= int(Selectors.size()) || !Selectors[index]) return;
    toy::Transform& selector = *Selectors[index];
    // The shift is relative, so each raise needs a lowering by the same amount, or the selector
    // drifts.
    selector.setPosition(selector.position() + toy::Vec3(0, by, 0));
}

void MenuSlide::setPanelActive(int index, bool active) {
    if (toy::Transform* p = panel(index)) p->object().setActive(active);
}

toy::Transform* MenuSlide::panel(int index) const {
    return index >= 0 && index < int(Games.size()) ? Games[index].get() : nullptr;
}

void MenuSlide::playSound(const std::string& tag, float pitch) {
    if (Helpers::AudioManager* audio = Helpers::AudioManager::instance->get()) audio->PlayClip(tag, 1, pitch);
}

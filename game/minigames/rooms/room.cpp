/*
 * Drives a room's princess selector and the exchange of a tapped icon for its princess. The
 * children of `iconsParent` are the icons still on offer, and the list is read afresh at each
 * step, so bringPrincess() takes an icon out of the selector by moving it to another parent.
 * `canTouch` is the lock: opening and selecting clear it, and the end of a slide, a failed
 * selection or CloseMermaidSelector() sets it again. `opened` tells which way the next
 * OpenPrincessSelector() goes, and after a slide it changes only once the icons have arrived.
 */
#include "minigames/rooms/room.h"

#include <string>

#include "minigames/rooms/mermaid.h"
#include "minigames/rooms/room_tools.h"
#include "toy/core/log.h"
#include "toy/physics/collider2d.h"
#include "toy/render/camera.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/tween/tween_manager.h"

namespace {

// The icon's name with every character that is not a digit taken out, as a decimal; -1
// when no digit is left.
int princessIndex(const std::string& iconName) {
    std::string digits;
    for (char c : iconName)
        if (c >= '0' && c <= '9') digits += c;
    // Nine digits at most, so the value (up to 999999999) fits an int and std::stoi cannot throw.
    // "icon_2" gives 2, but "icon1_2" gives 12, because the digits are joined.
    if (digits.empty() || digits.size() > 9) return -1;
    return std::stoi(digits);
}

}  // namespace

void Room::describe(toy::Describe& d) {
    d.field("ui", ui)
        .field("mermaids", mermaids)
        .field("iconsParent", iconsParent)
        .field("iconsUsedPrincess", iconsUsedPrincess)
        .field("iconsPositions", iconsPositions)
        .field("originIcons", originIcons)
        .field("particleAppearMermaid", particleAppearMermaid)
        .field("selectorButton", selectorButton)
        .field("canTouch", canTouch)
        .field("opened", opened)
        .field("lastCameraPosition", lastCameraPosition)
        .method("OpenPrincessSelector", &Room::OpenPrincessSelector)
        .method("SelectPrincess", &Room::SelectPrincess)
        .method("SpawnFirstPrincess", &Room::SpawnFirstPrincess)
        .method("CloseMermaidSelector", &Room::CloseMermaidSelector)
        .method("SetOriginCamerPos", &Room::SetOriginCamerPos)
        .method("GetOriginCamerPos", &Room::GetOriginCamerPos);
}

void Room::onStart() { Init(); }

// A toggle: the same call opens a closed selector and closes an open one. `opened` keeps its old
// value during the slide, and afterSlide() sets the new one.
void Room::OpenPrincessSelector() {
    if (!canTouch) return;
    canTouch = false;
    const std::vector<toy::SceneObject*> waiting = icons();
    for (size_t i = 0; i < waiting.size(); ++i) {
        if (opened) {
            slideIcon(*waiting[i], originIcons);
            continue;
        }
        // An icon must be active to be seen sliding out; when closing, it is switched off only
        // after the slide. Icon i takes slot i, in child order.
        waiting[i]->setActive(true);
        slideIcon(*waiting[i], i < iconsPositions.size() ? iconsPositions[i] : toy::Ref<toy::Transform>());
    }
    afterSlide(!opened);
}

void Room::SelectPrincess(toy::Ref<toy::SceneObject> icon) {
    if (!canTouch || !icon) return;
    canTouch = false;
    // With the camera at x 5 she comes in somewhere between 3 and 7.
    Mermaid* princess = bringPrincess(
        *icon, world().random().range(cameraX() - PRINCESS_SPREAD, cameraX() + PRINCESS_SPREAD));
    if (!princess) {
        // No slide follows a failed selection, so nothing else would release the lock.
        canTouch = true;
        return;
    }
    if (toy::ParticleSystem* sparkle = particleAppearMermaid.get()) {
        sparkle->transform().setPosition(princess->transform().position());
        sparkle->play();
    }
    RoomTools::PlayClip("appear");
    toy::Ref<Room> self = this;
    // Read after bringPrincess(), so the used icon is already gone and the others close up over
    // its gap: with icon 0 taken, the former icon 1 slides to slot 0.
    const std::vector<toy::SceneObject*> waiting = icons();
    if (waiting.empty()) {
        // The last princess is out: the selector has nothing more to offer.
        opened = false;
        canTouch = true;
        showSelectorButton();
        return;
    }
    for (size_t i = 0; i < waiting.size(); ++i) {
        slideIcon(*waiting[i], i < iconsPositions.size() ? iconsPositions[i] : toy::Ref<toy::Transform>())
            .onComplete([self] {
                if (!self) return;
                // OpenPrincessSelector() returns at once while locked, so the lock is lifted
                // first. As `opened` is still true for an open selector, the call closes it.
                self->canTouch = true;
                self->OpenPrincessSelector();
            });
    }
}

void Room::SpawnFirstPrincess() {
    // The count guards against a second first princess: once one of three icons has moved to
    // `iconsUsedPrincess`, two are left and a later call does nothing.
    if (!iconsParent || iconsParent->childCount() != FIRST_ICONS) return;
    toy::SceneObject& icon = iconsParent->child(world().random().range(0, FIRST_ICONS))->object();
    bringPrincess(icon, cameraX());
}

// Closes without a tween: the icons jump to their resting place, hidden and untouchable, and the
// lock is lifted at once.
void Room::CloseMermaidSelector() {
    canTouch = true;
    opened = false;
    for (toy::SceneObject* icon : icons()) {
        if (originIcons) icon->transform().setPosition(originIcons->position());
        icon->setActive(false);
        setIconTouchable(*icon, false);
    }
}

void Room::SetOriginCamerPos() {
    if (toy::Camera* camera = RoomTools::MainCamera(*this))
        lastCameraPosition = camera->transform().position();
}

// Returns nothing: it moves the camera back to the position SetOriginCamerPos() stored, or to the
// field's initial value if none was stored.
void Room::GetOriginCamerPos() {
    if (toy::Camera* camera = RoomTools::MainCamera(*this))
        camera->transform().setPosition(lastCameraPosition);
}

void Room::showUi(bool show) {
    if (ui) ui->setActive(show);
    if (show) showSelectorButton();
}

void Room::showSelectorButton() {
    if (selectorButton) selectorButton->setActive(!icons().empty());
}

Mermaid* Room::bringPrincess(toy::SceneObject& icon, float x) {
    const int index = princessIndex(icon.name());
    // Checked before anything changes, so an icon with a bad name stays in the selector and no
    // figure is shown.
    if (index < 0 || index >= int(mermaids.size()) || !mermaids[index]) {
        toy::log::error(typeName(), " on '", object().path(), "': icon '", icon.name(),
                        "' names no princess of the room's ", mermaids.size());
        return nullptr;
    }
    icon.setActive(false);
    if (iconsUsedPrincess) icon.transform().setParent(iconsUsedPrincess.get(), true);
    toy::SceneObject& figure = *mermaids[index];
    figure.setActive(true);
    figure.transform().setPosition({x, PRINCESS_Y, 0});
    auto* princess = figure.getComponent<Mermaid>();
    if (princess)
        princess->SetAnimation();
    else
        toy::log::warning(typeName(), ": princess '", figure.path(), "' has no Mermaid");
    // Also null, after the warning above, for a figure without a Mermaid; by then the icon is used
    // up and the figure is shown.
    return princess;
}

// Returns a separate list, so callers can move or hide icons while they loop over it.
std::vector<toy::SceneObject*> Room::icons() const {
    std::vector<toy::SceneObject*> out;
    if (!iconsParent) return out;
    for (toy::Transform* child : iconsParent->children()) out.push_back(&child->object());
    return out;
}

// Without a slot the icon stays where it is and the handle returned is empty.
toy::TweenHandle Room::slideIcon(toy::SceneObject& icon, const toy::Ref<toy::Transform>& slot) {
    if (!slot) {
        toy::log::warning(typeName(), " on '", object().path(), "': no slot height for icon '", icon.name(),
                          "'");
        return {};
    }
    return world().system<toy::TweenManager>().moveY(icon.transform(), slot->position().y, SELECTOR_SECONDS);
}

void Room::setIconTouchable(toy::SceneObject& icon, bool touchable) {
    if (auto* collider = icon.getComponent<toy::Collider2D>()) collider->setEnabled(touchable);
}

void Room::afterSlide(bool opening) {
    toy::Ref<Room> self = this;
    world()
        .system<toy::TweenManager>()
        .delayedCall(SELECTOR_SECONDS,
                     [self, opening] {
                         // The reference is checked because the room may be destroyed before the
                         // delay runs out.
                         if (!self) return;
                         for (toy::SceneObject* icon : self->icons()) {
                             if (!opening) icon->setActive(false);
                             // Colliders go on only when the icons have come to rest open, and off
                             // when they rest closed.
                             self->setIconTouchable(*icon, opening);
                         }
                         self->canTouch = true;
                         self->opened = opening;
                     })
        .setTarget(*this);
}

// Falls back to x 0 without a warning when there is no main camera.
float Room::cameraX() const {
    const toy::Camera* camera = toy::Camera::main();
    return camera ? camera->transform().position().x : 0;
}

TOY_REGISTER_ABSTRACT(Room);

/*
 * Turns a drag along the timeline into a new song position. A touch that begins on the collider
 * tagged Finish stops the song and sets isTouch, moves then drag the bar, and the release calls
 * SetSongPosition, which reads the time from where the bar was left. Touches arrive through the
 * shared TouchHandlerExtended, with which onStart registers this object.
 */
#include "minigames/music/timelapse.h"

#include "audio/audio_manager.h"
#include "input/touch_handler_extended.h"
#include "minigames/music/game_controller_music.h"
#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

TOY_REGISTER(Timelapse);

void Timelapse::describe(toy::Describe& d) {
    d.field("gameControllerMusic", gameControllerMusic)
        .field("bar", bar)
        .field("destBar", destBar)
        .field("cursor", cursor)
        .field("isTouch", isTouch);
}

void Timelapse::onCreate() {
    if (!gameControllerMusic || !bar || !destBar || !cursor) {
        toy::log::warning("Timelapse on '", object().path(),
                          "' needs gameControllerMusic, bar, destBar and cursor; the timeline may not scrub");
    }
    if (!cursor) return;
    const toy::Vec3 p = cursor->position();
    originPosCursor = {p.x, p.y};
}

void Timelapse::onStart() {
    toy::Ref<TouchHandlerExtended>& dispatcher = *TouchHandlerExtended::instance;
    if (!dispatcher) {
        toy::log::warning("Timelapse: no TouchHandlerExtended to register '", object().path(),
                          "' with; the timeline hears no touches");
        return;
    }
    dispatcher->setTouchHandlerInterface(this);
}

void Timelapse::onTouchBegan(int, toy::Vec2 touchPosition) {
    const toy::RaycastHit2D hit = hitAt(touchPosition);
    if (!hit || !hit.collider->compareTag("Finish") || !insideRange(touchPosition.x)) return;
    toy::Transform* front = barFront();
    if (!front || !cursor) return;
    cursor->setPosition({touchPosition.x, front->position().y, 0});
    if (Helpers::AudioManager* sounds = Helpers::AudioManager::instance->get())
        sounds->PlayClip("button", 1, 1);
    // Stopping comes before the bar moves, since it kills the tween that would pull the bar from
    // under the finger.
    if (gameControllerMusic) gameControllerMusic->StopSong();
    moveBarTo(touchPosition.x);
    isTouch = true;
}

void Timelapse::onTouchMoved(int, toy::Vec2 touchPosition) {
    // Outside the range the bar waits at its last place, and the drag resumes when the finger
    // returns.
    if (!isTouch || !insideRange(touchPosition.x)) return;
    moveBarTo(touchPosition.x);
    if (toy::Transform* front = barFront(); front && cursor) cursor->setPosition(front->position());
}

void Timelapse::onTouchEnded(int, toy::Vec2) {
    if (!isTouch) return;
    if (cursor) cursor->setPosition({originPosCursor, 0});
    isTouch = false;
    if (gameControllerMusic) gameControllerMusic->SetSongPosition();
}

// Takes the track as centred on world x 0: with destBar at 5, x must lie between START_MARGIN - 5
// and 5, both excluded.
bool Timelapse::insideRange(float x) const {
    if (!destBar) return false;
    const float end = destBar->position().x;
    return x > START_MARGIN - end && x < end;
}

void Timelapse::moveBarTo(float fingerX) {
    if (!bar) return;
    toy::Vec3 p = bar->position();
    // The bar's origin lies BAR_FRONT_OFFSET behind its front, so this puts the front under the
    // finger.
    p.x = fingerX - BAR_FRONT_OFFSET;
    bar->setPosition(p);
}

toy::Transform* Timelapse::barFront() {
    if (bar && bar->childCount() > 0) return bar->child(0);
    // Moves call this repeatedly, so the warning is given once per object.
    if (!warnedNoFront_) {
        toy::log::warning("Timelapse on '", object().path(),
                          "': the bar needs a first child at its front end");
        warnedNoFront_ = true;
    }
    return nullptr;
}

/*
 * Ties the video to the background load: changeScene waits for the player, starts LoadIntro's
 * routine and then playback, and EndReached closes the intro.
 */
#include "shell/intro.h"

#include "toy/core/log.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

TOY_REGISTER(Intro);

void Intro::onStart() {
    loadIntro = world().findFirst<LoadIntro>();
    vp = getComponent<toy::VideoPlayer>();
    startRoutine("changeScene", changeScene());
}

toy::Routine Intro::changeScene() {
    if (!vp) {
        toy::log::error("Intro: no VideoPlayer on '", name(), "'; the intro cannot play");
        co_return;
    }
    // Preparing takes time, so the load and playback are held back until a check, made every 0.1
    // s, finds the player ready.
    vp->prepare();
    while (!vp->isPrepared()) co_await toy::seconds(CHECK_TIME);
    if (loadIntro)
        loadIntro->startRoutine("LoadNewScene", loadIntro->LoadNewScene());
    else
        toy::log::error("Intro: no LoadIntro in the scene; nothing loads after the video");
    vp->play();
    vp->loopPointReached.add(this, &Intro::EndReached);
}

void Intro::EndReached() {
    // Ends LoadIntro's polling loop at its next check.
    if (loadIntro) loadIntro->isVideoLoaded = true;
    object().setActive(false);
}

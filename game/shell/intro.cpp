/*
 * Runs the intro as one routine: translate the clip's words, prepare the player, start the
 * background load, then play. The end-of-video callback raises the flag that LoadIntro's wait
 * polls and switches this object off.
 */
#include "shell/intro.h"

#include <map>
#include <optional>

#include "localization/multilanguage_manager.h"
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
    // Must come before prepare(), so that the clip being prepared is the translated one that will
    // play.
    showWordsInTheLanguage();
    vp->prepare();
    while (!vp->isPrepared()) co_await toy::seconds(CHECK_TIME);
    if (loadIntro)
        loadIntro->startRoutine("LoadNewScene", loadIntro->LoadNewScene());
    else
        toy::log::error("Intro: no LoadIntro in the scene; nothing loads after the video");
    vp->play();
    vp->loopPointReached.add(this, &Intro::EndReached);
}

void Intro::showWordsInTheLanguage() {
    Model::MultilanguageManager::Init();
    const Model::MultilanguageManager* manager = Model::MultilanguageManager::instance.get().get();
    if (!manager || !vp->clip()) return;
    std::map<std::string, std::optional<std::string>> asked;  // one warning for a missing key
    vp->setClip(vp->clip()->withWords([&](const std::string& key) {
        // A repeated key is answered from the map without a second lookup; an empty text leaves
        // nullopt stored. The lambda borrows locals by reference and must not outlive this call.
        auto [at, isNew] = asked.try_emplace(key);
        if (isNew) {
            std::string text = manager->getText(key);
            if (!text.empty()) at->second = std::move(text);
        }
        return at->second;
    }));
}

void Intro::EndReached() {
    if (loadIntro) loadIntro->isVideoLoaded = true;
    object().setActive(false);
}

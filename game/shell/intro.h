// Intro: the video intro. Before its first frame it prepares the video player on its own
// object; once prepared it starts the scene's LoadIntro background load, plays the video
// and, when the video reaches its end, tells LoadIntro and switches its object off. The
// video's keyed labels are drawn in the run's language.
#pragma once

#include "shell/load_intro.h"
#include "toy/anim/video_player.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"

class Intro : public toy::Behaviour {
    TOY_TYPE(Intro)

public:
    static constexpr float CHECK_TIME = 0.1f;

    void onStart() override;
    void EndReached();

    toy::Ref<toy::VideoPlayer> vp;
    toy::Ref<LoadIntro> loadIntro;

protected:
    virtual toy::Routine changeScene();

private:
    // The video's drawn words in the run's language; the clip's own where a key has none.
    void showWordsInTheLanguage();
};

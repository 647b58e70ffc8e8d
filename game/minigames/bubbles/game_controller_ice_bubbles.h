// GameControllerIceBubbles: the ice-bubble princess and the wiring of the bubbles' hit
// reports (0.5 s after start and after each new row). She waves hello, reacts to each hit
// by its kind (plain: one of `animations`; rainbow: a dance; bomb: surprise), sleeps and
// snores after 8 s without a hit or a touch, and laughs when touched.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "toy/anim/skeleton_animation.h"
#include "toy/audio/audio_clip.h"
#include "toy/audio/audio_source.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"

class ElementoAleatorioSprite;
class SpawnFilas;

class GameControllerIceBubbles : public toy::Behaviour {
    TOY_TYPE(GameControllerIceBubbles)

public:
    struct PrincessAnimations {
        static constexpr const char* SURPRISED = "surpricing";
        static constexpr const char* IDLE = "idle";
        static constexpr const char* DANCE = "dance";
        static constexpr const char* LAUGH = "laughing";
        static constexpr const char* WAVE = "waving";
        static constexpr const char* SLEEP = "sleeping";
    };

    static constexpr int MAX_BUBBLES_PER_ROW = 7;

    void describe(toy::Describe& d) override;
    void onCreate() override;
    void onStart() override;

    void touchPrincess();
    // The hit report of every bubble: 0 bomb, 1 rainbow, 2 plain.
    void playAnimation(int id);
    // Plays on the controller's own source; the clip's length in seconds (0 without one).
    float playAudioClip(std::shared_ptr<toy::AudioClip> audioClip);
    void Init();
    void setBallCallBacks();

    toy::Ref<SpawnFilas> spawnFilas;
    std::vector<toy::Ref<ElementoAleatorioSprite>> elementoAleatorio;
    int tipeOfBall = 0;
    const std::vector<std::string> animations{"eyesheart", "wink", "laughing"};
    bool isLeafing = false;
    toy::Ref<toy::SkeletonAnimation> Princess;
    toy::Ref<toy::AudioSource> audioSourceSnore;
    std::shared_ptr<toy::AudioClip> audioClipLaugh;
    std::shared_ptr<toy::AudioClip> audioClipCloseEyePrincess;
    std::shared_ptr<toy::AudioClip> audioClipEyeHearths;
    std::shared_ptr<toy::AudioClip> audioClipOhPrincess;
    std::shared_ptr<toy::AudioClip> audioClipHello;
    toy::Ref<toy::AudioSource> audioSource;

private:
    toy::Routine initGame();
    toy::Routine sleepingPrincess();
    toy::Routine playAnimationPrincess();
    toy::Routine leafingPrincess();
    void restartSleepCountdown();
    void setPrincessAnimation(const char* animation, bool loop);
    void showSnore(bool show);

    bool warnedRowTooLong_ = false;
};

// ElementoAleatorioSprite: one bubble's kind (drawn before its first frame, shown as its
// sprite) and what a hit does. The ball ("Hueso") sets a bomb's blast area off for 0.1 s
// or makes a rainbow drop every "Bubble"; a blast ("Bomba") sets off bombs in reach,
// silently. Ball hits are reported through onBomb: 0 bomb, 1 rainbow, 2 plain.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "toy/audio/audio_clip.h"
#include "toy/audio/audio_source.h"
#include "toy/render/particle_system.h"
#include "toy/render/sprite.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"
#include "toy/scene/scene_object.h"

class ElementoAleatorioSprite : public toy::Behaviour {
    TOY_TYPE(ElementoAleatorioSprite)

public:
    using Callback = std::function<void(int)>;

    static constexpr int BALL_SPECIAL = 0;
    static constexpr int BALL_BOMB = 7;

    void describe(toy::Describe& d) override;
    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter(toy::Collider2D& other) override;

    // Draws the kind: a coin, then [1, n) on heads or [0, n), so a rainbow is rarer.
    void NewGame();
    void playSound(std::shared_ptr<toy::AudioClip> audioClip);
    void playSecondSound(std::shared_ptr<toy::AudioClip> audioClip);
    void playSoundAnyBubble();
    void setOnBomb(Callback callback);
    // Switches the blast area's collider off again.
    void Desactivar();

    Callback onBomb;
    toy::Ref<toy::ParticleSystem> particleRainbow;
    std::vector<std::shared_ptr<toy::Sprite>> Elementos;
    toy::Ref<toy::SceneObject> Bomba;
    toy::Ref<toy::SceneObject> specialBombParticles;
    std::shared_ptr<toy::AudioClip> audioClipBubble;
    std::shared_ptr<toy::AudioClip> audioClipExplosion;
    std::shared_ptr<toy::AudioClip> audioClipSpecial;
    std::vector<toy::Ref<toy::SceneObject>> BubbleObj;
    toy::Ref<toy::ParticleSystem> particlesThunder;
    toy::Ref<toy::AudioSource> audioSource;
    toy::Ref<toy::AudioSource> audioSourceSecond;
    int NumeroSprite = 0;

private:
    void hitByBall();
    void dropWholeField();
    void blowUp();
    void report(int hitKind);
    void findBubbles();
    toy::Routine multipleBubbleSounds();
};

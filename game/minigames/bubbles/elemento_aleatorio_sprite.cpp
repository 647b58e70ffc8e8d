/*
 * Draws a bubble's kind as an index into its sprites and turns trigger contacts into effects. A
 * ball contact goes to hitByBall(), which branches on the kind; a blast contact goes straight to
 * blowUp(), and only for bombs. The rainbow effect works on the list of "Bubble" objects, which is
 * gathered at the start and again on each update. Sounds use two sources, one on this object and
 * one on its parent, and the result of a ball hit goes to the callback, if one is set.
 */
#include "minigames/bubbles/elemento_aleatorio_sprite.h"

#include "minigames/bubbles/fall_bubble.h"
#include "toy/core/log.h"
#include "toy/physics/circle_collider2d.h"
#include "toy/physics/rigidbody2d.h"
#include "toy/render/sprite_renderer.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

namespace {

// These codes are for the callback and differ from the sprite kinds: 0 here is a bomb, while kind
// 0 is the rainbow.
constexpr int kHitBomb = 0;
constexpr int kHitRainbow = 1;
constexpr int kHitPlain = 2;
constexpr float kBlastSeconds = 0.1f;
constexpr int kRainbowPops = 5;
constexpr float kRainbowPopGap = 0.05f;

void playOn(toy::AudioSource* source, std::shared_ptr<toy::AudioClip> clip, const toy::Component& owner) {
    if (!source) {
        toy::log::warning("ElementoAleatorioSprite on '", owner.name(), "': no audio source to play on");
        return;
    }
    source->playOneShot(std::move(clip));
}

}  // namespace

void ElementoAleatorioSprite::describe(toy::Describe& d) {
    d.field("particleRainbow", particleRainbow)
        .field("Elementos", Elementos)
        .field("Bomba", Bomba)
        .field("specialBombParticles", specialBombParticles)
        .field("audioClipBubble", audioClipBubble)
        .field("audioClipExplosion", audioClipExplosion)
        .field("audioClipSpecial", audioClipSpecial)
        .field("particlesThunder", particlesThunder)
        .field("audioSource", audioSource)
        .field("audioSourceSecond", audioSourceSecond)
        .field("NumeroSprite", NumeroSprite)
        .method("NewGame", &ElementoAleatorioSprite::NewGame)
        .method("playSoundAnyBubble", &ElementoAleatorioSprite::playSoundAnyBubble)
        .method("Desactivar", &ElementoAleatorioSprite::Desactivar);
}

void ElementoAleatorioSprite::onStart() {
    NewGame();
    findBubbles();
    // A "Thunder" object in the scene replaces the described particlesThunder; without one the
    // described value stays. audioSource, in contrast, is overwritten in either case.
    if (toy::SceneObject* thunder = world().findObject("Thunder"))
        particlesThunder = thunder->getComponent<toy::ParticleSystem>();
    audioSource = getComponent<toy::AudioSource>();
    if (toy::Transform* row = transform().parent())
        audioSourceSecond = row->object().getComponent<toy::AudioSource>();
}

void ElementoAleatorioSprite::onUpdate() { findBubbles(); }

// The kind is an index into Elementos, so at least eight sprites are needed before a draw can give
// BALL_BOMB, which is 7. With no sprites the earlier kind is kept.
void ElementoAleatorioSprite::NewGame() {
    const int n = int(Elementos.size());
    if (n == 0) {
        toy::log::warning("ElementoAleatorioSprite on '", name(), "': no Elementos sprites to choose from");
        return;
    }
    toy::Random& random = world().random();
    // With a single sprite there is nothing in [1, n): kind 0 is the only one.
    const bool skipRainbow = random.range(0, 2) == 1 && n > 1;
    // With eight sprites and even odds, the rainbow needs tails and then 0 out of eight: 1/2 times
    // 1/8, or one draw in 16.
    NumeroSprite = skipRainbow ? random.range(1, n) : random.range(0, n);
    if (NumeroSprite == BALL_SPECIAL && particleRainbow) particleRainbow->play();
    if (auto* renderer = getComponent<toy::SpriteRenderer>())
        renderer->setSprite(Elementos[size_t(NumeroSprite)]);
    else
        toy::log::warning("ElementoAleatorioSprite on '", name(), "': no SpriteRenderer to show its kind");
}

void ElementoAleatorioSprite::onTriggerEnter(toy::Collider2D& other) {
    if (other.compareTag("Hueso")) {
        // A ball switched off in this step counts only for the bubble that took it.
        auto* fall = getComponent<FallBubble>();
        // An inactive ball is ignored unless this object's FallBubble says it took that ball, so
        // one ball does not count for several bubbles.
        if (!other.isActiveAndEnabled() && !(fall && fall->tookBall(other))) return;
        hitByBall();
    } else if (other.compareTag("Bomba") && NumeroSprite == BALL_BOMB) {
        // A blast that reaches another bomb sets off that bomb's own area, so explosions can
        // chain. Nothing is reported here, so the callback hears only of the ball's hit.
        blowUp();
    }
}

// One ball hit gives one report. The rainbow's is sent from dropWholeField(), so adding one here
// would count it twice.
void ElementoAleatorioSprite::hitByBall() {
    if (particleRainbow) particleRainbow->stop();
    if (NumeroSprite == BALL_BOMB) {
        blowUp();
        playSound(audioClipExplosion);
        report(kHitBomb);
    } else if (NumeroSprite != BALL_SPECIAL) {
        report(kHitPlain);
    } else {
        dropWholeField();
    }
}

void ElementoAleatorioSprite::dropWholeField() {
    toy::Random& random = world().random();
    for (const auto& bubble : BubbleObj) {
        // The list holds references from the last search, and a bubble may have gone since then.
        if (!bubble) continue;
        if (auto* body = bubble->getComponent<toy::Rigidbody2D>()) {
            body->setBodyType(toy::RigidbodyType2D::Dynamic);
            // The sideways push is a whole number from -50 to 49, drawn for each bubble, so they
            // scatter; the upward part is 100 for all.
            body->addForce({float(random.range(-50, 50)), 100});
        }
        // With its circle collider off, a dropped bubble no longer touches the ball or other
        // bubbles through it.
        if (auto* collider = bubble->getComponent<toy::CircleCollider2D>()) collider->setEnabled(false);
    }
    if (specialBombParticles)
        world().instantiate(*specialBombParticles, transform().position(),
                            specialBombParticles->transform().rotation());
    if (particlesThunder) particlesThunder->play();
    playSound(audioClipSpecial);
    report(kHitRainbow);
    startRoutine("multipleBubbleSounds", multipleBubbleSounds());
}

// Without a blast area this only warns; after a ball hit the explosion sound and the report still
// follow.
void ElementoAleatorioSprite::blowUp() {
    if (!Bomba) {
        toy::log::warning("ElementoAleatorioSprite on '", name(), "': a bomb without its Bomba blast area");
        return;
    }
    Bomba->setActive(true);
    // The string is the name under which describe() lists the method, so a rename has to change
    // both.
    invoke("Desactivar", kBlastSeconds);
}

void ElementoAleatorioSprite::report(int hitKind) {
    if (onBomb) onBomb(hitKind);
}

void ElementoAleatorioSprite::Desactivar() {
    if (!Bomba) return;
    // Only the collider goes off; the blast object itself stays active.
    if (auto* blast = Bomba->getComponent<toy::Collider2D>()) blast->setEnabled(false);
}

toy::Routine ElementoAleatorioSprite::multipleBubbleSounds() {
    // Five pops with a gap of 0.05 s start at about 0, 0.05, 0.10, 0.15 and 0.20 s. If the second
    // source is missing, each pop logs its own warning.
    for (int i = 0; i < kRainbowPops; ++i) {
        playSecondSound(audioClipBubble);
        co_await toy::seconds(kRainbowPopGap);
    }
}

void ElementoAleatorioSprite::playSound(std::shared_ptr<toy::AudioClip> audioClip) {
    playOn(audioSource.get(), std::move(audioClip), *this);
}

void ElementoAleatorioSprite::playSecondSound(std::shared_ptr<toy::AudioClip> audioClip) {
    playOn(audioSourceSecond.get(), std::move(audioClip), *this);
}

void ElementoAleatorioSprite::playSoundAnyBubble() { playSound(audioClipBubble); }

void ElementoAleatorioSprite::setOnBomb(Callback callback) { onBomb = std::move(callback); }

// Rebuilt from nothing each time, so bubbles added or removed since the last update are accounted
// for.
void ElementoAleatorioSprite::findBubbles() {
    BubbleObj.clear();
    for (toy::SceneObject* bubble : world().findAllWithTag("Bubble")) BubbleObj.push_back(bubble);
}

TOY_REGISTER(ElementoAleatorioSprite);

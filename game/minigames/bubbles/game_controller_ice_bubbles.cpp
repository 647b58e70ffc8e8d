/*
 * Connects bubble hits to the princess and plays her moods as named routines. Init spawns a row,
 * hooks later spawns and starts both the greeting and the sleep countdown. A hit arrives through
 * playAnimation, which stores its kind in tipeOfBall for the reaction routine to read. The
 * routines share animation track 0 and one audio source, so a newer animation or clip takes the
 * place of the one before it. Hits and touches both reset sleepingPrincess, which is a plain delay
 * that ends in snoring.
 */
#include "minigames/bubbles/game_controller_ice_bubbles.h"

#include "input/touch_handler_extended.h"
#include "minigames/bubbles/elemento_aleatorio_sprite.h"
#include "minigames/bubbles/spawn_filas.h"
#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

namespace {

constexpr float kInitDelay = 0.1f;
constexpr float kWiringDelay = 0.5f;
constexpr float kGreetingSeconds = 2;
constexpr float kSleepAfter = 8;
constexpr float kPlainReactionSeconds = 1;
// The two waits add up to 0.25 + 0.75 = 1 s, so rainbow and bomb reactions last as long as a plain
// one, with the exclamation a quarter of the way in.
constexpr float kBeforeExclamation = 0.25f;
constexpr float kAfterExclamation = 0.75f;
constexpr int kHitBomb = 0;
constexpr int kHitRainbow = 1;
constexpr int kHitPlain = 2;

}  // namespace

void GameControllerIceBubbles::describe(toy::Describe& d) {
    d.field("spawnFilas", spawnFilas)
        .field("tipeOfBall", tipeOfBall)
        .field("isLeafing", isLeafing)
        .field("Princess", Princess)
        .field("audioSourceSnore", audioSourceSnore)
        .field("audioClipLaugh", audioClipLaugh)
        .field("audioClipCloseEyePrincess", audioClipCloseEyePrincess)
        .field("audioClipEyeHearths", audioClipEyeHearths)
        .field("audioClipOhPrincess", audioClipOhPrincess)
        .field("audioClipHello", audioClipHello)
        .method("touchPrincess", &GameControllerIceBubbles::touchPrincess)
        .method("playAnimation", &GameControllerIceBubbles::playAnimation)
        .method("Init", &GameControllerIceBubbles::Init)
        .method("setBallCallBacks", &GameControllerIceBubbles::setBallCallBacks);
}

void GameControllerIceBubbles::onCreate() {
    TouchHandlerExtended::Init();
    // Sized once here because setBallCallBacks writes by index and never grows the vector.
    elementoAleatorio.assign(MAX_BUBBLES_PER_ROW, nullptr);
    audioSource = getComponent<toy::AudioSource>();
}

void GameControllerIceBubbles::onStart() {
    if (!Princess) toy::log::warning("GameControllerIceBubbles: no Princess set, she will not react");
    if (!spawnFilas) toy::log::warning("GameControllerIceBubbles: no spawnFilas set, no rows are wired");
    invoke("Init", kInitDelay);
}

void GameControllerIceBubbles::Init() {
    if (spawnFilas) {
        // This row is made before the hook below is set, so it does not trigger the wiring itself;
        // the delayed setBallCallBacks covers it.
        spawnFilas->SpawnFila();
        // The spawner keeps the callback and may outlive this controller, so it captures a checked
        // reference rather than a bare this.
        toy::Ref<GameControllerIceBubbles> self = this;
        spawnFilas->setOnSpawn([self] {
            if (self) self->setBallCallBacks();
        });
    }
    // Falls 0.1 + 0.5 = 0.6 s after onStart and wires whatever rows exist by then.
    invoke("setBallCallBacks", kWiringDelay);
    setPrincessAnimation(PrincessAnimations::IDLE, true);
    startRoutine("initGame", initGame());
    startRoutine("sleepingPrincess", sleepingPrincess());
    showSnore(false);
}

// Walks all rows again on each call, so bubbles that were already wired simply get an equivalent
// callback. Calling it once more after any spawn is therefore enough.
void GameControllerIceBubbles::setBallCallBacks() {
    if (!spawnFilas) return;
    toy::Ref<GameControllerIceBubbles> self = this;
    for (toy::Transform* row : spawnFilas->transform().children()) {
        for (int j = 0; j < row->childCount(); ++j) {
            auto* bubble = row->child(j)->object().getComponent<ElementoAleatorioSprite>();
            // A child without the sprite component is skipped but still uses up its position j.
            if (!bubble) continue;
            // Positions 0 to 6 are wired; an eighth bubble has j = 7, which would write past the
            // vector, so the row is cut off there.
            if (j >= MAX_BUBBLES_PER_ROW) {
                if (!warnedRowTooLong_)
                    toy::log::warning("GameControllerIceBubbles: row '", row->object().name(),
                                      "' holds more than ", MAX_BUBBLES_PER_ROW,
                                      " bubbles; the others report no hits");
                warnedRowTooLong_ = true;
                break;
            }
            // There is one slot per position in a row, not per bubble: position 3 of a later row
            // overwrites position 3 of an earlier one.
            elementoAleatorio[size_t(j)] = bubble;
            bubble->setOnBomb([self](int id) {
                if (self) self->playAnimation(id);
            });
        }
    }
}

void GameControllerIceBubbles::playAnimation(int id) {
    tipeOfBall = id;
    startRoutine("playAnimationPrincess", playAnimationPrincess());
}

void GameControllerIceBubbles::touchPrincess() {
    // A touch during a laugh is ignored, so the clip is not restarted halfway.
    if (!isLeafing) startRoutine("leafingPrincess", leafingPrincess());
}

float GameControllerIceBubbles::playAudioClip(std::shared_ptr<toy::AudioClip> audioClip) {
    if (!audioClip) {
        toy::log::warning("GameControllerIceBubbles: a princess sound clip is not set");
        return 0;
    }
    // Read before the pointer is moved into the audio source, after which audioClip is empty.
    const float length = audioClip->length();
    if (!audioSource) {
        toy::log::warning("GameControllerIceBubbles: no audio source to play '", audioClip->name(), "' on");
        // The length is returned even when nothing can be played, because leafingPrincess times
        // the laugh by it.
        return length;
    }
    audioSource->setClip(std::move(audioClip));
    audioSource->play();
    return length;
}

toy::Routine GameControllerIceBubbles::initGame() {
    setPrincessAnimation(PrincessAnimations::WAVE, true);
    playAudioClip(audioClipHello);
    co_await toy::seconds(kGreetingSeconds);
    setPrincessAnimation(PrincessAnimations::IDLE, true);
}

toy::Routine GameControllerIceBubbles::sleepingPrincess() {
    co_await toy::seconds(kSleepAfter);
    showSnore(true);
    setPrincessAnimation(PrincessAnimations::SLEEP, true);
}

toy::Routine GameControllerIceBubbles::playAnimationPrincess() {
    // Indexes both `animations` and the clips array below: 0 pairs "eyesheart" with
    // audioClipEyeHearths, 1 "wink" with audioClipCloseEyePrincess, 2 "laughing" with
    // audioClipLaugh. Both lists need the same order and length, and the range must exclude its
    // upper bound.
    const int a = world().random().range(0, int(animations.size()));
    // Wakes her if she was asleep: the snore stops and the 8 s start over from this hit, not from
    // the end of the reaction.
    restartSleepCountdown();
    if (tipeOfBall == kHitPlain) {
        const std::shared_ptr<toy::AudioClip> clips[] = {audioClipEyeHearths, audioClipCloseEyePrincess,
                                                         audioClipLaugh};
        setPrincessAnimation(animations[size_t(a)].c_str(), false);
        playAudioClip(clips[a]);
        co_await toy::seconds(kPlainReactionSeconds);
        setPrincessAnimation(PrincessAnimations::IDLE, true);
    } else if (tipeOfBall == kHitRainbow || tipeOfBall == kHitBomb) {
        setPrincessAnimation(
            tipeOfBall == kHitRainbow ? PrincessAnimations::DANCE : PrincessAnimations::SURPRISED, false);
        co_await toy::seconds(kBeforeExclamation);
        playAudioClip(audioClipOhPrincess);
        co_await toy::seconds(kAfterExclamation);
        setPrincessAnimation(PrincessAnimations::IDLE, true);
    }
}

toy::Routine GameControllerIceBubbles::leafingPrincess() {
    // The countdown is stopped rather than restarted, so its 8 s do not run during the laugh; a
    // new one starts when the clip is over.
    stopRoutine("sleepingPrincess");
    setPrincessAnimation(PrincessAnimations::LAUGH, true);
    showSnore(false);
    const float laughSeconds = playAudioClip(audioClipLaugh);
    isLeafing = true;
    // Without a laugh clip this is a wait of 0 seconds, and she goes back to idle right after.
    co_await toy::seconds(laughSeconds);
    setPrincessAnimation(PrincessAnimations::IDLE, true);
    startRoutine("sleepingPrincess", sleepingPrincess());
    isLeafing = false;
}

void GameControllerIceBubbles::restartSleepCountdown() {
    stopRoutine("sleepingPrincess");
    showSnore(false);
    startRoutine("sleepingPrincess", sleepingPrincess());
}

void GameControllerIceBubbles::setPrincessAnimation(const char* animation, bool loop) {
    if (Princess) Princess->state().setAnimation(0, animation, loop);
}

void GameControllerIceBubbles::showSnore(bool show) {
    // Snoring is switched by activating the source's whole object, not by play and stop calls.
    if (audioSourceSnore) audioSourceSnore->object().setActive(show);
}

TOY_REGISTER(GameControllerIceBubbles);

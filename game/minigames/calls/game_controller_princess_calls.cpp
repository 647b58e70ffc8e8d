/*
 * Runs the call from one start-up routine and one repeating routine, with button taps arriving in
 * between. Both tap methods turn an id into a pool tag and meet in Send, which places and launches
 * the object and also decides when ChangeEmoji runs. The previous princess, main reaction and
 * emoji live in static members and go through DrawOtherThan, so each of them changes whenever
 * there are at least two candidates. Missing scene content is reported once at creation, and the
 * methods then skip what is absent.
 */
#include "minigames/calls/game_controller_princess_calls.h"

#include "audio/audio_manager.h"
#include "input/touch_handler_extended.h"
#include "minigames/calls/spawn_emoji.h"
#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/tween/tween_manager.h"

TOY_REGISTER(GameControllerPrincessCalls);

namespace {
constexpr int kFirstWave = 4;
constexpr int kIdle = 3;
}  // namespace

void GameControllerPrincessCalls::describe(toy::Describe& d) {
    d.field("MainPrincess", MainPrincess)
        .field("SecundariesPrincess", SecundariesPrincess)
        .field("BtnsEmojis", BtnsEmojis)
        .field("posGenEmojis", posGenEmojis)
        .field("currentEmojiId", currentEmojiId)
        .field("countGenEmojies", countGenEmojies);
    d.method("SpawnEmoji", &GameControllerPrincessCalls::SpawnEmoji)
        .method("SpawnParticle", &GameControllerPrincessCalls::SpawnParticle)
        .method("ChangeReaction", &GameControllerPrincessCalls::ChangeReaction)
        .method("ChangeEmoji", &GameControllerPrincessCalls::ChangeEmoji);
}

void GameControllerPrincessCalls::onCreate() {
    TouchHandlerExtended::Init();
    pooling = getComponent<ObjectPooling>();
    WarnAboutMissingContent();
}

void GameControllerPrincessCalls::onStart() { startRoutine("StartCall", StartCall()); }

// ChooseSecundary has to run before ChangeReaction, which stops after the main princess when
// currenSecundary is unset. The repeating routine starts last, as its first step is a wait and the
// opening reactions must already be in place.
toy::Routine GameControllerPrincessCalls::StartCall() {
    co_await toy::endOfFrame();
    ChooseSecundary();
    ChangeReaction();
    ChangeEmoji();
    startRoutine("ChangingReactions", ChangingReactions());
}

toy::Routine GameControllerPrincessCalls::ChangingReactions() {
    while (enabled()) {
        co_await toy::seconds(world().random().range(2.0f, 5.0f));
        ChangeReaction();
    }
}

// PrevPrincess is stored as soon as the draw is made, so it counts as used even if the chosen
// reference is null. In that case nobody is activated and the later reactions leave her out.
void GameControllerPrincessCalls::ChooseSecundary() {
    if (SecundariesPrincess.empty()) return;
    const int chosen = DrawOtherThan(int(SecundariesPrincess.size()), PrevPrincess);
    PrevPrincess = chosen;
    currenSecundary = SecundariesPrincess[size_t(chosen)];
    if (currenSecundary) currenSecundary->object().setActive(true);
}

// Draws index r for the main princess and s for the secondary one. Only r is remembered, so the
// secondary princess may repeat her own last reaction.
void GameControllerPrincessCalls::ChangeReaction() {
    const int n = int(PrincessAnimations.size());
    if (n == 0) return;
    toy::Random& random = world().random();
    const int r = DrawOtherThan(n, prevReaction);
    // Starting from r forces at least one draw when n > 1. With n = 1 the loop must be skipped,
    // since no other index exists and it would never end; both then share reaction 0.
    int s = r;
    while (n > 1 && s == r) s = random.range(0, n);
    prevReaction = r;
    if (MainPrincess) MainPrincess->state().setAnimation(0, PrincessAnimations[size_t(r)], true);
    // Two overlapping plays make the main princess's voice the louder one.
    if (const std::string voice = VoiceOf(r); !voice.empty()) {
        PlayClip(voice, 1, 1);
        PlayClip(voice, 1, 1);
    }
    if (!currenSecundary) return;
    const std::string& reaction = PrincessAnimations[size_t(s)];
    currenSecundary->state().setAnimation(0, reaction, true);
    Helpers::AudioManager* sounds = Helpers::AudioManager::instance->get();
    // A clip named after the animation itself is optional, hence the lookup first. It plays in
    // addition to the voice below, at a slightly varied pitch.
    if (sounds && sounds->clipsDictionary.contains(reaction))
        sounds->PlayClip(reaction, 1, random.range(1.0f, 1.1f));
    if (const std::string voice = VoiceOf(s); !voice.empty()) PlayClip(voice, 1, 1);
}

// The count restarts here, so every newly shown button gets its own run of sends. All buttons are
// hidden before one is shown, which keeps at most one visible whatever state the scene began in.
void GameControllerPrincessCalls::ChangeEmoji() {
    countGenEmojies = 0;
    if (BtnsEmojis.empty()) return;
    currentEmojiId = DrawOtherThan(int(BtnsEmojis.size()), prevEmoji);
    prevEmoji = currentEmojiId;
    for (const auto& button : BtnsEmojis)
        if (button) button->setActive(false);
    if (const auto& shown = BtnsEmojis[size_t(currentEmojiId)]) shown->setActive(true);
}

// The button's position in BtnsEmojis doubles as the pool tag: index 2 takes an object from tag
// "2". Reordering the list therefore changes what each button sends.
void GameControllerPrincessCalls::SpawnEmoji() { Send(std::to_string(currentEmojiId)); }

void GameControllerPrincessCalls::SpawnParticle(int index) { Send(std::to_string(index)); }

// Both kinds of button raise the same count, and only when the pool hands out an object. The limit
// is redrawn on each send as 3 or 4: the third send changes the button only if 3 is drawn, the
// fourth does so either way.
void GameControllerPrincessCalls::Send(const std::string& tag) {
    if (!pooling || !posGenEmojis) return;
    toy::SceneObject* sent = pooling->GetObjPool(tag);
    if (!sent) return;
    toy::Random& random = world().random();
    ++countGenEmojies;
    // The object taken is still the emoji on show; the change is for the next tap.
    if (countGenEmojies >= random.range(3, 5)) ChangeEmoji();
    ::SpawnEmoji* emoji = sent->getComponent<::SpawnEmoji>();
    // Height at which the object starts to vanish, set on every send because pooled objects are
    // reused.
    if (emoji) emoji->limitY = 0;

    auto& tweens = world().system<toy::TweenManager>();
    toy::Transform& t = sent->transform();
    const float endScale = random.range(0.3f, 0.5f);
    // Scale, position and move are all set before activation, so a reused object does not appear
    // at its old size or place. It grows from 0 to 0.1 above its final size, then settles, in half
    // a second.
    t.setLocalScale(toy::Vec3(0));
    tweens.sequence()
        .append(tweens.scale(t, endScale + 0.1f, 0.25f))
        .append(tweens.scale(t, endScale, 0.25f))
        .setTarget(t);
    const toy::Vec3 spawn = posGenEmojis->position();
    const float x = random.range(spawn.x - 2.5f, spawn.x + 2.5f);
    const float y = random.range(spawn.y, spawn.y + 0.3f);
    t.setPosition({x, y, 0});
    if (emoji) emoji->move = true;
    sent->setActive(true);
    PlayClip("plop", random.range(0.25f, 0.75f), 1);
}

// The number is drawn independently of the reaction, so animation "dance1" may come with voice
// "dance3". The upper bound of range is excluded: range(1, 4) gives 1 to 3.
std::string GameControllerPrincessCalls::VoiceOf(int reaction) {
    if (reaction == kIdle) return "";
    toy::Random& random = world().random();
    if (reaction < kIdle) return "dance" + std::to_string(random.range(1, 4));
    if (reaction >= kFirstWave) return "waving" + std::to_string(random.range(1, 5));
    return "";
}

void GameControllerPrincessCalls::PlayClip(const std::string& tag, float vol, float pitch) {
    if (Helpers::AudioManager* sounds = Helpers::AudioManager::instance->get())
        sounds->PlayClip(tag, vol, pitch);
}

int GameControllerPrincessCalls::DrawOtherThan(int count, int previous) {
    // With a single candidate there is nothing else to pick.
    if (count < 2) return 0;
    // Beginning with the previous value makes the loop draw at least once. The initial -1 matches
    // no index, so the first draw of a run is free.
    int drawn = previous;
    while (drawn == previous) drawn = world().random().range(0, count);
    return drawn;
}

void GameControllerPrincessCalls::WarnAboutMissingContent() {
    if (!pooling)
        toy::log::warning("GameControllerPrincessCalls: no ObjectPooling on '", object().name(),
                          "'; the buttons send nothing");
    if (!posGenEmojis)
        toy::log::warning("GameControllerPrincessCalls: no posGenEmojis; the buttons send nothing");
    if (!MainPrincess) toy::log::warning("GameControllerPrincessCalls: no MainPrincess; she does not react");
    if (SecundariesPrincess.size() < 2)
        toy::log::warning("GameControllerPrincessCalls: ", SecundariesPrincess.size(),
                          " SecundariesPrincess; a visit cannot differ from the last one");
    if (BtnsEmojis.size() < 2)
        toy::log::warning("GameControllerPrincessCalls: ", BtnsEmojis.size(),
                          " BtnsEmojis; the button on show cannot change");
}

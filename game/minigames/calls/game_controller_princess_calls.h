// GameControllerPrincessCalls: the video call. Before the first frame it picks a secondary
// princess other than last visit's, gives both princesses reactions and shows one emoji
// button; then every 2 to 5 s both switch to new looping reactions with their voices,
// while the controller stays enabled. The emoji buttons and particle buttons send pooled
// objects (pool tag = id in decimal) that grow in and float up from `posGenEmojis`; after
// three or four sends the button on show changes. The last princess, reaction and emoji
// are kept for the whole run, so a new visit starts with different ones.
#pragma once

#include <string>
#include <vector>

#include "motion/object_pooling.h"
#include "toy/anim/skeleton_animation.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"
#include "toy/scene/run_static.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/transform.h"

class GameControllerPrincessCalls : public toy::Behaviour {
    TOY_TYPE(GameControllerPrincessCalls)

public:
    static inline toy::RunStatic<int> PrevPrincess{-1};
    static inline toy::RunStatic<int> prevReaction{-1};
    static inline toy::RunStatic<int> prevEmoji{-1};

    void describe(toy::Describe& d) override;
    void onCreate() override;
    void onStart() override;

    // The emoji buttons: sends the emoji on show.
    void SpawnEmoji();
    // A particle button: sends an object of the pool tag `index`.
    void SpawnParticle(int index);
    // New reactions for both princesses, never the same at once, the main one never
    // her previous one; dances and waves bring a voice, the idle pose none.
    void ChangeReaction();
    // Shows another emoji button than the one on show before.
    void ChangeEmoji();

    toy::Ref<toy::SkeletonAnimation> MainPrincess;
    std::vector<toy::Ref<toy::SkeletonAnimation>> SecundariesPrincess;
    std::vector<toy::Ref<toy::SceneObject>> BtnsEmojis;
    toy::Ref<toy::Transform> posGenEmojis;
    // 0 to 2 dances, 3 the idle pose, 4 and up waves: the voices rely on this order.
    std::vector<std::string> PrincessAnimations{"dance1", "dance2", "dance3", "idle", "waving", "waving2"};
    toy::Ref<toy::SkeletonAnimation> currenSecundary;
    toy::Ref<ObjectPooling> pooling;
    int currentEmojiId = 0;
    int countGenEmojies = 0;

private:
    toy::Routine StartCall();
    toy::Routine ChangingReactions();
    void ChooseSecundary();
    // Sends a free pooled object of `tag`; none free: nothing happens.
    void Send(const std::string& tag);
    // "dance1".."dance3" for a dance, "waving1".."waving4" for a wave, empty for the idle pose.
    std::string VoiceOf(int reaction);
    void PlayClip(const std::string& tag, float vol, float pitch);
    // A draw in [0, count) other than `previous`; with one candidate, that one.
    int DrawOtherThan(int count, int previous);
    void WarnAboutMissingContent();
};

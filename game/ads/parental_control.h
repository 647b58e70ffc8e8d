// ParentalControl: the number keypad on the panel that guards grown-up actions. Opening it
// asks for three digits written out as words in the current language ("three, five, one");
// the matching keys in order unlock it (unlock callback, panel off). A wrong key starts the
// question over and costs one of three attempts; the last one closes the gate (close
// callback, panel off), except while the keys typed so far still begin a registered
// seven-key secret sequence, which runs its action when typed to its end.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ads/secret_action.h"
#include "toy/audio/audio_source.h"
#include "toy/core/math.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"
#include "toy/scene/scene_object.h"
#include "toy/tween/tween_handle.h"
#include "toy/ui/ui_text.h"

namespace Model {

class ParentalControl : public toy::Behaviour {
    TOY_TYPE(ParentalControl)

public:
    using ParentalControlCallback = std::function<void()>;

    static constexpr int QUESTION_LENGTH = 3;
    static constexpr int ATTEMPTS = 3;
    static constexpr const char* NUMBERS_GROUP = "numbers";
    static constexpr const char* ANSWERED_COLOR = "#FFD83A";
    static constexpr const char* RESET_COLOR = "#FFFFFF";

    void describe(toy::Describe& d) override;
    void onCreate() override;

    void openUnlockPanel();
    void pressKeyUnlockPanel(int key);
    void closeUnlockPanel();
    void updateQuestionBlockModal(const std::vector<int>& pass);
    void showSuccessPassBlockModal(int index);
    void addCompleteCallback(ParentalControlCallback callback);
    void addCloseCallback(ParentalControlCallback callback);
    void addSecretAction(SecretAction secretAction);
    bool isOpen() const { return modalIsOpen; }

    std::vector<int> passBlockPanel;
    std::vector<toy::Ref<toy::UiText>> modalLockPassTexts;
    int16_t indexNumberPass = 0;
    int16_t blockPanelAttemps = ATTEMPTS;
    std::vector<int> pass;
    std::vector<SecretAction> secretActions;
    bool waitToSecretKey = false;
    bool modalIsOpen = false;
    toy::Ref<toy::AudioSource> audioSource;
    ParentalControlCallback onUnlockControlCallback;
    ParentalControlCallback onCloseControlCallback;

    // The card that pops in when the gate opens (none: the panel just appears), and how long
    // the pop takes.
    toy::Ref<toy::SceneObject> window;
    float entranceDuration = 0.35f;
    // Tags of the scene's sound effects for opening, unlocking and failing; empty: silent.
    std::string openSound;
    std::string unlockSound;
    std::string failSound;

private:
    // What creation does, once: also run by an opening that came first.
    void setUp();
    void checkSecretActions();
    void answer(int key);
    void unlock();
    void fail();
    void playEntrance();
    void playEffect(const std::string& tag) const;

    toy::Vec3 windowScale_{1, 1, 1};
    toy::TweenHandle entrance_;
};

}  // namespace Model

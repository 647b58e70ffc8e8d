/*
 * Runs a keypad gate as a small state machine. openUnlockPanel shuffles the numbers, writes the
 * first three out as words, resets the counters and sets modalIsOpen. A key press then goes first
 * to the secret sequences and, if the gate is still open, to answer, which judges it against the
 * question. The gate ends in unlock, fail or closeUnlockPanel, each of which clears modalIsOpen
 * before it runs its callback. The leading entries of passBlockPanel are the question, while pass
 * holds the typed keys plus 1, so the two lists are not directly comparable.
 */
#include "ads/parental_control.h"

#include "audio/audio_manager.h"
#include "localization/multilanguage_strings.h"
#include "shell/tools.h"
#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/tween/tween_manager.h"

TOY_REGISTER(Model::ParentalControl);

namespace Model {

namespace {

// Where the card starts its pop, as a share of its resting size.
constexpr float kEntranceScale = 0.6f;

}  // namespace

void ParentalControl::describe(toy::Describe& d) {
    toy::Behaviour::describe(d);
    d.field("modalLockPassTexts", modalLockPassTexts)
        .field("window", window)
        .field("entranceDuration", entranceDuration)
        .field("openSound", openSound)
        .field("unlockSound", unlockSound)
        .field("failSound", failSound);
    d.method("openUnlockPanel", &ParentalControl::openUnlockPanel)
        .method("pressKeyUnlockPanel", &ParentalControl::pressKeyUnlockPanel)
        .method("closeUnlockPanel", &ParentalControl::closeUnlockPanel);
}

void ParentalControl::onCreate() { setUp(); }

// A filled passBlockPanel marks the set-up as done, so a second call returns at once. That also
// protects windowScale_: reading it again during a running pop would store a half-grown card as
// the resting size.
void ParentalControl::setUp() {
    if (!passBlockPanel.empty()) return;
    passBlockPanel = Helpers::Tools::GenerateConsecutiveNumbers(0, 9);
    audioSource = getComponent<toy::AudioSource>();
    if (!audioSource)
        toy::log::warning("ParentalControl on '", name(),
                          "': no AudioSource for the key sound; the keys are silent");
    if (window) windowScale_ = window->transform().localScale();
    // The question's words come from the string tables: load them if no one has yet.
    MultilanguageStrings::Init();
}

void ParentalControl::openUnlockPanel() {
    object().setActive(true);
    // A panel below an inactive parent is not created by being switched on.
    setUp();
    modalIsOpen = true;
    Helpers::Tools::ShuffleNumbers(passBlockPanel);
    updateQuestionBlockModal(passBlockPanel);
    indexNumberPass = 0;
    blockPanelAttemps = ATTEMPTS;
    showSuccessPassBlockModal(0);
    pass.clear();
    // With pass empty, a registered sequence can still begin. The first key that fits none of them
    // clears this flag, and it stays clear until the next opening.
    waitToSecretKey = true;
    playEntrance();
    playEffect(openSound);
}

void ParentalControl::pressKeyUnlockPanel(int key) {
    // A gate that was unlocked, failed or cancelled takes no more keys: a late press would
    // judge past the question, or unlock what a grown-up cancelled.
    if (!modalIsOpen) {
        toy::log::warning("ParentalControl on '", name(), "': key ", key,
                          " pressed while the gate is closed");
        return;
    }
    // Stored plus 1 to match the registered codes: keys 0 and 4 become 1 and 5. answer below gets
    // the raw key.
    pass.push_back(key + 1);
    checkSecretActions();
    // A secret action's callback may have closed the gate, so the state is tested again before the
    // key counts as an answer.
    if (modalIsOpen) answer(key);
    // A press that closed the gate switched its source off too; the scene's unlock or fail
    // sound speaks for it.
    if (audioSource && audioSource->isActiveAndEnabled() && audioSource->clip()) audioSource->play();
}

// Compares everything typed since the opening with each code in registration order; the first
// match ends the search. For a code 1 2 3 4 5 6 7, the keys 0, 1, 2 give pass 1 2 3 and the flag
// stays set; a following key 8 adds 9, nothing matches, and the flag is left false.
void ParentalControl::checkSecretActions() {
    if (!waitToSecretKey) return;
    waitToSecretKey = false;
    for (const SecretAction& action : secretActions) {
        if (!action.beginsWith(pass)) continue;
        waitToSecretKey = true;
        if (pass.size() == size_t(SecretAction::SECRET_CODE_LENGTH)) {
            waitToSecretKey = false;
            // A copy: the action may register others, or replace itself.
            const SecretAction::SecretActionCallback callback = action.secretActionCallback;
            if (callback) callback();
        }
        return;
    }
}

// indexNumberPass is both the number of right answers so far and the position of the next one. It
// cannot run past the question, since unlock closes the gate as soon as it reaches
// QUESTION_LENGTH.
void ParentalControl::answer(int key) {
    if (key == passBlockPanel[size_t(indexNumberPass)]) {
        ++indexNumberPass;
        showSuccessPassBlockModal(indexNumberPass);
        if (indexNumberPass >= QUESTION_LENGTH) unlock();
        return;
    }
    indexNumberPass = 0;
    showSuccessPassBlockModal(0);
    --blockPanelAttemps;
    // Three wrong keys take the count from 3 to 0. If a secret sequence is still possible at that
    // point the gate stays open, and a further wrong key takes the count to -1, hence the test for
    // zero or less.
    if (blockPanelAttemps <= 0 && !waitToSecretKey) fail();
}

// The gate is closed before the callback runs, so that a callback may open it again.
void ParentalControl::unlock() {
    object().setActive(false);
    modalIsOpen = false;
    waitToSecretKey = false;
    playEffect(unlockSound);
    // Called through a copy, since the callback may register a new one and so replace the function
    // that is still running. fail and closeUnlockPanel do the same.
    const ParentalControlCallback callback = onUnlockControlCallback;
    if (callback) callback();
}

void ParentalControl::fail() {
    object().setActive(false);
    modalIsOpen = false;
    playEffect(failSound);
    const ParentalControlCallback callback = onCloseControlCallback;
    if (callback) callback();
}

// Cancels the gate: later keys are refused, and the caller hears of it through the same callback
// as a failure. No sound is played and the object's active state is left alone.
void ParentalControl::closeUnlockPanel() {
    modalIsOpen = false;
    const ParentalControlCallback callback = onCloseControlCallback;
    if (callback) callback();
}

// The parameter hides the member of the same name: here pass is the shuffled numbers, not the
// typed keys. A missing label costs a warning and its own number, and the others are still
// written.
void ParentalControl::updateQuestionBlockModal(const std::vector<int>& pass) {
    MultilanguageStrings* strings = MultilanguageStrings::instance.get().get();
    if (!strings) {
        toy::log::warning("ParentalControl on '", name(),
                          "': no string tables; the question stays unwritten");
        return;
    }
    for (int i = 0; i < QUESTION_LENGTH; ++i) {
        if (size_t(i) >= pass.size() || size_t(i) >= modalLockPassTexts.size() ||
            !modalLockPassTexts[size_t(i)]) {
            toy::log::warning("ParentalControl on '", name(), "': no label for number ", i + 1,
                              " of the question");
            continue;
        }
        const char* separator = i < QUESTION_LENGTH - 1 ? "," : "";
        modalLockPassTexts[size_t(i)]->setText(strings->getText(NUMBERS_GROUP, pass[size_t(i)]) + separator);
    }
}

// The index is the count of right answers. 1 to 3 colour labels 0 to 2 and leave the earlier ones
// as they are; 0 turns all labels back to the reset colour.
void ParentalControl::showSuccessPassBlockModal(int index) {
    if (index != 0) {
        const size_t label = size_t(index - 1);
        if (label < modalLockPassTexts.size() && modalLockPassTexts[label])
            modalLockPassTexts[label]->setColor(Helpers::Tools::hexToColor(ANSWERED_COLOR));
        return;
    }
    const toy::Color white = Helpers::Tools::hexToColor(RESET_COLOR);
    for (const toy::Ref<toy::UiText>& text : modalLockPassTexts)
        if (text) text->setColor(white);
}

void ParentalControl::addCompleteCallback(ParentalControlCallback callback) {
    onUnlockControlCallback = std::move(callback);
}

void ParentalControl::addCloseCallback(ParentalControlCallback callback) {
    onCloseControlCallback = std::move(callback);
}

void ParentalControl::addSecretAction(SecretAction secretAction) {
    if (!secretAction.hasFullCode()) {
        toy::log::warning("ParentalControl on '", name(), "': a secret sequence needs ",
                          SecretAction::SECRET_CODE_LENGTH, " keys, not ", secretAction.secretCode.size(),
                          "; it is not registered");
        return;
    }
    secretActions.push_back(std::move(secretAction));
}

void ParentalControl::playEntrance() {
    if (!window) return;
    toy::Transform& card = window->transform();
    // Ends a pop left over from an earlier opening, which would otherwise go on writing the scale
    // alongside the new one.
    entrance_.kill();
    if (entranceDuration <= 0) {
        card.setLocalScale(windowScale_);
        return;
    }
    // A card resting at scale 1 starts at 0.6 and grows back to 1, with OutBack carrying it
    // slightly past that before it settles.
    card.setLocalScale(windowScale_ * kEntranceScale);
    entrance_ = world()
                    .system<toy::TweenManager>()
                    .scale(card, windowScale_, entranceDuration)
                    .setEase(toy::Ease::OutBack);
}

// Plays through the scene's AudioManager rather than the panel's own audioSource, so the unlock
// and fail sounds do not depend on the panel, which is already off by then.
void ParentalControl::playEffect(const std::string& tag) const {
    if (tag.empty()) return;
    Helpers::AudioManager* sounds = Helpers::AudioManager::instance->get();
    if (!sounds) {
        toy::log::warning("ParentalControl on '", name(), "': no AudioManager in the scene for the sound '",
                          tag, "'");
        return;
    }
    sounds->PlayClip(tag, 1, 1);
}

}  // namespace Model

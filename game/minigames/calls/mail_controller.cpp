/*
 * Deals out mails through shuffled number orders and hands the opened one to the chat. Mail j
 * reads its phrase at place j of the phrase order both when the list is written and when it is
 * opened, so the chat starts with the text that was previewed. Senders are stored apart per mail,
 * because leaving out the child's avatar shifts their places in the avatar order. `seen` remembers
 * how a chat was entered and decides on the way out whether the list is packed together.
 */
#include "minigames/calls/mail_controller.h"

#include <algorithm>

#include "input/touch_handler_extended.h"
#include "localization/multilanguage_strings.h"
#include "minigames/calls/chats_controller.h"
#include "minigames/calls/mail_text.h"
#include "shell/tools.h"
#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/storage/preferences.h"

TOY_REGISTER(MailController);

const std::vector<std::string> MailController::usernames{
    "PrncLily", "CrwnRose", "RoylRae", "EnchEmm", "CaslChic", "RegRiley", "CtrCait", "MajMack",
    "NobNat",   "SovSamm",  "PalPaig", "ImpIsab", "PrincPey", "GrandGw",  "ThroneT"};

// The position of a phrase is also its index in the strings table's group, so a phrase moved or
// inserted here must move there as well.
const std::vector<std::string> MailController::phrases{
    "Don't forget to practice your piano for the recital next week.",
    "Great job on your math test! Keep up the good work.",
    "Thanks for helping with the school project. You are a great team member.",
    "Keep reading your book for the book club next week",
    "Happy birthday! hope you have a great day",
    "Remember to do your homework before watching TV.",
    "Good luck on your spelling test tomorrow.",
    "Don't forget to bring your lunch to school",
    "Remember to brush your teeth before bedtime",
    "Don't forget to say please and thank you",
    "Great job on the project, keep up the good work",
    "Remember to bring your library book to school",
    "Don't forget to wear your school uniform",
    "Have a great day at school",
    "You did an amazing job on your presentation, keep up the great work!",
    "I'm so proud of you for being kind to your classmates today.",
    "You should be proud of yourself for trying your best on the test.",
    "Keep up the good work, you are making great progress!",
    "You should be proud of yourself for being a good friend to others.",
    "Great job on cleaning your room, you should be proud of yourself.",
    "I can see how much you have grown and improved, keep up the good work.",
    "You have a great attitude, keep being positive.",
    "I'm glad to see you being responsible and taking initiative.",
    "You have a great sense of humor, keep making people laugh.",
    "I'm impressed with your creativity and imagination.",
    "You have a kind heart, keep being empathetic towards others.",
    "I'm proud of you for being a good listener and following directions.",
    "You have a great work ethic, keep striving for excellence.",
    "I'm impressed with your leadership skills, keep being a role model.",
    "I'm so proud of the person you are becoming, keep being yourself and never stop learning."};

// An index outside `phrases` gives an empty text even if the strings table has more entries. The
// group is looked up before the text is asked for, and an empty translation falls back to the
// English phrase.
std::string MailController::phrase(int index) {
    if (index < 0 || size_t(index) >= phrases.size()) return "";
    Model::MultilanguageStrings::Init();
    if (const auto& strings = Model::MultilanguageStrings::instance.get()) {
        const auto& groups = strings->hashNames;
        if (std::find(groups.begin(), groups.end(), kPhrasesGroup) != groups.end())
            if (std::string text = strings->getText(kPhrasesGroup, index); !text.empty()) return text;
    }
    return phrases[size_t(index)];
}

void MailController::describe(toy::Describe& d) {
    d.field("mainScreen", mainScreen)
        .field("avatarsScreen", avatarsScreen)
        .field("noMailsSign", noMailsSign)
        .field("messagesPositions", messagesPositions)
        .field("messages", messages)
        .field("chatsController", chatsController)
        .field("spritesAvatars", spritesAvatars)
        .field("spriteRenderersMainAvatars", spriteRenderersMainAvatars)
        .field("textsSubjetcs", textsSubjetcs)
        .field("textsContents", textsContents);
    d.method("SelectMail", &MailController::SelectMail)
        .method("CreateMessage", &MailController::CreateMessage)
        .method("SelectAvatar", &MailController::SelectAvatar)
        .method("BackToMain", &MailController::BackToMain)
        .method("ResetChat", &MailController::ResetChat);
}

void MailController::onCreate() {
    TouchHandlerExtended::Init();
    // Sized before ChooseSenders writes into it by index; a mail that gets no sender keeps avatar
    // 0.
    spritesMessageAvatars.assign(kMailSenders, 0);
    randomOrderNames = Helpers::Tools::GenerateConsecutiveNumbers(0, int(usernames.size()));
    randomOrderAvatars = Helpers::Tools::GenerateConsecutiveNumbers(0, int(spritesAvatars.size()));
    randomOrderPhrases = Helpers::Tools::GenerateConsecutiveNumbers(0, int(phrases.size()));
    Helpers::Tools::ShuffleNumbers(randomOrderNames);
    Helpers::Tools::ShuffleNumbers(randomOrderAvatars);
    Helpers::Tools::ShuffleNumbers(randomOrderPhrases);
    // Needs the shuffled avatar order from above. With no stored choice, avatar 0 counts as the
    // child's own.
    ChooseSenders(world().prefs().getInt("AvatarId", 0));
    WriteSubjects();
    seen = false;
    if (!chatsController) toy::log::warning("MailController: no chatsController; mails open no chat");
}

// Walks the mails with j and the shuffled avatars with i, which steps once more over the child's
// avatar. With the order 3, 1, 0, 2 and child avatar 1, the mails get 3, 0 and 2, and a fourth
// mail ends the walk with the warning. One skip is enough because a number occurs once in the
// order.
void MailController::ChooseSenders(int childAvatar) {
    size_t i = 0;
    for (size_t j = 0; j < spriteRenderersMainAvatars.size(); ++j) {
        if (i < randomOrderAvatars.size() && randomOrderAvatars[i] == childAvatar) ++i;
        if (i >= randomOrderAvatars.size() || j >= kMailSenders) {
            toy::log::warning("MailController: no sender left for mail ", j, " (", spritesAvatars.size(),
                              " avatars, at most ", kMailSenders, " mails)");
            return;
        }
        const int avatar = randomOrderAvatars[i++];
        if (const auto& picture = spriteRenderersMainAvatars[j])
            picture->setSprite(spritesAvatars[size_t(avatar)]);
        spritesMessageAvatars[j] = avatar;
    }
}

// "Good luck on your spelling test tomorrow." gives the subject "Good luck" and a preview of 32
// characters, counting the space added after the last word. That is over 30, so it is cut after
// "tomorrow" and the three dots come on top of the 30.
void MailController::WriteSubjects() {
    for (size_t j = 0; j < textsSubjetcs.size() && j < randomOrderPhrases.size(); ++j) {
        const auto words = MailText::SplitWords(phrase(randomOrderPhrases[j]));
        std::string subject = words.empty() ? "" : words[0];
        if (words.size() > 1) subject += " " + words[1];
        std::string preview;
        for (size_t w = 2; w < words.size(); ++w) preview += words[w] + " ";
        if (MailText::CountCharacters(preview) > kPreviewLength)
            preview = MailText::Head(preview, kPreviewLength) + "...";
        if (textsSubjetcs[j]) textsSubjetcs[j]->setText(subject);
        if (j < textsContents.size() && textsContents[j]) textsContents[j]->setText(preview);
    }
}

// Both limits matter: `messages` is set from outside, while `spritesMessageAvatars` has just
// kMailSenders entries.
void MailController::SelectMail(int mailId) {
    if (mailId < 0 || size_t(mailId) >= messages.size() || size_t(mailId) >= kMailSenders) {
        toy::log::warning("MailController: there is no mail ", mailId);
        return;
    }
    Show(mainScreen, false);
    ShowChat();
    if (chatsController)
        chatsController->AnswerMail(phrase(randomOrderPhrases[size_t(mailId)]),
                                    spritesMessageAvatars[size_t(mailId)], randomOrderNames[size_t(mailId)]);
    // Hiding the entry is what marks it as read: CloseRanks passes over inactive entries.
    Show(messages[size_t(mailId)], false);
    seen = true;
}

void MailController::CreateMessage() {
    Show(mainScreen, false);
    Show(avatarsScreen, true);
    // A chat begun from here used up no mail, so ResetChat leaves the list as it is.
    seen = false;
}

void MailController::SelectAvatar(int avatarId) {
    Show(avatarsScreen, false);
    ShowChat();
    if (chatsController) chatsController->CreateMail(avatarId);
}

void MailController::BackToMain() {
    Show(avatarsScreen, false);
    Show(mainScreen, true);
}

void MailController::ResetChat() {
    if (chatsController) chatsController->ResetChat();
    Show(mainScreen, true);
    if (seen) CloseRanks();
}

// Entries still active move up in list order. With entry 1 of five read, entries 0, 2, 3 and 4
// take slots 0 to 3. A missing slot position leaves its entry where it was but is still counted,
// so the sign depends on the entries alone.
void MailController::CloseRanks() {
    size_t slot = 0;
    for (const auto& entry : messages) {
        if (!entry || !entry->activeSelf()) continue;
        if (slot < messagesPositions.size() && messagesPositions[slot])
            entry->transform().setPosition(messagesPositions[slot]->position());
        ++slot;
    }
    if (slot == 0) Show(noMailsSign, true);
}

void MailController::ShowChat() {
    if (chatsController) chatsController->object().setActive(true);
}

// Accepts an unset reference, so a scene may leave out a screen or the sign.
void MailController::Show(const toy::Ref<toy::SceneObject>& screen, bool shown) {
    if (screen) screen->setActive(shown);
}

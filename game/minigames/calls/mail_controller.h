// MailController: the pretend mailbox. At creation it fills the mail entries from shuffled
// tables: each mail comes from a different avatar, never the child's own ("AvatarId"), and
// shows a subject (its first two words) and a preview of at most 30 characters. Opening a
// mail hides it and starts a chat with its sender; the avatar screen starts a new chat.
// Back from a chat that a mail opened, the entries left close ranks, or the no-mails
// sign shows. The mails stay read until the scene is loaded again. Mails and replies are in
// the child's language where the strings table has them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "toy/render/sprite.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/transform.h"
#include "toy/ui/ui_image.h"
#include "toy/ui/ui_text.h"

class ChatsController;

class MailController : public toy::Behaviour {
    TOY_TYPE(MailController)

public:
    static const std::vector<std::string> usernames;
    static const std::vector<std::string> phrases;
    // Phrase `index` in the child's language: the strings table's group "mail_phrases" when
    // it has the phrase, else `phrases` (English).
    static std::string phrase(int index);
    static constexpr size_t kMailSenders = 5;
    static constexpr size_t kPreviewLength = 30;
    static constexpr const char* kPhrasesGroup = "mail_phrases";

    void describe(toy::Describe& d) override;
    void onCreate() override;

    // A mail entry: opens the chat with its sender, her mail as the first message.
    void SelectMail(int mailId);
    // The control that begins a new message: the avatar screen.
    void CreateMessage();
    // An avatar on the avatar screen: a new chat with her.
    void SelectAvatar(int avatarId);
    void BackToMain();
    // Leaves the chat.
    void ResetChat();

    toy::Ref<toy::SceneObject> mainScreen;
    toy::Ref<toy::SceneObject> avatarsScreen;
    toy::Ref<toy::SceneObject> noMailsSign;
    std::vector<toy::Ref<toy::Transform>> messagesPositions;
    std::vector<toy::Ref<toy::SceneObject>> messages;
    toy::Ref<ChatsController> chatsController;
    std::vector<std::shared_ptr<toy::Sprite>> spritesAvatars;
    std::vector<toy::Ref<toy::UiImage>> spriteRenderersMainAvatars;
    std::vector<toy::Ref<toy::UiText>> textsSubjetcs;
    std::vector<toy::Ref<toy::UiText>> textsContents;
    std::vector<int> randomOrderNames;
    std::vector<int> randomOrderPhrases;
    std::vector<int> randomOrderAvatars;
    std::vector<int> spritesMessageAvatars;
    bool seen = false;

private:
    void ChooseSenders(int childAvatar);
    void WriteSubjects();
    void ShowChat();
    void CloseRanks();
    static void Show(const toy::Ref<toy::SceneObject>& screen, bool shown);
};

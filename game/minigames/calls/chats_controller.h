// ChatsController: the chat window. A chat opened from a mail shows her mail as the first
// message (her bubbles on the left); a chat the child begins puts the child's bubbles on
// the left. Each sent message gets a reply 1.1 to 2.1 s later, phrases in a shuffled order
// that is used up before it repeats. Bubbles come from the pool ("messageLeft",
// "messageRight"); each new one pushes the others up, and at most three stay on show.
// While bubbles move nothing can be sent and a reply falling due is dropped.
#pragma once

#include <string>
#include <vector>

#include "motion/object_pooling.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"
#include "toy/scene/transform.h"
#include "toy/ui/input_field.h"
#include "toy/ui/ui_image.h"
#include "toy/ui/ui_text.h"

class MailController;

class ChatsController : public toy::Behaviour {
    TOY_TYPE(ChatsController)

public:
    static constexpr int kMaxMessages = 3;
    static constexpr float kMoveUp = 2.7f;
    static constexpr float kMoveTime = 0.7f;
    static constexpr size_t kFirstLineLength = 15;

    void describe(toy::Describe& d) override;
    void onCreate() override;
    void onStart() override;

    // The send control: the typed message, then a reply on its way.
    void Send();
    // A chat opened from a mail: her mail shows 0.5 s later as her first message.
    void AnswerMail(const std::string& text, int avatarId, int nameId);
    // A chat the child begins with the princess of `avatarId`, under a random name.
    void CreateMail(int avatarId);
    void CreateMessage(const std::string& text, int avatarId, bool isLeft);
    void MoveMessages(bool deleteLast);
    std::string GetRandomPhrase();
    // Empties the chat, gives every bubble back to the pool and closes the window.
    void ResetChat();

    // Called by name with a delay.
    void CreateDestMessage();
    void Reply();
    void AbleMessages();
    void DestroyLastMessage();

    toy::Ref<MailController> mailController;
    toy::Ref<toy::UiText> textUserMessage;
    toy::Ref<toy::InputField> inputMessage;
    toy::Ref<toy::UiText> textUserDest;
    toy::Ref<toy::Transform> spawnMessagePos;
    toy::Ref<toy::Transform> messagesParent;
    toy::Ref<toy::UiImage> spriteRendererAvatar;
    std::vector<int> randomOrderNames;
    std::vector<int> randomOrderPhrases;
    int lista = 0;
    toy::Ref<ObjectPooling> pooling;
    bool canSendMessage = true;
    int destAvatarId = 0;
    int userAvatarId = 0;
    std::string firstText;
    int phraseCounter = -1;
    bool userIsLeft = false;

private:
    void ShowAvatar(toy::UiImage* picture, int avatarId);
    // Hides a bubble and files it back under the pool's parent.
    void GiveBack(toy::Transform& bubble);
    void PlayClip(const std::string& tag);
};

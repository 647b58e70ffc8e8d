/*
 * Turns typed text and stored phrases into pooled bubbles that grow, rise and go back to the pool.
 * AnswerMail or CreateMail sets up a conversation, after which Send and Reply both pass through
 * CreateMessage, and MoveMessages lifts the older bubbles. Steps that wait for an animation are
 * invoked by name, with `canSendMessage` lowered meanwhile. ResetChat cancels whatever is pending
 * and clears the window for the next chat.
 */
#include "minigames/calls/chats_controller.h"

#include "audio/audio_manager.h"
#include "minigames/calls/mail_controller.h"
#include "minigames/calls/mail_text.h"
#include "minigames/calls/message.h"
#include "shell/tools.h"
#include "toy/core/log.h"
#include "toy/platform/device.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/storage/preferences.h"
#include "toy/tween/tween_manager.h"

TOY_REGISTER(ChatsController);

void ChatsController::describe(toy::Describe& d) {
    d.field("mailController", mailController)
        .field("textUserMessage", textUserMessage)
        .field("inputMessage", inputMessage)
        .field("textUserDest", textUserDest)
        .field("spawnMessagePos", spawnMessagePos)
        .field("messagesParent", messagesParent)
        .field("spriteRendererAvatar", spriteRendererAvatar)
        .field("canSendMessage", canSendMessage);
    // The strings passed to invoke further down must match the names given here.
    d.method("Send", &ChatsController::Send)
        .method("CreateDestMessage", &ChatsController::CreateDestMessage)
        .method("Reply", &ChatsController::Reply)
        .method("AbleMessages", &ChatsController::AbleMessages)
        .method("DestroyLastMessage", &ChatsController::DestroyLastMessage);
}

void ChatsController::onCreate() {
    userIsLeft = false;
    phraseCounter = -1;
    firstText.clear();
    pooling = getComponent<ObjectPooling>();
    // Both lists hold indexes, so shuffling them leaves the shared name and phrase tables in their
    // own order.
    randomOrderNames = Helpers::Tools::GenerateConsecutiveNumbers(0, int(MailController::usernames.size()));
    randomOrderPhrases = Helpers::Tools::GenerateConsecutiveNumbers(0, int(MailController::phrases.size()));
    if (!pooling)
        toy::log::warning("ChatsController: no ObjectPooling on '", object().name(), "'; no bubbles show");
    if (!messagesParent || !spawnMessagePos)
        toy::log::warning("ChatsController: no messagesParent or spawnMessagePos; no bubbles show");
}

void ChatsController::onStart() {
    userAvatarId = world().prefs().getInt("AvatarId", 0);
    ShowAvatar(spriteRendererAvatar.get(), userAvatarId);
}

void ChatsController::Send() {
    // Returning before the field is cleared keeps the typed text for another try.
    if (!canSendMessage) return;
    CreateMessage(textUserMessage ? textUserMessage->text() : "", userAvatarId, userIsLeft);
    // The shortest delay is longer than `kMoveTime`, so the lock set by this message is over
    // before its own reply is due. A second message can still block it: sent 1.0 s after the
    // first, it locks until 1.7 s, and a reply due at 1.5 s is lost.
    invoke("Reply", world().random().range(1.1f, 2.1f));
    PlayClip("send");
    if (textUserMessage) textUserMessage->setText("");
    if (inputMessage) inputMessage->clear();
}

void ChatsController::Reply() {
    if (!canSendMessage) return;
    PlayClip("notification");
    world().system<toy::Device>().vibrate(50);
    CreateMessage(GetRandomPhrase(), destAvatarId, !userIsLeft);
}

void ChatsController::AnswerMail(const std::string& text, int avatarId, int nameId) {
    // An index outside the table leaves the former name on show.
    if (textUserDest && nameId >= 0 && size_t(nameId) < MailController::usernames.size())
        textUserDest->setText(MailController::usernames[size_t(nameId)]);
    firstText = text;
    destAvatarId = avatarId;
    phraseCounter = -1;
    userIsLeft = false;
    // The mail comes first: the child answers once its bubble has grown into the chat.
    canSendMessage = false;
    // The lock lasts 1.2 s in all: this 0.5 s wait, then the 0.7 s the bubble takes to grow.
    invoke("CreateDestMessage", 0.5f);
}

void ChatsController::CreateDestMessage() {
    CreateMessage(firstText, destAvatarId, true);
    // In an empty chat CreateMessage does not call MoveMessages, so this call is what lifts the
    // lock set by AnswerMail.
    invoke("AbleMessages", kMoveTime);
}

void ChatsController::CreateMail(int avatarId) {
    Helpers::Tools::ShuffleNumbers(randomOrderNames);
    const int r = world().random().range(0, int(MailController::usernames.size()));
    if (textUserDest && size_t(r) < randomOrderNames.size())
        textUserDest->setText(MailController::usernames[size_t(randomOrderNames[size_t(r)])]);
    destAvatarId = avatarId;
    phraseCounter = -1;
    firstText.clear();
    // Replies will use the right side. No opening bubble is on its way, so sending is not locked
    // here.
    userIsLeft = true;
}

std::string ChatsController::GetRandomPhrase() {
    if (randomOrderPhrases.empty()) return "";
    // With three phrases the counter runs 0, 1, 2, then 2 + 1 reaches the size and a new shuffle
    // starts at 0. The last phrase of one round may come first in the next.
    if (phraseCounter == -1 || phraseCounter + 1 >= int(randomOrderPhrases.size())) {
        Helpers::Tools::ShuffleNumbers(randomOrderPhrases);
        phraseCounter = 0;
    } else {
        ++phraseCounter;
    }
    return MailController::phrase(randomOrderPhrases[size_t(phraseCounter)]);
}

void ChatsController::CreateMessage(const std::string& text, int avatarId, bool isLeft) {
    if (!pooling || !messagesParent || !spawnMessagePos) return;
    toy::SceneObject* bubble = pooling->GetObjPool(isLeft ? "messageLeft" : "messageRight");
    // When the pool gives no bubble the message is dropped and `lista` stays as it was.
    if (!bubble) return;

    // The subject line gets the first two words and the content gets the rest. "Good afternoon
    // dear friend" puts "Good afternoon", 14 characters, on the first line and leaves "dear
    // friend" for the content.
    const auto words = MailText::SplitWords(text);
    std::string firstLine = words.empty() ? "" : words[0];
    if (words.size() > 1) firstLine += " " + words[1];
    std::string rest;
    if (MailText::CountCharacters(firstLine) > kFirstLineLength) {
        // The tail has to be taken before `firstLine` is shortened, or the cut part would be lost.
        rest = MailText::Tail(firstLine, kFirstLineLength);
        firstLine = MailText::Head(firstLine, kFirstLineLength);
    }
    for (size_t w = 2; w < words.size(); ++w) rest += words[w] + " ";
    if (Message* message = bubble->getComponent<Message>()) {
        ShowAvatar(message->spriteRendererAvatar.get(), avatarId);
        if (message->textSubject) message->textSubject->setText(firstLine);
        if (message->textContent) message->textContent->setText(rest);
    } else {
        toy::log::warning("ChatsController: the bubble '", bubble->name(), "' has no Message");
    }

    toy::Transform& t = bubble->transform();
    const toy::Vec3 spawn = spawnMessagePos->position();
    // The left side mirrors the spawn point: x = 3 becomes -3.
    t.setPosition({isLeft ? -spawn.x : spawn.x, spawn.y, 0});
    // Shrinking the bubble before it is activated keeps it from flashing up at full size.
    t.setLocalScale(toy::Vec3(0));
    // The bubble joins `messagesParent` only once it has grown, so the MoveMessages call below
    // lifts the older bubbles and not this one.
    world()
        .system<toy::TweenManager>()
        .scale(t, 1, kMoveTime)
        .onComplete([parent = messagesParent, bubble = toy::Ref<toy::Transform>(&t)] {
            if (!parent || !bubble) return;
            bubble->setParent(parent.get(), true);
            // Newest first means the last child is the oldest, which DestroyLastMessage relies on.
            bubble->setAsFirstSibling();
        });
    bubble->setActive(true);

    // `lista` still counts the bubbles before this one. The first moves nothing, the second and
    // third push the others up, and from the fourth on the oldest is also removed while the count
    // stays at 3.
    if (lista > 0) MoveMessages(lista == kMaxMessages);
    if (lista < kMaxMessages) ++lista;
}

void ChatsController::MoveMessages(bool deleteLast) {
    // Each target is worked out from the current height, so a bubble at y = 1 goes to 3.7. Holding
    // back Send and Reply keeps them from starting a new rise halfway through this one.
    canSendMessage = false;
    auto& tweens = world().system<toy::TweenManager>();
    if (messagesParent)
        for (toy::Transform* child : messagesParent->children())
            tweens.moveY(*child, child->position().y + kMoveUp, kMoveTime);
    invoke("AbleMessages", kMoveTime);
    if (deleteLast) invoke("DestroyLastMessage", kMoveTime);
}

void ChatsController::AbleMessages() { canSendMessage = true; }

void ChatsController::DestroyLastMessage() {
    if (!messagesParent || messagesParent->childCount() == 0) return;
    GiveBack(*messagesParent->child(messagesParent->childCount() - 1));
}

void ChatsController::ResetChat() {
    // A reply or a bubble step still pending belongs to the chat being left.
    cancelInvoke();
    phraseCounter = -1;
    firstText.clear();
    auto& tweens = world().system<toy::TweenManager>();
    // Counting down matters because GiveBack can take the bubble out of this parent and shift the
    // indexes after it.
    if (messagesParent)
        for (int i = messagesParent->childCount() - 1; i >= 0; --i) {
            toy::Transform& bubble = *messagesParent->child(i);
            // A tween left running would go on moving or scaling a bubble that is already back in
            // the pool.
            tweens.kill(bubble);
            GiveBack(bubble);
        }
    // A bubble still growing has not joined `messagesParent`, so the loop above misses it; the
    // pool's parent is searched as well.
    if (pooling && pooling->objectParent)
        for (toy::Transform* bubble : pooling->objectParent->children()) {
            tweens.kill(*bubble);
            bubble->object().setActive(false);
        }
    // cancelInvoke has also dropped any pending AbleMessages, so the lock must be lifted by hand
    // or the next chat could start blocked.
    canSendMessage = true;
    lista = 0;
    object().setActive(false);
}

void ChatsController::GiveBack(toy::Transform& bubble) {
    bubble.object().setActive(false);
    // Without a pool parent the bubble is only hidden and stays where it is.
    if (pooling && pooling->objectParent) bubble.setParent(pooling->objectParent.get(), true);
}

void ChatsController::ShowAvatar(toy::UiImage* picture, int avatarId) {
    if (!picture) return;
    const auto* avatars = mailController ? &mailController->spritesAvatars : nullptr;
    // A bad index or a missing mail controller leaves the picture as it was and logs a warning.
    if (!avatars || avatarId < 0 || size_t(avatarId) >= avatars->size()) {
        toy::log::warning("ChatsController: no avatar picture ", avatarId);
        return;
    }
    picture->setSprite((*avatars)[size_t(avatarId)]);
}

void ChatsController::PlayClip(const std::string& tag) {
    // Without an AudioManager the chat carries on silently.
    if (Helpers::AudioManager* sounds = Helpers::AudioManager::instance->get()) sounds->PlayClip(tag, 1, 1);
}

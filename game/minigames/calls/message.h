// Message: one chat bubble, as the chat fills it in: the sender's avatar, the bubble's
// first line and the rest of the text. A UI behaviour, so that a pooled copy is laid out
// from its creation on and the chat's placing of it at a world point holds.
#pragma once

#include "toy/scene/ref.h"
#include "toy/ui/ui_behaviour.h"
#include "toy/ui/ui_image.h"
#include "toy/ui/ui_text.h"

class Message : public toy::UiBehaviour {
    TOY_TYPE(Message)

public:
    void describe(toy::Describe& d) override;

    toy::Ref<toy::UiImage> spriteRendererAvatar;
    toy::Ref<toy::UiText> textSubject;
    toy::Ref<toy::UiText> textContent;
};

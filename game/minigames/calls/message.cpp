/*
 * Registers the bubble type and exposes its three references by name; it has no logic itself.
 */
#include "minigames/calls/message.h"

#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"

TOY_REGISTER(Message);

void Message::describe(toy::Describe& d) {
    d.field("spriteRendererAvatar", spriteRendererAvatar)
        .field("textSubject", textSubject)
        .field("textContent", textContent);
}

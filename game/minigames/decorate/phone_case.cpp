/*
 * Exposes PhoneCase's two references by field name, so scene content can set them.
 */
#include "minigames/decorate/phone_case.h"

#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"

void PhoneCase::describe(toy::Describe& d) {
    d.field("spriteRendererNail", spriteRendererNail).field("nailPolish", nailPolish);
}

TOY_REGISTER(PhoneCase);

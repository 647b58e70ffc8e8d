/*
 * Objects take a slot and an id from the current table when built; on destruction the slot is
 * cleared through the table their handle names.
 */
#include "toy/scene/object.h"

#include "scene/handle_table.h"

namespace toy {

Object::Object() {
    HandleTable& table = HandleTable::current();
    handle_ = table.add(this);
    id_ = table.nextId();
}

Object::~Object() {
    if (HandleTable* table = HandleTable::of(handle_)) table->remove(handle_);
}

Object* Object::resolve(Handle h) {
    if (!h) return nullptr;
    const HandleTable* table = HandleTable::of(h);
    return table ? table->get(h) : nullptr;
}

}  // namespace toy

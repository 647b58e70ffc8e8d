/*
 * Starts and stops a tool's effects and brings it back to rest; setWorking and putBack are there
 * for derived items to call.
 */
#include "minigames/rooms/tool_item.h"

#include "toy/scene/describe.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"

void ToolItem::describe(toy::Describe& d) {
    // The base's fields are added here too, or the description would lack them.
    DragItem::describe(d);
    d.field("particleSystemItem", particleSystemItem);
}

void ToolItem::onCreate() {
    const toy::Vec3 position = transform().position();
    // Depth is not kept: putBack sets z to 0.
    originPos = {position.x, position.y};
    audioSource = getComponent<toy::AudioSource>();
    spriteRenderer = getComponent<toy::SpriteRenderer>();
}

void ToolItem::onStart() { registerWithDispatcher(); }

void ToolItem::setWorking(bool working) {
    if (toy::ParticleSystem* particles = particleSystemItem.get())
        working ? particles->play() : particles->stop();
    if (toy::AudioSource* sound = audioSource.get()) working ? sound->play() : sound->stop();
}

void ToolItem::putBack() {
    setWorking(false);
    transform().setPosition({originPos, 0});
    if (spriteRenderer) spriteRenderer->setSortingOrder(RESTING_ORDER);
}

TOY_REGISTER(ToolItem);

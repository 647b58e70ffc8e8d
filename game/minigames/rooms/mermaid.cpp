/*
 * Gives a draggable figure a voice and an idle animation. onEnable starts the endless chatter
 * routine, while SetAnimation is called from outside and picks an idle; the drag itself is
 * DragItem's.
 */
#include "minigames/rooms/mermaid.h"

#include <string>

#include "minigames/rooms/room_tools.h"
#include "toy/core/log.h"
#include "toy/scene/describe.h"
#include "toy/scene/scene_object.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

void Mermaid::describe(toy::Describe& d) {
    DragItem::describe(d);
    d.method("SetAnimation", &Mermaid::SetAnimation);
}

void Mermaid::onCreate() {
    skeletonAnimation = getComponent<toy::SkeletonAnimation>();
    if (!skeletonAnimation)
        toy::log::warning("Mermaid on '", object().path(), "': no SkeletonAnimation; she does not animate");
}

void Mermaid::onEnable() {
    // A loop left from an earlier enabling is ended first, or two would speak over each other.
    stopRoutine("chatter");
    startRoutine("chatter", chatter());
}

void Mermaid::onStart() { registerWithDispatcher(); }

void Mermaid::SetAnimation() {
    const bool first = world().random().range(0, 2) == 0;
    RoomTools::SetAnimation(skeletonAnimation.get(), first ? Animations::IDLE : Animations::IDLE2, true);
}

toy::Routine Mermaid::chatter() {
    while (true) {
        // The wait comes before the clip, so she is silent at first when enabled.
        co_await toy::seconds(float(world().random().range(MIN_CHATTER_SECONDS, MAX_CHATTER_SECONDS)));
        // The upper bound is exclusive: range(0, 3) gives 0, 1 or 2, matching the three clips.
        RoomTools::PlayClip("happy" + std::to_string(world().random().range(0, 3)));
    }
}

TOY_REGISTER(Mermaid);

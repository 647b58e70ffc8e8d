/*
 * Publishes the pool on creation and hands one callback to the elements already made, taking the
 * order from `pools` and the copies from `poolDictionary`.
 */
#include "minigames/pet_bathroom/wash_object_pooling.h"

#include "toy/core/log.h"
#include "toy/scene/type_registry.h"

TOY_REGISTER(WashObjectPooling);

void WashObjectPooling::onCreate() { *washObjectPooling = this; }

void WashObjectPooling::setDisableCallback(const WashElement::DisableCallback& disableCallback) {
    for (const Pool& pool : pools) {
        const auto copies = poolDictionary.find(pool.tag);
        // A tag without an entry is passed over, so one unfilled pool doesn't keep the callback
        // from the others.
        if (copies == poolDictionary.end()) continue;
        for (const toy::Ref<toy::SceneObject>& copy : copies->second) {
            if (!copy) continue;
            if (WashElement* element = copy->getComponent<WashElement>())
                element->disableCallback = disableCallback;
            else
                toy::log::error("WashObjectPooling: '", copy->name(), "' of the pool '", pool.tag,
                                "' has no WashElement");
        }
    }
}

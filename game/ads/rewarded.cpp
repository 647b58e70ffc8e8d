/*
 * Registers the component and binds its settings and events to field names, so that scene content
 * can fill them in; there is no behaviour beyond that.
 */
#include "ads/rewarded.h"

#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"

TOY_REGISTER(Rewarded);

void Rewarded::describe(toy::Describe& d) {
    d.field("Android", Android)
        .field("IOS", IOS)
        .field("AutoLoad", AutoLoad)
        .field("AdLoaded", AdLoaded)
        .field("AdFailedToLoad", AdFailedToLoad)
        .field("OnAdOpening", OnAdOpening)
        .field("AdFailedToShow", AdFailedToShow)
        .field("AdClosed", AdClosed)
        .field("UserEarnedReward", UserEarnedReward);
}

/*
 * Gives the TweenManager a getter and a setter that hold the graphic by reference, so passing the
 * graphic as the target is what keeps them from running once it is gone.
 */
#include "shell/ui_tweens.h"

#include "toy/scene/world.h"
#include "toy/tween/tween_manager.h"

toy::TweenHandle UiTweens::fadeAlpha(toy::Graphic& graphic, float alpha, float seconds) {
    return graphic.world().system<toy::TweenManager>().to<float>(
        graphic, [&graphic] { return graphic.alpha(); }, [&graphic](const float& a) { graphic.setAlpha(a); },
        alpha, seconds);
}

toy::TweenHandle UiTweens::fadeColor(toy::Graphic& graphic, const toy::Color& color, float seconds) {
    return graphic.world().system<toy::TweenManager>().to<toy::Color>(
        graphic, [&graphic] { return graphic.color(); },
        [&graphic](const toy::Color& c) { graphic.setColor(c); }, color, seconds);
}

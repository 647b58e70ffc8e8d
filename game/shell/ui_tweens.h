// UiTweens: tween shortcuts for UI graphics on the World's TweenManager: alpha and colour.
// The graphic is each tween's target, so a tween stops silently with its graphic and
// survives scene changes while the graphic does.
#pragma once

#include "toy/core/color.h"
#include "toy/tween/tween_handle.h"
#include "toy/ui/graphic.h"

class UiTweens {
public:
    UiTweens() = delete;

    static toy::TweenHandle fadeAlpha(toy::Graphic& graphic, float alpha, float seconds);
    static toy::TweenHandle fadeColor(toy::Graphic& graphic, const toy::Color& color, float seconds);
};

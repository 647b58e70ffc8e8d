// BannerStrip: keeps the screen's top strip, where the banner is drawn, free of the game.
// While a top banner is on screen it lowers the top of the main camera's viewport to the
// banner's lower edge, so the scene and every canvas drawn through that camera (titles,
// home button, touch targets) sit below the banner. A fitter that fits again (a resized
// window) gives back the full viewport, which is lowered again in the same frame.
#pragma once

#include <optional>

#include "toy/render/rect.h"
#include "toy/scene/behaviour.h"

class BannerStrip : public toy::Behaviour {
    TOY_TYPE(BannerStrip)

public:
    void onLateUpdate() override;

    // The drawn banner's rectangle in screen pixels (origin bottom left), when a top
    // banner is on screen.
    static std::optional<toy::Rect> topBannerRect(toy::World& world);
};

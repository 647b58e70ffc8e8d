// IconGridSpread: the menu's icon window on a screen taller than its grid (a phone or a
// tablet held upright). There the window widens to the screen, the icons grow, and their rows
// spread evenly over the whole height, each icon keeping its row and column; the grid then
// fits its window, so nothing scrolls. Where the grid is taller than its window (landscape
// screens) everything stays as the scene placed it and the grid scrolls. The icons' own scale
// is left to the menu's pop-in and pulse: the growth is the grid's scale.
#pragma once

#include <vector>

#include "toy/core/math.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/describe.h"
#include "toy/scene/ref.h"

class IconGridSpread : public toy::Behaviour {
    TOY_TYPE(IconGridSpread)

public:
    void describe(toy::Describe& d) override;
    void onStart() override;
    void onLateUpdate() override;

    // Whether the icons are spread now (the window was taller than the grid at the last check).
    bool spread() const { return spread_; }

    // The grid whose children are the icons; this object is its window.
    toy::Ref<toy::Transform> grid;
    // Room kept free at each side of the widened window, in canvas units.
    float margin = 40;
    // At most this much bigger than the scene drew them.
    float maxScale = 1.8f;

private:
    struct Placed {
        toy::Ref<toy::Transform> icon;
        toy::Vec2 position;
        int row = 0;
        int column = 0;
    };
    void layOut(toy::Vec2 window, float canvasWidth);
    void restore();

    std::vector<Placed> icons_;
    int rows_ = 0;
    int columns_ = 0;
    // An icon with its caption, around its own centre (canvas units, unscaled).
    float top_ = 0, bottom_ = 0, width_ = 0;
    toy::Vec2 windowSize_{0}, gridSize_{0};
    bool spread_ = false;
};

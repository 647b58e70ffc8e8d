// ScrollCue: a little arrow that tells a child the icons go on below. While the scroll
// view's content reaches past the bottom of its window, the cue's own object shows and bobs
// up and down; once the content's end is in view it hides.
#pragma once

#include "toy/core/math.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/ref.h"
#include "toy/ui/scroll_view.h"

class ScrollCue : public toy::Behaviour {
    TOY_TYPE(ScrollCue)

public:
    void describe(toy::Describe& d) override;
    void onStart() override;
    void onLateUpdate() override;

    // Whether the content of `view` goes on below its window.
    static bool moreBelow(const toy::ScrollView& view);

    toy::Ref<toy::ScrollView> scrollView;
    // The scene object that shows the cue (a child of this one's object, so this one keeps running).
    toy::Ref<toy::SceneObject> cue;
    float bob = 12;

private:
    toy::Vec2 rest_{0, 0};
};

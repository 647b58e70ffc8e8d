// The backdrop's strips and the main camera's view together cover the screen once: no
// pixel is left black and none is cleared twice, whatever the fitter and the banner did.
#include <gtest/gtest.h>

#include "camera/screen_backdrop.h"

namespace {

float overlap(const toy::Rect& a, const toy::Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

TEST(ScreenBackdropTest, StripsAndViewCoverTheScreenOnce) {
    const toy::Rect views[] = {
        {0, 0, 1, 1},              // the whole screen: no strips
        {0, 0.27f, 1, 0.47f},      // letterbox on a portrait screen
        {0.04f, 0, 0.92f, 1},      // pillarbox on a long phone
        {0, 0, 1, 0.93f},          // lowered below the banner
        {0.04f, 0, 0.92f, 0.95f},  // both
    };
    for (const toy::Rect& view : views) {
        SCOPED_TRACE(std::to_string(view.x) + " " + std::to_string(view.y) + " " +
                     std::to_string(view.width) + " " + std::to_string(view.height));
        const auto strips = ScreenBackdrop::stripsAround(view);
        float covered = view.width * view.height;
        for (size_t i = 0; i < strips.size(); ++i) {
            EXPECT_GE(strips[i].width, 0);
            EXPECT_GE(strips[i].height, 0);
            covered += strips[i].width * strips[i].height;
            EXPECT_EQ(overlap(strips[i], view), 0) << "strip " << i << " over the view";
            for (size_t j = i + 1; j < strips.size(); ++j) EXPECT_EQ(overlap(strips[i], strips[j]), 0);
        }
        EXPECT_NEAR(covered, 1, 1e-5f);
    }
}

}  // namespace

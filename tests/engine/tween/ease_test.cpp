/*
 * Checks the easing curves as plain functions of time, then the names by which content refers to
 * them. Curves are tested in three layers: the exact ends for every named curve, hand-computed
 * values in between, and the options that change a curve's shape. The final test reads the enums
 * through their field operations, with a small context that counts the errors reported.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "toy/scene/field_traits.h"
#include "toy/testing/harness.h"
#include "toy/tween/ease.h"
#include "toy/tween/loop_type.h"
#include "toy/tween/rotate_mode.h"

namespace toy {

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    // Indexes are cast straight to the enum, so the names must be in the order of the values,
    // which must run from 0 without gaps. A new curve with a name is then covered here by itself.
    for (size_t i = 0; i < EnumNames<Ease>::names.size(); ++i) {
        const Ease e = Ease(i);
        EXPECT_EQ(evaluate(e, 0), 0.0f) << EnumNames<Ease>::names[i];
        EXPECT_EQ(evaluate(e, 1), 1.0f) << EnumNames<Ease>::names[i];
        // Continuous at the ends: no jump onto the exact values.
        EXPECT_NEAR(evaluate(e, 1e-6f), 0.0f, 2e-3f) << EnumNames<Ease>::names[i];
        // The tolerance has to allow for curves that are very steep at an end. InCirc, 1 - sqrt(1
        // - t * t), is still about 0.0014 short of 1 at this point.
        EXPECT_NEAR(evaluate(e, 1 - 1e-6f), 1.0f, 2e-3f) << EnumNames<Ease>::names[i];
    }
}

TEST(EaseTest, KnownValues) {
    struct Case {
        Ease ease;
        float t, want;
    };
    // The overshoot the back curves use when no options are given. InBack at 0.5 is then 2.70158 *
    // 0.125 - 1.70158 * 0.25, about -0.088, so it dips below the start.
    const float s = 1.70158f;
    // An Out curve mirrors its In curve, as 1 - in(1 - t): OutBounce gives 0.765625 at 0.5 and
    // InBounce 0.234375. An InOut curve runs the In curve at double speed and half height first,
    // so InOutExpo at 0.25 is half of InExpo at 0.5, 0.015625.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InOutCirc, 0.5f, 0.5f},
        {Ease::InBack, 0.5f, (s + 1) * 0.125f - s * 0.25f},
        {Ease::OutBack, 0.5f, 1 - ((s + 1) * 0.125f - s * 0.25f)},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::Flash, 0.5f, 0.5f},
        {Ease::InFlash, 0.5f, 0.25f},
        {Ease::OutFlash, 0.5f, 0.75f},
        {Ease::InOutFlash, 0.5f, 0.5f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(evaluate(c.ease, c.t), c.want, 1e-5f)
            << EnumNames<Ease>::names[size_t(c.ease)] << " at " << c.t;
}

TEST(EaseTest, ShapeOptions) {
    // No overshoot: back is a plain cubic.
    EXPECT_NEAR(evaluate(Ease::InBack, 0.5f, {.overshoot = 0}), 0.125f, 1e-6f);
    // A bigger elastic amplitude swings further past the end.
    const auto peak = [](const EaseOptions& o) {
        // Samples the curve in steps of a thousandth and keeps the highest value, which exceeds 1
        // when the curve swings past its end.
        float top = 0;
        for (float t = 0; t < 1; t += 0.001f) top = std::max(top, evaluate(Ease::OutElastic, t, o));
        return top;
    };
    EXPECT_GT(peak({.amplitude = 2}), peak({}) + 0.2f);
    // Three flashes: the end at 1/5, 3/5 and 1, the start at 2/5 and 4/5.
    struct Case {
        float t, decay, want;
    };
    // Three flashes make five equal legs, up and down in turn, so 0.1 is halfway up the first and
    // gives 0.5. Decay 1 lifts the low points towards the end value: 1/3 after the first flash and
    // 2/3 after the second.
    const Case flashes[] = {{0.2f, 0, 1},    {0.4f, 0, 0},        {0.6f, 0, 1},       {0.8f, 0, 0},
                            {0.1f, 0, 0.5f}, {0.4f, 1, 1 / 3.0f}, {0.8f, 1, 2 / 3.0f}};
    for (const auto& c : flashes)
        EXPECT_NEAR(evaluate(Ease::Flash, c.t, {.flashes = 3, .flashDecay = c.decay}), c.want, 1e-4f)
            << c.t << " decay " << c.decay;
}

// Scene content names these settings; a bad name is a content error.
TEST(EaseTest, ContentNamesCurvesLoopTypesAndRotateModes) {
    // Enum fields need no objects or prefabs, so those lookups return null. The harness is there
    // because assets() must return a reference to a real object.
    struct Context : ReadContext {
        testing::Harness h;
        int errors = 0;
        SceneObject* resolveObject(const std::string&) override { return nullptr; }
        SceneObject* prefab(const std::string&) override { return nullptr; }
        Assets& assets() override { return h.world().assets(); }
        void error(const std::string&) override { ++errors; }
    } ctx;
    // Each starting value differs from the one read below, so a read that reported success without
    // storing anything would be noticed.
    Ease ease = Ease::Linear;
    LoopType loop = LoopType::Restart;
    RotateMode mode = RotateMode::Fast;
    EXPECT_TRUE(fieldOpsFor<Ease>().read(&ease, Json("InOutFlash"), ctx));
    EXPECT_TRUE(fieldOpsFor<LoopType>().read(&loop, Json("Yoyo"), ctx));
    EXPECT_TRUE(fieldOpsFor<RotateMode>().read(&mode, Json("FastBeyond360"), ctx));
    EXPECT_EQ(ease, Ease::InOutFlash);
    EXPECT_EQ(loop, LoopType::Yoyo);
    EXPECT_EQ(mode, RotateMode::FastBeyond360);
    EXPECT_FALSE(fieldOpsFor<Ease>().read(&ease, Json("OutWobble"), ctx));
    // The count covers all four reads: the unknown curve name is reported once and the three good
    // names add nothing.
    EXPECT_EQ(ctx.errors, 1);
}

}  // namespace toy

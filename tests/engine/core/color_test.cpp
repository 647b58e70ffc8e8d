/*
 * Checks hex color parsing and printing, and the angle helpers, against values worked out by hand.
 */
#include <gtest/gtest.h>

#include "toy/core/color.h"
#include "toy/core/math.h"

namespace toy {

TEST(ColorTest, ParsesHexFormsAndRejectsGarbage) {
    struct Case {
        const char* text;
        std::optional<Color> want;
    };
    // Without alpha digits a color is opaque, and a short form doubles each digit: #fff is
    // #FFFFFF.
    const Case cases[] = {
        {"#FF0000", Color(1, 0, 0, 1)}, {"00ff0080", Color(0, 1, 0, 128 / 255.0f)},
        {"#fff", Color(1, 1, 1, 1)},    {"#12345", std::nullopt},
        {"#GG0000", std::nullopt},      {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Color::fromHex(c.text), c.want) << c.text;
    // 0.5 * 255 = 127.5 rounds up to 128, which is 80 in hex.
    EXPECT_EQ(Color(1, 0.5f, 0, 1).toHex(), "#FF8000FF");
}

TEST(MathTest, EulerRoundTripsAndAngleHelpers) {
    for (Vec3 e : {Vec3(0, 0, 90), Vec3(0, 0, 270), Vec3(30, 0, 0), Vec3(10, 20, 30)}) {
        const Vec3 back = eulerFromQuat(quatFromEuler(e));
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], e[i], 1e-3f) << e.x << "," << e.y << "," << e.z;
    }
    EXPECT_FLOAT_EQ(wrapDegrees(-90), 270);
    // The signed shorter way round: through 0 it is 20, not -340.
    EXPECT_FLOAT_EQ(deltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(deltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(moveTowards(0, 10, 3), 3);
}

}  // namespace toy

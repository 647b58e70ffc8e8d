// Stepping helpers of the scene-flow tests: step until something holds, and note the
// texts a caption shows with the game time each one appeared.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "toy/scene/ref.h"
#include "toy/testing/harness.h"
#include "toy/ui/ui_text.h"

namespace scene_flow {

inline const std::filesystem::path kContent =
    std::filesystem::path(TOY_SOURCE_DIR) / "tests/game/shell/scene_flow_content";
constexpr float kFrame = 1.0f / 60.0f;

// Steps until `done` holds, at most `limit` seconds; the game time when it held.
inline float stepUntil(toy::testing::Harness& h, const std::function<bool()>& done, float limit = 10) {
    const float start = h.world().time();
    while (!done() && h.world().time() - start < limit) h.step();
    return h.world().time();
}

struct CaptionChange {
    float time;
    std::string text;
};

// Steps while `more` holds and notes each text the caption changes to.
inline std::vector<CaptionChange> recordCaption(toy::testing::Harness& h, toy::Ref<toy::UiText> caption,
                                                const std::function<bool()>& more, float limit = 10) {
    std::vector<CaptionChange> changes;
    std::string last = caption ? caption->text() : "";
    const float start = h.world().time();
    while (more() && h.world().time() - start < limit) {
        h.step();
        if (!caption) break;
        if (caption->text() != last) changes.push_back({h.world().time(), last = caption->text()});
    }
    return changes;
}

// Whether the changes cycle "Loading" .. "Loading..." from the first, 0.2 s apart.
inline ::testing::AssertionResult cyclesLoading(const std::vector<CaptionChange>& changes, size_t atLeast) {
    static const char* texts[] = {"Loading", "Loading.", "Loading..", "Loading..."};
    if (changes.size() < atLeast)
        return ::testing::AssertionFailure() << "only " << changes.size() << " texts";
    for (size_t i = 0; i < changes.size(); ++i) {
        if (changes[i].text != texts[i % 4])
            return ::testing::AssertionFailure() << "text " << i << " is '" << changes[i].text << "'";
        if (i > 0 && std::abs(changes[i].time - changes[i - 1].time - 0.2f) > 1.5f * kFrame)
            return ::testing::AssertionFailure()
                   << "text " << i << " came after " << changes[i].time - changes[i - 1].time;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace scene_flow

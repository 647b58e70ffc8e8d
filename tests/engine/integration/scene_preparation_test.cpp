#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "toy/audio/audio_clip.h"
#include "toy/audio/audio_source.h"
#include "toy/core/background_worker.h"
#include "toy/render/sprite.h"
#include "toy/render/sprite_renderer.h"
#include "toy/scene/scene_manager.h"
#include "toy/testing/harness.h"

namespace toy::test {
namespace {

const std::filesystem::path kContent =
    std::filesystem::path(TOY_SOURCE_DIR) / "tests/engine/integration/content";

testing::HarnessOptions options(BackgroundMode mode) {
    testing::HarnessOptions o;
    o.contentRoot = kContent;
    o.background = mode;
    return o;
}

// An asset's definition as the cache keeps it: a name, or the described JSON as text.
nlohmann::json definition(const std::string& key) {
    return key.starts_with("{") ? nlohmann::json::parse(key) : nlohmann::json(key);
}

// Every sprite and clip of the scene on screen holds what a load on the frame makes of its
// definition, to the last pixel and sample.
void expectSameAsMadeOnTheFrame(World& world) {
    int sprites = 0, clips = 0;
    for (SpriteRenderer* renderer : world.findAll<SpriteRenderer>()) {
        if (!renderer->sprite()) continue;
        const auto inline_ = Sprite::fromJson(definition(renderer->sprite()->assetName()), kContent);
        ASSERT_TRUE(inline_);
        EXPECT_EQ(renderer->sprite()->texture()->image().bytes(), inline_->texture()->image().bytes())
            << renderer->object().name();
        ++sprites;
    }
    for (AudioSource* source : world.findAll<AudioSource>()) {
        if (!source->clip()) continue;
        const auto inline_ = AudioClip::fromJson(definition(source->clip()->assetName()), kContent);
        ASSERT_TRUE(inline_);
        EXPECT_EQ(source->clip()->samples(), inline_->samples()) << source->object().name();
        ++clips;
    }
    EXPECT_EQ(sprites, 3);
    EXPECT_EQ(clips, 2);
}

// A frame of a window's run: the worker's thread has real time to work in.
void frame(testing::Harness& h) {
    h.step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::vector<std::string> lines(const LogCapture& log) {
    std::vector<std::string> out;
    for (const LogLine& line : log.lines())
        if (line.level >= LogLevel::Warning) out.push_back(line.text);
    return out;
}

// The same scene loaded on the frame, for its log.
std::vector<std::string> inlineLoadLog() {
    testing::Harness h(options(BackgroundMode::Slices));
    EXPECT_TRUE(h.loadScene("Prepared"));
    return lines(h.log());
}

// A window's run: the scene comes once its assets are ready, made on the worker's thread or
// in slices of the frames before; their share is the load's progress.
TEST(ScenePreparationTest, PreparedAssetsEqualThoseMadeOnTheFrame) {
    const std::vector<std::string> expectedLog = inlineLoadLog();
    for (BackgroundMode mode : {BackgroundMode::Thread, BackgroundMode::Slices}) {
        SCOPED_TRACE(mode == BackgroundMode::Thread ? "thread" : "slices");
        testing::Harness h(options(mode));
        ASSERT_TRUE(h.loadScene("Start"));
        h.world().scenes().setPrepareScenes(true);
        AsyncLoad load = h.world().scenes().loadAsync("Prepared");
        EXPECT_GT(h.world().assets().preparing(), 0u) << "the sprites and clips not cached are being made";
        if (mode == BackgroundMode::Slices) {
            h.world().background().runSlice(std::chrono::milliseconds(0));
            EXPECT_EQ(h.world().background().queued() + 1, h.world().assets().preparing())
                << "one job a slice at least, on the frame";
        }
        float lastProgress = 0;
        int frames = 0;
        while (!load.isDone() && frames < 5000) {
            frame(h);
            ++frames;
            EXPECT_GE(load.progress(), lastProgress);
            lastProgress = load.progress();
            if (!load.isDone()) {
                EXPECT_EQ(h.world().scenes().activeSceneName(), "Start");
                EXPECT_LE(load.progress(), 0.9f);
            }
        }
        ASSERT_TRUE(load.isDone());
        EXPECT_EQ(h.world().scenes().activeSceneName(), "Prepared");
        EXPECT_EQ(h.world().assets().preparing(), 0u);
        expectSameAsMadeOnTheFrame(h.world());
        EXPECT_EQ(lines(h.log()), expectedLog) << "a broken sprite or clip is one line, as on the frame";
    }
}

// Fixed-step runs load on the frame, as they always did: nothing is prepared, and the
// scene comes at its frame with the same assets.
TEST(ScenePreparationTest, AFixedStepRunLoadsOnTheFrameAtItsFrame) {
    const std::vector<std::string> expectedLog = inlineLoadLog();
    testing::Harness h(options(BackgroundMode::Thread));
    ASSERT_TRUE(h.loadScene("Start"));
    AsyncLoad load = h.world().scenes().loadAsync("Prepared");
    EXPECT_EQ(h.world().scenes().preparing(), "");
    EXPECT_EQ(h.world().assets().preparing(), 0u);
    h.step();
    EXPECT_FALSE(load.isDone());
    h.step();
    EXPECT_TRUE(load.isDone());
    EXPECT_EQ(h.world().scenes().activeSceneName(), "Prepared");
    expectSameAsMadeOnTheFrame(h.world());
    EXPECT_EQ(lines(h.log()), expectedLog);
}

// A second load asked for while the first is being prepared wins; the first's work not yet
// started is dropped, and a run that ends mid-way ends cleanly.
TEST(ScenePreparationTest, ALoadReplacedMidwayAndAQuitMidLoad) {
    {
        testing::Harness h(options(BackgroundMode::Thread));
        ASSERT_TRUE(h.loadScene("Start"));
        h.world().scenes().setPrepareScenes(true);
        AsyncLoad first = h.world().scenes().loadAsync("Prepared");
        AsyncLoad second = h.world().scenes().loadAsync("Other");
        EXPECT_TRUE(first.isDone()) << "superseded";
        EXPECT_EQ(h.world().scenes().preparing(), "Other");
        for (int i = 0; i < 5000 && !second.isDone(); ++i) frame(h);
        EXPECT_EQ(h.world().scenes().activeSceneName(), "Other");
        EXPECT_EQ(h.world().assets().preparing(), 0u);
        EXPECT_EQ(h.log().countAtLeast(LogLevel::Warning), 0) << "nothing of the dropped scene is reported";
    }
    {
        testing::Harness h(options(BackgroundMode::Thread));
        ASSERT_TRUE(h.loadScene("Start"));
        h.world().scenes().setPrepareScenes(true);
        h.world().scenes().prepare("Prepared");
        h.world().scenes().loadAsync("Other");
        h.world().scenes().loadAsync("Prepared");
    }  // the World goes with its worker in the middle of the jobs
    SUCCEED();
}

}  // namespace
}  // namespace toy::test

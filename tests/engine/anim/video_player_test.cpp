/*
 * Checks the VideoPlayer from its events and timing down to the pixels and the textures it asks
 * the backend to prepare. The player tests make a player, start it and step the harness, and the
 * expected pictures follow from the frames stepped, at 0.05 s each. Pixel tests put a software
 * surface behind the renderer and capture it; the prepare tests use a backend that records calls
 * instead. Pictures are compared as pointers, so equal means the very same sprite. The clip tests
 * use a harness of their own, with its default content.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "anim_fixture.h"
#include "toy/anim/video_player.h"
#include "toy/render/camera.h"
#include "toy/render/null_backend.h"
#include "toy/render/renderer.h"
#include "toy/render/sdl_backend.h"
#include "toy/render/sprite_renderer.h"
#include "toy/scene/world.h"

namespace toy::test {
namespace {

class VideoPlayerTest : public AnimFixture {
protected:
    // Passing null makes a player without a clip. The listeners add to the fixture's counters, so
    // two players in one test would count together.
    VideoPlayer* player(const char* clip = "flash") {
        auto* video = h.world().createObject("Video")->addComponent<VideoPlayer>();
        if (clip) video->setClip(h.world().assets().load<VideoClip>(clip));
        video->prepareCompleted.add([this] { ++prepared; });
        video->loopPointReached.add([this] { ++ends; });
        return video;
    }
    // player() adds only the VideoPlayer, so the renderer read here is the one that came with it.
    const std::shared_ptr<Sprite>& shown(VideoPlayer* video) {
        return video->getComponent<SpriteRenderer>()->sprite();
    }
    int prepared = 0, ends = 0;
};

TEST_F(VideoPlayerTest, ReportsPreparedThenEndReachedAfterItsDuration) {
    VideoPlayer* video = player();
    video->prepare();
    // Preparing is not finished inside the call; the next frame completes it and sends the event.
    EXPECT_FALSE(video->isPrepared());
    h.step();
    EXPECT_TRUE(video->isPrepared());
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(shown(video), nullptr) << "nothing shows before play";

    video->play();
    EXPECT_TRUE(video->isPlaying());
    struct Check {
        int frames;  // 0.05 s each
        int frame, ends;
        bool playing;
    };
    // The rows add up to 1, 10, 19, 20 and 25 frames, that is 0.05, 0.5, 0.95, 1 and 1.25 s. The
    // end is therefore reported at 1 s exactly, and the five frames after it must not report it
    // again.
    const Check checks[] = {
        {1, 0, 0, true}, {9, 1, 0, true}, {9, 1, 0, true}, {1, 1, 1, false}, {5, 1, 1, false}};
    for (const Check& c : checks) {
        h.step(c.frames);
        EXPECT_EQ(video->frame(), c.frame) << video->time();
        EXPECT_EQ(ends, c.ends) << video->time();
        EXPECT_EQ(video->isPlaying(), c.playing) << video->time();
    }
    // The time stays at the clip's length although five more frames have run.
    EXPECT_FLOAT_EQ(video->time(), 1);
    EXPECT_EQ(shown(video), video->clip()->picture(1)) << "the last picture stays";
    // Playing a player that is already prepared does not prepare it a second time.
    EXPECT_EQ(prepared, 1);

    // Played to its end, it starts over; stop() takes the picture away.
    video->play();
    h.step();
    EXPECT_EQ(video->frame(), 0);
    video->stop();
    EXPECT_EQ(shown(video), nullptr);
    EXPECT_FALSE(video->isPlaying());
}

TEST_F(VideoPlayerTest, PlayPreparesFirstAndALoopingVideoGoesOn) {
    VideoPlayer* video = player();
    video->setLooping(true);
    video->play();
    // The request is remembered while the clip is being prepared, and playback begins in the next
    // frame.
    EXPECT_FALSE(video->isPlaying());
    h.step();
    EXPECT_TRUE(video->isPrepared());
    EXPECT_TRUE(video->isPlaying());
    // The clip lasts 1 s, so 2.5 s pass its end twice and stop 0.5 s into the third round, where
    // the second picture shows.
    h.stepFor(2.5f);
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(video->isPlaying());
    EXPECT_NEAR(video->time(), 0.5f, 1e-3f);
    EXPECT_EQ(shown(video), video->clip()->picture(1));
}

TEST_F(VideoPlayerTest, WithoutAClipItWarnsOnceAndNeverGetsPrepared) {
    VideoPlayer* video = player(nullptr);
    video->prepare();
    // Both calls find no clip, yet together they may give only one warning.
    video->play();
    h.stepFor(0.5f);
    EXPECT_FALSE(video->isPrepared());
    EXPECT_FALSE(video->isPlaying());
    EXPECT_EQ(h.log().count("has no clip", LogLevel::Warning), 1);
    EXPECT_EQ(prepared + ends, 0);
    EXPECT_FALSE(VideoClip::fromJson(nlohmann::json("nothing"), kAnimContent));
    // The only entry is a text instead of a frame object; with it dropped the clip would be empty,
    // so loading gives null.
    EXPECT_FALSE(VideoClip::fromJson(nlohmann::json{{"frames", {"x"}}}, kAnimContent)) << "no frame left";
}

TEST_F(VideoPlayerTest, OverTheWholeScreenItShowsTheFrameLetterboxed) {
    Renderer& renderer = h.world().system<Renderer>();
    h.world().screen() = {64, 32};
    renderer.setBackend(SdlBackend::openSurface(64, 32));
    SceneObject* camera = h.world().createObject("Main Camera");
    camera->addComponent<Camera>()->setBackgroundColor(Color::black());
    VideoPlayer* video = player();
    video->setRenderMode(VideoRenderMode::ScreenOverlay);
    video->play();
    // The first of these twelve frames prepares the clip, which leaves the time at 0.55 s, in the
    // second picture.
    h.stepFor(0.6f);
    auto image = renderer.capture(h.world());
    ASSERT_TRUE(image);
    // Leaves alpha out, so the checks compare colour alone. The camera clears to black, so a spot
    // the video failed to cover would not read as green.
    auto rgb = [&](int x, int y) {
        const uint8_t* p = image->pixel(x, y);
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // A square clip on a 2:1 screen: 32 pixels wide in the middle, bars in its background.
    EXPECT_EQ(rgb(32, 16), (std::array<int, 3>{255, 255, 255})) << "the white square";
    EXPECT_EQ(rgb(20, 4), (std::array<int, 3>{0, 255, 0})) << "the frame's background";
    EXPECT_EQ(rgb(3, 16), (std::array<int, 3>{0, 255, 0})) << "the bar";
}

TEST(VideoClipTest, KeyedLabelsTakeTheirWordsAndKeepTheirOwnWithoutOne) {
    testing::Harness h;
    LogCapture log;
    const nlohmann::json card = {{"shape", "rectangle"}, {"size", {4, 1}}};
    // A null key leaves "labelKey" out altogether, which is a different case from a key that has
    // no translation.
    auto layer = [&](const char* label, const nlohmann::json& key) {
        nlohmann::json l = card;
        l["label"] = label;
        if (!key.is_null()) l["labelKey"] = key;
        return l;
    };
    // Covers each kind of label: "hello" has a word, "gone" has none, null means no key, and 7 is
    // not text and gives the one warning.
    const auto clip = VideoClip::fromJson(
        {{"size", {8, 4}},
         {"frames",
          {{{"time", 0}, {"layers", {layer("Hi", "hello"), layer("Bye", "gone"), layer("Toy", nullptr)}}},
           {{"time", 1}, {"layers", {layer("Zoo", nullptr), layer("Odd", 7)}}}}}},
        h.world().contentRoot());
    ASSERT_TRUE(clip);
    EXPECT_EQ(log.count("labelKey", LogLevel::Warning), 1) << "a key that is not text";
    // Draws the original pictures before the words are exchanged, so the checks at the end can
    // tell a shared picture from a newly drawn one.
    clip->compose();
    // Only "hello" is known here. For other keys the empty result means that the label keeps the
    // text it was loaded with.
    const auto spanish = clip->withWords([](const std::string& key) -> std::optional<std::string> {
        if (key == "hello") return "Hola";
        return std::nullopt;
    });
    const auto labels = [](const VideoClip& c, int frame) {
        std::vector<std::string> out;
        for (const VideoClip::Layer& l : c.frames()[size_t(frame)].layers) out.push_back(l.shape->label);
        return out;
    };
    EXPECT_EQ(labels(*spanish, 0), (std::vector<std::string>{"Hola", "Bye", "Toy"}));
    EXPECT_EQ(labels(*spanish, 1), (std::vector<std::string>{"Zoo", "Odd"}));
    EXPECT_EQ(labels(*clip, 0), (std::vector<std::string>{"Hi", "Bye", "Toy"})) << "the loaded clip stays";
    EXPECT_NE(spanish->picture(0), clip->picture(0)) << "drawn again with the new word";
    EXPECT_EQ(spanish->picture(1), clip->picture(1)) << "a picture whose words stay is shared";
}

// Around an opaque picture only the bars are cleared: at every screen shape, whole or
// cut between pixels, the camera's black must show nowhere. Under a see-through picture
// the whole screen is still cleared first, so the picture lies over the background.
TEST_F(VideoPlayerTest, OverTheWholeScreenNothingUnderThePictureShowsAtAnyShape) {
    Renderer& renderer = h.world().system<Renderer>();
    h.world().createObject("Main Camera")->addComponent<Camera>()->setBackgroundColor(Color::black());
    VideoPlayer* video = player();
    video->setRenderMode(VideoRenderMode::ScreenOverlay);
    video->play();
    // The clip is square, so its side is the shorter screen side. On 50x29 that leaves 21 columns,
    // or 10.5 for each bar, and the picture's edge cuts through a pixel; 45x31 leaves 7 whole
    // columns on each side, and 40x40 has no bars.
    for (const glm::ivec2 screen :
         {glm::ivec2{64, 32}, {32, 64}, {64, 33}, {33, 64}, {50, 29}, {40, 40}, {45, 31}}) {
        h.world().screen() = {screen.x, screen.y};
        // A surface has a fixed size, so each screen shape needs a new one to match.
        renderer.setBackend(SdlBackend::openSurface(screen.x, screen.y));
        h.stepFor(0.6f);
        video->play();  // from the start again once it has ended
        auto image = renderer.capture(h.world());
        ASSERT_TRUE(image);
        int black = 0;
        for (int y = 0; y < screen.y; ++y)
            for (int x = 0; x < screen.x; ++x) {
                const uint8_t* p = image->pixel(x, y);
                // The sum is compared with 0 first and the result, 0 or 1, is then added, so this
                // counts the pixels whose three channels are all 0.
                black += p[0] + p[1] + p[2] == 0;
            }
        EXPECT_EQ(black, 0) << screen.x << "x" << screen.y;
    }

    // The background's alpha of 0x80 is about one half, which makes the picture see-through and
    // leads to the full clear.
    const auto clip = VideoClip::fromJson(
        nlohmann::json::parse(
            R"({"duration": 1, "size": [2, 2], "background": "#00FF0080", "frames": [{"time": 0}]})"),
        kAnimContent);
    ASSERT_TRUE(clip);
    video->setClip(clip);
    video->play();
    h.world().screen() = {64, 32};
    renderer.setBackend(SdlBackend::openSurface(64, 32));
    h.stepFor(0.2f);
    auto image = renderer.capture(h.world());
    ASSERT_TRUE(image);
    EXPECT_FALSE(clip->opaque(0));
    // Column 32 lies in the picture, which spans 16 to 48, and column 3 in the bar. Green laid
    // over the cleared screen must come out more than 30 levels stronger than the clear alone.
    EXPECT_GT(int(image->pixel(32, 16)[1]), int(image->pixel(3, 16)[1]) + 30)
        << "the see-through picture over the cleared screen, not over the camera's black";
}

// A backend that only notes which textures it is asked to prepare, and where.
class PreparesBackend : public NullBackend {
public:
    using NullBackend::NullBackend;
    // Keeps only the texture's address. That is enough, because play() looks it up among the
    // clip's textures right after the step.
    void prepareCopy(const Texture& texture, Vec2 low, Vec2 high) override {
        prepares.push_back({&texture, low, high});
    }
    struct Prepare {
        const Texture* texture;
        Vec2 low, high;
    };
    std::vector<Prepare> prepares;
};

class VideoPreparesTest : public VideoPlayerTest {
protected:
    struct Moment {
        int frame;
        int prepared;  // the picture asked for, -1 for none
    };

    // The renderer takes ownership of the backend and `backend` only points at it, so a test that
    // sets another backend must not use this pointer afterwards. The player starts without a clip;
    // each test sets one before it calls play().
    VideoPreparesTest() {
        h.world().screen() = {64, 32};
        auto owned = std::make_unique<PreparesBackend>(glm::ivec2{64, 32});
        backend = owned.get();
        h.world().system<Renderer>().setBackend(std::move(owned));
        video = player(nullptr);
        video->setRenderMode(VideoRenderMode::ScreenOverlay);
    }
    // `frames` is pasted in as JSON text and has to be a complete array. The duration is written
    // out in decimals, so 3 becomes 3.000000, which is still a valid JSON number.
    static std::shared_ptr<VideoClip> clip(const char* frames, float duration) {
        return VideoClip::fromJson(
            nlohmann::json::parse(std::string(R"({"size": [2, 2], "duration": )") + std::to_string(duration) +
                                  R"(, "frames": )" + frames + "}"),
            kAnimContent);
    }
    // The picture showing and the one asked for, frame by frame.
    std::vector<Moment> play(int frames) {
        // Needs a clip on the player, since it is dereferenced here. It only steps and records;
        // starting the video is left to the test.
        std::vector<Moment> moments;
        const auto& c = *video->clip();
        for (int i = 0; i < frames; ++i) {
            // Emptied before each step, so what is in the list afterwards was asked for in this
            // frame.
            backend->prepares.clear();
            h.step();
            EXPECT_LE(backend->prepares.size(), 1u);
            int prepared = -1;
            for (const auto& p : backend->prepares) {
                // Turns the texture back into a picture index; -1 remains when none matches, and
                // the check below then fails.
                for (int k = 0; k < int(c.frames().size()); ++k)
                    if (p.texture == c.picture(k)->texture().get()) prepared = k;
                EXPECT_NE(prepared, -1) << "a texture not of the clip";
                // A square picture on the 64x32 screen is 32 wide and starts at (64 - 32) / 2 =
                // 16.
                EXPECT_EQ(p.low, Vec2(16, 0)) << "where the picture shows";
                EXPECT_EQ(p.high, Vec2(48, 32));
            }
            moments.push_back({video->frame(), prepared});
        }
        return moments;
    }
    // Each ask is for the picture that shows next, opaque, ten frames ahead at most and
    // never in a frame whose picture changed; the eight frames before an opaque picture
    // shows all ask for it.
    void expectPreparedAhead(const std::vector<Moment>& m) {
        const VideoClip& c = *video->clip();
        const int count = int(c.frames().size());
        for (size_t i = 0; i < m.size(); ++i) {
            // The first moment counts as a change, because there is no earlier one to compare it
            // with.
            const bool changed = i == 0 || m[i].frame != m[i - 1].frame;
            if (m[i].prepared >= 0) {
                // After the last picture comes the first one when looping and nothing otherwise.
                // In that second case `next` is -1, so any ask at all fails the comparison.
                const int next = m[i].frame + 1 < count ? m[i].frame + 1 : video->isLooping() ? 0 : -1;
                EXPECT_EQ(m[i].prepared, next) << "at " << i;
                EXPECT_FALSE(changed) << "at " << i;
                EXPECT_TRUE(c.opaque(m[i].prepared)) << "at " << i;
                // Walks on to the first moment that shows another picture; the distance is how
                // many frames ahead the ask came. When the recording stops before that, the
                // distance is unknown and is not checked.
                size_t shows = i;
                while (shows < m.size() && m[shows].frame == m[i].frame) ++shows;
                if (shows < m.size()) EXPECT_LE(shows - i, 10u) << "at " << i;
            }
            // For a change at moment 20, moments 12 to 19 must all ask for the new picture. As a
            // picture's own first frame may not ask, each picture has to show for at least nine
            // frames; the clips used here give theirs ten or more. Changes before moment 8 have no
            // full window and are passed over.
            if (changed && i >= 8 && c.opaque(m[i].frame))
                for (size_t k = i - 8; k < i; ++k) EXPECT_EQ(m[k].prepared, m[i].frame) << "at " << k;
        }
    }

    PreparesBackend* backend = nullptr;
    VideoPlayer* video = nullptr;
};

TEST_F(VideoPreparesTest, ItAsksForThePictureThatShowsNextJustBeforeItShows) {
    // 0.05 s a frame; the last picture is see-through.
    video->setClip(clip(R"([{"time": 0, "background": "#FF0000"}, {"time": 1, "background": "#00FF00"},
        {"time": 1.5, "background": "#0000FF"}, {"time": 2, "background": "#FFFFFF80"}])",
                        3));
    video->play();
    // 70 frames are 3.5 s, enough to run past the end of the 3 s clip and record the quiet after
    // it.
    const std::vector<Moment> played = play(70);
    expectPreparedAhead(played);
    int asked = 0;
    for (const Moment& m : played) asked += m.prepared >= 0;
    // Two opaque pictures with at least eight asks each make 16. The see-through last picture must
    // not be asked for at all.
    EXPECT_GE(asked, 16) << "pictures 1 and 2";
    EXPECT_EQ(played.back().frame, 3);
    EXPECT_EQ(played.back().prepared, -1) << "nothing after the last picture";

    // Started again mid-way: from the first picture again.
    video->play();
    // 25 frames are 1.25 s, which takes in the change at 1 s and the eight frames before it.
    expectPreparedAhead(play(25));
    video->stop();
    video->play();
    expectPreparedAhead(play(30));

    // A looping clip asks for its first picture before it starts over; a clip of one
    // picture never asks.
    video->setLooping(true);
    video->setClip(
        clip(R"([{"time": 0, "background": "#FF0000"}, {"time": 0.5, "background": "#00FF00"}])", 1));
    video->play();
    // 45 frames are 2.25 s of a 1 s clip, so the recording holds two restarts, each with asks for
    // picture 0 before it.
    const std::vector<Moment> looped = play(45);
    expectPreparedAhead(looped);
    EXPECT_EQ(looped.back().frame, 0) << "after two loops";
    video->setClip(clip(R"([{"time": 0, "background": "#FF0000"}])", 1));
    video->play();
    // 30 frames are 1.5 s, so this also crosses a restart, where the next picture is the one
    // already showing.
    for (const Moment& m : play(30)) EXPECT_EQ(m.prepared, -1);
}

TEST(IntroVideoTest, TheIntroVideoLoadsAndComposes) {
    testing::Harness h;
    auto clip = h.world().assets().load<VideoClip>("intro");
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->duration(), 6);
    EXPECT_GT(clip->frames().size(), 5u);
    clip->compose();
    EXPECT_EQ(clip->picture(0)->size(), Vec2(16, 9));
    // Checked last, so that a warning from loading or from composing would fail the test.
    EXPECT_EQ(h.log().countAtLeast(LogLevel::Warning), 0);
}

}  // namespace
}  // namespace toy::test

// The grown-ups' corner of the real menu, reached as a parent reaches it: the quiet button,
// the parental gate's question answered, then the switches, the language and the pages.
// Each setting must be heard or seen at once, stored, and still hold after a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ads/banner_strip.h"
#include "ads/parental_control.h"
#include "audio/music_manager.h"
#include "localization/multilanguage_manager.h"
#include "photos/photo_gallery.h"
#include "shell/grown_ups_corner.h"
#include "toy/audio/audio_source.h"
#include "toy/audio/audio_system.h"
#include "toy/input/object_locator.h"
#include "toy/scene/scene_manager.h"
#include "toy/scene/scene_object.h"
#include "toy/storage/preferences.h"
#include "toy/testing/harness.h"
#include "toy/ui/button.h"
#include "toy/ui/canvas.h"
#include "toy/ui/ui_text.h"

namespace {

using Model::ParentalControl;

// Every test begins in the open menu. Since restart replaces the whole harness, references taken
// from h() before it are dead afterwards and must be fetched again.
class GrownUpsCornerTest : public ::testing::Test {
protected:
    // Held by pointer so that restart can end one run completely before it builds the next.
    std::unique_ptr<toy::testing::Harness> run = std::make_unique<toy::testing::Harness>();
    toy::testing::Harness& h() { return *run; }

    void SetUp() override { openMenu(); }

    void openMenu() {
        ASSERT_TRUE(h().loadScene("MainMenu"));
        h().stepFor(1);
    }
    // The game ends and starts again on the same preference file.
    void restart() {
        // Saving first puts the current values on disk. Their text is then held in memory while
        // the harnesses change over, because the new run is given its own copy.
        ASSERT_TRUE(h().world().prefs().save());
        std::ostringstream kept;
        kept << std::ifstream(h().prefsFile()).rdbuf();
        run.reset();  // one run at a time
        run = std::make_unique<toy::testing::Harness>();
        // The temporary stream closes at the end of this statement, so the text is fully written
        // before load reads it. The menu opens only after that, and its objects start from the
        // stored values.
        std::ofstream(h().prefsFile()) << kept.str();
        h().world().prefs().load();
        openMenu();
    }

    ParentalControl& gate() { return h().get<ParentalControl>("ParentalGate"); }
    GrownUpsCorner& corner() { return h().get<GrownUpsCorner>("GrownUpsCorner"); }
    bool shown(const std::string& path) { return h().object(path).activeInHierarchy(); }
    std::string text(const std::string& path) { return h().get<toy::UiText>(path).text(); }
    // A key that was never stored gives -1, which keeps it apart from a stored 0, meaning off.
    int pref(const char* key) { return h().world().prefs().getInt(key, -1); }

    void tap(const std::string& path) {
        h().tap(h().screenOf(path));
        h().step();
    }
    // The answer is read from the gate's own question, since its digits are not known beforehand:
    // a first digit of 4 taps "Key4", and so on for QUESTION_LENGTH digits.
    void answerGate() {
        for (int i = 0; i < ParentalControl::QUESTION_LENGTH; ++i)
            tap("Key" + std::to_string(gate().passBlockPanel[size_t(i)]));
    }
    // Needs the menu with both gate and corner closed. The waits let each panel arrive before its
    // buttons are tapped. A failed ASSERT leaves only this helper, and the calling test carries
    // on.
    void openCorner() {
        tap("GrownUpsButton");
        h().stepFor(0.5f);
        answerGate();
        h().stepFor(0.6f);  // the card slides in
        ASSERT_TRUE(corner().isOpen());
    }
    // Looked up through the manager on each call, so it still finds the right source after a
    // restart.
    toy::AudioSource& music() { return *Model::MusicManager::instance->get()->sound.get(); }
    toy::AudioSystem& audio() { return h().world().system<toy::AudioSystem>(); }
    float effectsVolume() { return audio().channelVolume(toy::AudioChannel::Effects); }
};

TEST_F(GrownUpsCornerTest, TheButtonAsksTheGateAndOnlyAPassedGateOpensTheCorner) {
    tap("GrownUpsButton");
    EXPECT_TRUE(gate().isOpen());
    EXPECT_FALSE(corner().isOpen());
    h().stepFor(0.5f);
    // A child presses the close button, or three keys that are not the question.
    tap("ParentalGate/Window/CloseButton");
    EXPECT_FALSE(gate().isOpen());
    EXPECT_FALSE(corner().isOpen());
    tap("GrownUpsButton");
    h().stepFor(0.5f);
    for (int i = 0; i < ParentalControl::ATTEMPTS; ++i) tap("Key9");
    // A closed gate looks the same whether it was passed or failed, so the corner is checked as
    // well.
    EXPECT_FALSE(gate().isOpen());
    EXPECT_FALSE(corner().isOpen());

    openCorner();
    EXPECT_TRUE(shown("Card/Settings"));
    EXPECT_FALSE(shown("Card/Privacy"));
    tap("PrivacyButton");
    EXPECT_TRUE(shown("Card/Privacy"));
    EXPECT_FALSE(shown("Card/Settings"));
    // The gallery has a BackButton too, so the path has to say which page is meant.
    tap("GrownUpsCorner/Panel/Card/Privacy/BackButton");
    tap("PhotosButton");
    EXPECT_TRUE(shown("GrownUpsCorner/Gallery"));
    std::string unfound;
    EXPECT_TRUE(toy::ObjectLocator::screenPoint(h().world(), "Gallery/BackButton", unfound))
        << "a script names the gallery's parts from the gallery: " << unfound;
    // The corner and its gallery cover the menu: a tap where an icon lies behind launches nothing.
    tap("icon-Mg-PetBathroom");
    // Two seconds give a launch, had the tap started one, time to show in the active scene.
    h().stepFor(2);
    EXPECT_EQ(h().world().scenes().activeSceneName(), "MainMenu");
    tap("GrownUpsCorner/Gallery/BackButton");
    EXPECT_FALSE(shown("GrownUpsCorner/Gallery"));
    EXPECT_TRUE(shown("Card/Settings"));
    tap("GrownUpsCorner/Panel/Card/CloseButton");
    EXPECT_FALSE(corner().isOpen());
    // The next visit opens on the settings again.
    openCorner();
    EXPECT_TRUE(shown("Card/Settings"));
    EXPECT_EQ(h().log().countAtLeast(toy::LogLevel::Warning), 0);
}

// The sound the mixer makes over the next `frames` samples: 0 is silence.
float loudest(toy::AudioSystem& audio, int frames = 512) {
    // Two floats per frame, one for each stereo channel: 512 frames need 1024. The result is the
    // greatest distance from zero on either side, so a purely negative wave counts as sound too.
    std::vector<float> out(size_t(frames) * 2);
    audio.mixer().mix(out.data(), frames);
    float most = 0;
    for (float v : out) most = std::max(most, std::abs(v));
    return most;
}

// The order matters: music goes off first so that the effects can be judged alone, and the restart
// comes once all three settings differ from where they began.
TEST_F(GrownUpsCornerTest, EachSettingActsAtOnceIsStoredAndHoldsAfterARestart) {
    openCorner();
    ASSERT_TRUE(music().isPlaying());
    EXPECT_TRUE(h().get<SwitchView>("MusicSwitch").isShownOn());

    tap("MusicSwitch");
    EXPECT_FALSE(music().isPlaying());
    EXPECT_EQ(pref(Model::MusicManager::MUSIC_CONFIG_KEY), 0);
    EXPECT_FALSE(h().get<SwitchView>("MusicSwitch").isShownOn());
    EXPECT_TRUE(shown("MusicSwitch/Off"));
    EXPECT_FALSE(shown("MusicSwitch/On"));

    // With the music off the corner's own click is the only sound; the sounds switch
    // silences it, and every effect after it.
    tap("SoundsSwitch");
    EXPECT_EQ(pref("sound_model_config"), 0);
    EXPECT_FALSE(h().get<SwitchView>("SoundsSwitch").isShownOn());
    toy::AudioSource& click = h().get<toy::AudioSource>("GrownUpsCorner");
    click.playOneShot(click.clip());
    h().step();
    // A living voice shows that the click really is playing, so the silence below comes from the
    // switch and not from a sound that never started.
    EXPECT_GT(audio().mixer().aliveVoices(), 0);
    EXPECT_EQ(loudest(audio()), 0.0f);

    tap("Spanish");
    EXPECT_EQ(pref("LENGUAGE"), Model::MultilanguageManager::SPA);
    EXPECT_EQ(text("Card/Title"), "Rincón de los adultos");
    // The menu's icon lies outside the corner, so the language must reach the texts behind it
    // without a reload.
    EXPECT_EQ(text("icon-Mg-Salon/Label"), "Peluquería");
    EXPECT_EQ(text("MusicSwitch/Off/Word"), "No");
    EXPECT_TRUE(shown("Spanish/Mark"));
    EXPECT_FALSE(shown("English/Mark"));

    // The click reference above belongs to the run that ends here and must not be used after this
    // line.
    restart();
    // Checked before the corner is opened: the stored settings must apply from the start of the
    // game, not only once their switches are shown.
    EXPECT_FALSE(music().isPlaying());
    EXPECT_EQ(effectsVolume(), 0.0f);
    EXPECT_EQ(text("icon-Mg-Salon/Label"), "Peluquería");
    openCorner();
    EXPECT_FALSE(h().get<SwitchView>("MusicSwitch").isShownOn());
    EXPECT_FALSE(h().get<SwitchView>("SoundsSwitch").isShownOn());
    EXPECT_TRUE(shown("Spanish/Mark"));

    // Switched on again, the menu's track and the effects are heard at once.
    tap("MusicSwitch");
    EXPECT_TRUE(music().isPlaying());
    tap("SoundsSwitch");
    EXPECT_EQ(effectsVolume(), 1.0f);
    tap("Portuguese");
    EXPECT_EQ(text("Card/Title"), "Cantinho dos adultos");
    h().stepFor(0.2f);
    // Any level above 0 will do, as the track plays without another tap.
    EXPECT_GT(loudest(audio()), 0.0f);
    EXPECT_EQ(h().log().countAtLeast(toy::LogLevel::Warning), 0);
}

// Every caption and button of the gate and of each page of the corner, as drawn.
std::vector<std::pair<std::string, toy::Rect>> drawnParts(toy::World& world, const std::string& root) {
    std::vector<std::pair<std::string, toy::Rect>> parts;
    world.forEachObject(false, [&](toy::SceneObject& o) {
        // The root is matched as the beginning of the path, so "GrownUpsCorner" also takes in its
        // gallery when that is open. Returning true goes on to the next object.
        if (!o.activeInHierarchy() || !o.path().starts_with(root)) return true;
        const auto* text = o.getComponent<toy::UiText>();
        // An empty text draws nothing and is left out; a button counts even without a caption.
        if ((text && !text->text().empty()) || o.getComponent<toy::Button>()) {
            toy::Canvas* canvas = toy::Canvas::of(o.transform());
            // The canvas is brought up to date first, so that the rectangle belongs to the present
            // screen and layout.
            canvas->refresh();
            parts.emplace_back(o.path(), canvas->screenRect(o.transform()));
        }
        return true;
    });
    return parts;
}

TEST(GrownUpsCornerLayoutTest, TheGateAndEveryPageFitTheScreenBelowTheBannerAtEveryShape) {
    struct Shape {
        int width, height;
    };
    // Three landscape shapes from 4:3 to very wide, and one portrait, each in a harness of its
    // own.
    for (const Shape shape : {Shape{1280, 720}, Shape{1024, 768}, Shape{2340, 1080}, Shape{800, 1280}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        toy::testing::Harness h({.screenWidth = shape.width, .screenHeight = shape.height});
        // Starting from the intro lets the game reach the menu by itself, with the banner in
        // place.
        ASSERT_TRUE(h.loadScene("Intro"));
        h.stepFor(9);
        ASSERT_EQ(h.world().scenes().activeSceneName(), "MainMenu");
        const std::optional<toy::Rect> banner = BannerStrip::topBannerRect(h.world());
        // The check below dereferences the banner, so without one the test has to stop here.
        ASSERT_TRUE(banner);
        const toy::Rect screen{0, 0, float(shape.width), float(shape.height)};
        const auto check = [&](const std::string& root, const std::string& what) {
            const auto parts = drawnParts(h.world(), root);
            // An empty list would pass the loop without checking anything; a misspelt root fails
            // here instead.
            EXPECT_GT(parts.size(), 3u) << what;
            for (const auto& [path, rect] : parts) {
                EXPECT_TRUE(rect.x >= 0 && rect.y >= 0 && rect.max().x <= screen.width &&
                            rect.max().y <= screen.height)
                    << what << ": " << path << " across the screen's edge";
                // Two rectangles overlap when each begins before the other ends on both axes.
                // Merely touching is allowed: a part that starts at x 980 beside a banner that
                // ends at 980 is not under it.
                const bool underBanner = rect.max().x > banner->x && rect.x < banner->max().x &&
                                         rect.max().y > banner->y && rect.y < banner->max().y;
                EXPECT_FALSE(underBanner) << what << ": " << path << " under the banner";
            }
        };
        const auto tap = [&](const std::string& path) {
            h.tap(h.screenOf(path));
            h.step();
        };
        tap("GrownUpsButton");
        h.stepFor(0.5f);
        check("ParentalGate", "the gate");
        const ParentalControl& gate = h.get<ParentalControl>("ParentalGate");
        for (int i = 0; i < ParentalControl::QUESTION_LENGTH; ++i)
            tap("ParentalGate/Window/Keypad/Key" + std::to_string(gate.passBlockPanel[size_t(i)]));
        // The card must have finished sliding, or its parts would be measured somewhere along the
        // way.
        h.stepFor(0.6f);
        for (const char* page : {"Settings", "Privacy"}) {
            // The pages are opened by direct calls, as only their layout matters here.
            h.get<GrownUpsCorner>("GrownUpsCorner").ShowPage(page);
            h.step();
            check("GrownUpsCorner", page);
        }
        // The gallery comes last because its parts lie under the corner's root and would be
        // counted with the other pages if it were open.
        h.get<PhotoGallery>("GrownUpsCorner/Gallery").Open();
        h.step();
        check("GrownUpsCorner/Gallery", "the photos");
    }
}

}  // namespace

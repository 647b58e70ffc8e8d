// Every touch that changes something makes a sound. From each screen a child reaches
// (every minigame's first screen and the screens one tap further in), each touch target
// on screen (a UI button, a collider) is tapped in a fresh run. The run is set against
// one without the tap: when what the screen shows differs, more sounds must have started
// within a moment of the tap than in the quiet run. Both runs are seeded and stepped
// alike, so the only difference is the tap.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include "toy/audio/audio_system.h"
#include "toy/input/object_locator.h"
#include "toy/physics/collider2d.h"
#include "toy/render/camera.h"
#include "toy/render/drawable.h"
#include "toy/render/sprite.h"
#include "toy/render/sprite_renderer.h"
#include "toy/render/text_label.h"
#include "toy/scene/world.h"
#include "toy/testing/harness.h"
#include "toy/ui/button.h"
#include "toy/ui/graphic.h"
#include "toy/ui/ui_image.h"
#include "toy/ui/ui_text.h"

namespace {

// A screen: a scene and the taps (objects by name) that lead there from its start.
struct Screen {
    std::string scene;
    std::vector<std::string> taps;
};

std::string nameOf(const Screen& s) {
    std::string out = s.scene;
    for (const std::string& tap : s.taps) out += " > " + tap;
    return out;
}
void PrintTo(const Screen& s, std::ostream* out) { *out << nameOf(s); }

constexpr float kSettle = 2.5f;           // the screen's pop-ins are over
constexpr float kHeard = 0.3f;            // a touch's own sound starts within this of the touch
constexpr float kLooks[] = {0.4f, 1.0f};  // after the tap: feedback bounces are over by the first

// What the screen shows: every active object's placement, and for what draws it, whether
// it draws, where, in which order, in which colour, with which picture or text. The idle
// hint and the touch bookkeeping are left out: every touch changes those.
std::string shown(toy::World& world) {
    std::ostringstream out;
    out.precision(4);
    const auto vec = [&](auto v) {
        for (int i = 0; i < v.length(); ++i) out << v[i] << ' ';
    };
    world.forEachObject(false, [&](toy::SceneObject& o) {
        const toy::Transform* root = &o.transform();
        while (root->parent()) root = root->parent();
        if (const std::string& top = root->object().name(); top == "IdleHint" || top.starts_with("["))
            return true;
        const std::string& name = o.name();
        const toy::Transform& t = o.transform();
        out << '\n' << name << ": ";
        vec(t.position());
        vec(t.eulerAngles());
        vec(t.lossyScale());
        for (const auto& c : o.components()) {
            if (auto* drawn = dynamic_cast<toy::Drawable*>(c.get())) {
                out << drawn->typeName() << drawn->enabled() << drawn->sortingOrder() << ' ';
                const toy::Bounds b = drawn->bounds();
                vec(b.min());
                vec(b.max());
            }
            if (auto* graphic = dynamic_cast<toy::Graphic*>(c.get())) {
                out << graphic->typeName() << graphic->enabled() << ' ';
                if (const auto r = toy::ObjectLocator::uiScreenRect(t))
                    out << r->x << ' ' << r->y << ' ' << r->width << ' ';
                vec(glm::vec4(graphic->color().r, graphic->color().g, graphic->color().b,
                              graphic->color().a));
            }
        }
        const auto picture = [&](const std::shared_ptr<toy::Sprite>& sprite) {
            if (sprite) out << std::hash<std::string>()(sprite->assetName()) << ' ';
        };
        if (auto* sprite = o.getComponent<toy::SpriteRenderer>()) {
            picture(sprite->sprite());
            vec(glm::vec4(sprite->color().r, sprite->color().g, sprite->color().b, sprite->color().a));
        }
        if (auto* image = o.getComponent<toy::UiImage>()) picture(image->sprite());
        if (auto* text = o.getComponent<toy::UiText>()) out << text->text();
        if (auto* label = o.getComponent<toy::TextLabel>()) out << label->text();
        return true;
    });
    return out.str();
}

// The sprites a run has drawn. Their pictures are the same in every run of a screen and
// drawing the shapes is most of a run's time, so the runs made for taps take them from the
// quiet run's cache instead of drawing them again; the scene is still loaded and played
// afresh.
using Sprites = std::vector<std::shared_ptr<toy::Sprite>>;
Sprites spritesOf(toy::World& world) {
    Sprites out;
    world.forEachObject(true, [&](toy::SceneObject& o) {
        if (auto* sprite = o.getComponent<toy::SpriteRenderer>(); sprite && sprite->sprite())
            out.push_back(sprite->sprite());
        if (auto* image = o.getComponent<toy::UiImage>(); image && image->sprite())
            out.push_back(image->sprite());
        return true;
    });
    return out;
}

struct PlayRun {
    toy::testing::Harness h;
    uint64_t soundsBefore = 0;

    explicit PlayRun(const Screen& screen, const Sprites& drawn = {}) {
        for (const auto& sprite : drawn)
            if (!sprite->assetName().empty()) h.world().assets().put(sprite->assetName(), sprite);
        EXPECT_TRUE(h.loadScene(screen.scene)) << screen.scene;
        h.stepFor(kSettle);
        for (const std::string& name : screen.taps) {
            toy::SceneObject* target = h.find(name);
            if (!target || !target->activeInHierarchy()) {
                ADD_FAILURE() << nameOf(screen) << ": no " << name << " to tap";
                return;
            }
            h.tap(h.screenOf(name));
            h.stepFor(kSettle);
        }
        soundsBefore = sounds();
    }
    uint64_t sounds() { return h.world().system<toy::AudioSystem>().mixer().voicesStarted(); }
    // The sounds started soon after the screen was reached (and the tap made), and the
    // screen at each look.
    std::pair<uint64_t, std::vector<std::string>> watch() {
        h.stepFor(kHeard);
        const uint64_t heard = sounds() - soundsBefore;
        std::vector<std::string> looks;
        float at = kHeard;
        for (float look : kLooks) {
            h.stepFor(look - at);
            at = look;
            looks.push_back(shown(h.world()));
        }
        return {heard, looks};
    }
};

struct Target {
    std::string what;
    toy::Vec2 point;
};

// The touch targets on the screen: UI buttons that take a touch, and colliders whose
// middle is on screen. Things made alike (the same name but for its digits, under the same
// parent: the strands of hair, the rows of bubbles, the colours of a palette) are tapped
// once, by the first of them, and each spot once.
std::vector<Target> targets(toy::testing::Harness& h) {
    std::vector<Target> out;
    std::set<std::pair<int, int>> spots;
    std::set<std::string> kinds;
    const toy::Vec2 size(h.world().screen().width, h.world().screen().height);
    const auto add = [&](const toy::SceneObject& o, const char* what, toy::Vec2 p) {
        if (p.x < 2 || p.y < 2 || p.x > size.x - 2 || p.y > size.y - 2) return;
        std::string kind = o.transform().parent() ? o.transform().parent()->object().path() + "/" : "";
        for (char c : o.name())
            if (!std::isdigit(static_cast<unsigned char>(c))) kind += c;
        if (kinds.contains(kind) || !spots.insert({int(p.x / 24), int(p.y / 24)}).second) return;
        kinds.insert(kind);
        out.push_back({std::string(what) + " " + o.path(), p});
    };
    h.world().forEachObject(false, [&](toy::SceneObject& o) {
        if (o.path().starts_with("[")) return true;
        if (auto* button = o.getComponent<toy::Button>();
            button && button->enabled() && button->interactable())
            if (const auto r = toy::ObjectLocator::uiScreenRect(o.transform()))
                add(o, "button", {r->x + r->width / 2, r->y + r->height / 2});
        if (auto* collider = o.getComponent<toy::Collider2D>(); collider && collider->enabled()) {
            const toy::Bounds2D b = collider->bounds();
            add(o, "collider", h.screenOf(toy::Vec3((b.min + b.max) / 2.0f, 0)));
        }
        return true;
    });
    return out;
}

const std::vector<Screen> kScreens = {
    {"MainMenu", {}},
    {"MgSalon", {}},
    {"MgSalon", {"BtnRigth"}},
    {"MgPetBathroom", {}},
    {"MgDinner", {}},
    {"MgDinner", {"MenuBtn"}},
    {"MgDinner", {"MenuBtn", "EntryHotCakes"}},
    {"MgDinner", {"MenuBtn", "EntryIceCream"}},
    {"MgDinner", {"MenuBtn", "EntrySoda"}},
    {"MgDinner", {"MenuBtn", "EntryBurger"}},
    {"MgCalls", {}},
    {"MgMail", {}},
    {"MgMail", {"Mail0"}},
    {"MgMail", {"NewMessageBtn"}},
    {"MgBubbles", {}},
    {"MgRooms", {}},
    {"MgRooms", {"DoorBedroom"}},
    {"MgRooms", {"DoorKitchen"}},
    {"MgRooms", {"DoorShip"}},
    {"MgMusic", {}},
    {"MgDecorate", {}},
    {"MgDecorate", {"BtnCrayon"}},
    {"MgDecorate", {"BtnSpray"}},
};

class TouchSoundsTest : public ::testing::TestWithParam<Screen> {};

TEST_P(TouchSoundsTest, EveryTouchThatChangesWhatTheScreenShowsMakesASound) {
    const Screen& screen = GetParam();
    PlayRun quiet(screen);
    quiet.h.step(2);  // as long as a tap
    const auto [quietSounds, still] = quiet.watch();
    const Sprites drawn = spritesOf(quiet.h.world());
    for (const Target& target : targets(quiet.h)) {
        PlayRun run(screen, drawn);
        run.h.tap(target.point);
        const auto [sounds, looks] = run.watch();
        if (looks == still) continue;  // the touch changed nothing
        EXPECT_GT(sounds, quietSounds) << target.what << " at (" << int(target.point.x) << ", "
                                       << int(target.point.y) << ") changes the screen silently";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TouchSoundsTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             std::string name = info.param.scene;
                             for (const std::string& tap : info.param.taps) name += "_" + tap;
                             return name;
                         });

}  // namespace

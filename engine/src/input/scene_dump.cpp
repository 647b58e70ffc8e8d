#include "toy/input/scene_dump.h"

#include "toy/core/log.h"
#include "toy/input/object_locator.h"
#include "toy/render/sprite_renderer.h"
#include "toy/render/text_label.h"
#include "toy/scene/describe.h"
#include "toy/scene/scene_manager.h"
#include "toy/scene/world.h"
#include "toy/storage/atomic_file.h"
#include "toy/storage/preferences.h"

namespace toy {
namespace {

using Json = nlohmann::json;

Json vec3(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }

// An inline sprite's name is its definition as JSON text: shown as JSON again.
Json spriteShown(const Sprite& sprite) {
    Json parsed = Json::parse(sprite.assetName(), nullptr, false);
    return parsed.is_object() ? parsed : Json(sprite.assetName());
}

Json component(Component& c) {
    Json out = {{"type", c.typeName()}};
    if (auto* behaviour = dynamic_cast<Behaviour*>(&c)) out["enabled"] = behaviour->enabled();
    Describe d;
    c.describe(d);
    if (d.fields().empty()) return out;
    Json fields = Json::object();
    for (const FieldEntry& f : d.fields()) fields[f.name] = f.ops->write(f.value);
    out["fields"] = std::move(fields);
    return out;
}

}  // namespace

Json SceneDump::of(SceneObject& object) {
    const Transform& t = object.transform();
    Json out = {{"path", object.path()},
                {"name", object.name()},
                {"tag", object.tag()},
                {"layer", object.layer()},
                {"active", object.activeInHierarchy()},
                {"activeSelf", object.activeSelf()},
                {"position", vec3(t.position())},
                {"rotation", vec3(t.eulerAngles())},
                {"scale", vec3(t.lossyScale())}};
    if (t.rect()) {
        const Rect r = ObjectLocator::uiRect(t, object.world().screen());
        out["screenRect"] = Json::array({r.x, r.y, r.width, r.height});
    }
    if (auto* sprite = object.getComponent<SpriteRenderer>(); sprite && sprite->sprite())
        out["sprite"] = spriteShown(*sprite->sprite());
    if (auto* label = object.getComponent<TextLabel>()) out["text"] = label->text();
    if (auto* drawable = object.getComponent<Drawable>()) {
        out["sortingLayer"] = drawable->sortingLayerName();
        out["sortingOrder"] = drawable->sortingOrder();
    }
    Json components = Json::array();
    for (const auto& c : object.components())
        if (c.get() != &object.transform()) components.push_back(component(*c));
    out["components"] = std::move(components);
    return out;
}

Json SceneDump::of(World& world) {
    Json objects = Json::array();
    world.forEachObject(true, [&](SceneObject& o) {
        objects.push_back(of(o));
        return true;
    });
    Json lines = Json::array();
    for (const LogLine& line : log::history())
        lines.push_back({{"level", toString(line.level)}, {"text", line.text}});
    return {{"scene", world.scenes().activeSceneName()},
            {"frame", world.frameCount()},
            {"time", world.time()},
            {"screen", {{"width", world.screen().width}, {"height", world.screen().height}}},
            {"objects", std::move(objects)},
            {"prefs", world.prefs().dump()},
            {"log", std::move(lines)}};
}

bool SceneDump::write(World& world, const std::filesystem::path& file) {
    return AtomicFile::write(file, of(world).dump(2) + "\n");
}

}  // namespace toy

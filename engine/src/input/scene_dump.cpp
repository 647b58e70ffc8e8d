/*
 * Turns a running world into indented JSON text. Each object becomes a record of its place, its
 * state, what it shows and its components, whose fields come from the description a component
 * gives of itself. The world's record gathers these with the scene name, clock, preferences and
 * log, and goes to the file in one write. Keys such as sprite, text and fields are absent when
 * there is nothing to show.
 */
#include "toy/input/scene_dump.h"

#include <nlohmann/json.hpp>

#include "toy/core/log.h"
#include "toy/input/object_locator.h"
#include "toy/render/sprite_renderer.h"
#include "toy/render/text_label.h"
#include "toy/scene/describe.h"
#include "toy/scene/scene_manager.h"
#include "toy/scene/world.h"
#include "toy/storage/atomic_file.h"
#include "toy/storage/preferences.h"
#include "toy/ui/ui_image.h"
#include "toy/ui/ui_text.h"

namespace toy {
namespace {

using OrderedJson = nlohmann::ordered_json;

OrderedJson vec3(const Vec3& v) { return OrderedJson::array({v.x, v.y, v.z}); }

// An inline sprite's name is its definition as JSON text: shown as JSON again.
OrderedJson spriteShown(const Sprite& sprite) {
    // Parsing is told not to throw, so a plain name such as hero.png gives a discarded value and
    // is shown as a string. The object test also keeps a name like 12, which is valid JSON, from
    // becoming a number.
    OrderedJson parsed = OrderedJson::parse(sprite.assetName(), nullptr, false);
    return parsed.is_object() ? parsed : OrderedJson(sprite.assetName());
}

OrderedJson component(Component& c) {
    OrderedJson out = {{"type", c.typeName()}};
    if (auto* behaviour = dynamic_cast<Behaviour*>(&c)) out["enabled"] = behaviour->enabled();
    Describe d;
    c.describe(d);
    if (d.fields().empty()) return out;
    OrderedJson fields = OrderedJson::object();
    // An entry carries its value and the operations that write it, so no component type needs code
    // here; of two fields with one name the later wins.
    for (const FieldEntry& f : d.fields()) fields[f.name] = OrderedJson(f.ops->write(f.value));
    out["fields"] = std::move(fields);
    return out;
}

}  // namespace

OrderedJson SceneDump::of(SceneObject& object) {
    const Transform& t = object.transform();
    OrderedJson out = {{"path", object.path()},
                       {"name", object.name()},
                       {"tag", object.tag()},
                       {"layer", object.layer()},
                       {"active", object.activeInHierarchy()},
                       {"activeSelf", object.activeSelf()},
                       {"position", vec3(t.position())},
                       {"rotation", vec3(t.eulerAngles())},
                       {"scale", vec3(t.lossyScale())}};
    if (const auto r = ObjectLocator::uiScreenRect(t))
        out["screenRect"] = OrderedJson::array({r->x, r->y, r->width, r->height});
    if (auto* sprite = object.getComponent<SpriteRenderer>(); sprite && sprite->sprite())
        out["sprite"] = spriteShown(*sprite->sprite());
    // Sets the same key as the sprite renderer above, so on an object with both the image's sprite
    // is shown; UiText wins over TextLabel in the same way.
    if (auto* image = object.getComponent<UiImage>(); image && image->sprite())
        out["sprite"] = spriteShown(*image->sprite());
    if (auto* label = object.getComponent<TextLabel>()) out["text"] = label->text();
    if (auto* text = object.getComponent<UiText>()) out["text"] = text->text();
    if (auto* drawable = object.getComponent<Drawable>()) {
        out["sortingLayer"] = drawable->sortingLayerName();
        out["sortingOrder"] = drawable->sortingOrder();
    }
    OrderedJson components = OrderedJson::array();
    // The transform is skipped because its position, rotation and scale already stand in the
    // object's record.
    for (const auto& c : object.components())
        if (c.get() != &object.transform()) components.push_back(component(*c));
    out["components"] = std::move(components);
    return out;
}

OrderedJson SceneDump::of(World& world) {
    OrderedJson objects = OrderedJson::array();
    world.forEachObject(true, [&](SceneObject& o) {
        objects.push_back(of(o));
        return true;
    });
    OrderedJson lines = OrderedJson::array();
    for (const LogLine& line : log::history())
        lines.push_back({{"level", toString(line.level)}, {"text", line.text}});
    // The braces make an object only because each entry is a pair that starts with a string; an
    // entry of another form would turn the whole into an array.
    return {{"scene", world.scenes().activeSceneName()},
            {"frame", world.frameCount()},
            {"time", world.time()},
            {"screen", {{"width", world.screen().width}, {"height", world.screen().height}}},
            {"objects", std::move(objects)},
            {"prefs", OrderedJson(world.prefs().dump())},
            {"log", std::move(lines)}};
}

bool SceneDump::write(World& world, const std::filesystem::path& file) {
    // Log lines and names may quote damaged bytes (a broken preference file's): they are
    // replaced, so the dump is still written and still valid JSON.
    return AtomicFile::write(file,
                             of(world).dump(2, ' ', false, OrderedJson::error_handler_t::replace) + "\n");
}

}  // namespace toy

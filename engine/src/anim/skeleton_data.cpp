/*
 * Builds a puppet's bones, animations and mix times from JSON, given inline or by content name.
 * Bases are folded in first, so the reading code sees one flat description. Bones are read next,
 * since animations refer to them by index, and mixes come last because both of their animations
 * must already exist. A bad entry is logged and then skipped or given a default; the load fails
 * only when the puppet's own description cannot be had. A loader registered at static
 * initialisation makes the type available to Assets.
 */
#include "toy/anim/skeleton_data.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "anim_json.h"
#include "toy/core/json_values.h"
#include "toy/core/log.h"

namespace toy {
namespace {

using Json = nlohmann::json;
// Also what ends a chain of bases that leads back to itself: depth 0 to 7 each load one base, and
// at depth 8 the next is left out.
constexpr int kMaxBaseDepth = 8;

// `def` with its base (and the base's base...) folded in.
Json withBase(Json def, const std::filesystem::path& root, const std::string& where, int depth) {
    if (!def.contains("base")) return def;
    const Json baseName = def["base"];
    // The name is copied before this erase, and the key must go, or the final copy of members
    // would carry it into the merged result.
    def.erase("base");
    if (!baseName.is_string()) {
        log::warning(where, ": \"base\" names a puppet, not ", baseName.dump());
        return def;
    }
    if (depth >= kMaxBaseDepth) {
        log::warning(where, ": bases nest deeper than ", kMaxBaseDepth, "; \"", baseName.get<std::string>(),
                     "\" left out");
        return def;
    }
    auto baseDoc = anim_json::loadNamed(root, "puppets", baseName.get<std::string>(), "puppet");
    if (!baseDoc) return def;
    // The base is completed with its own bases before anything is laid over it, so the nearer
    // description wins at each level.
    Json merged = withBase(*baseDoc, root, "puppet '" + baseName.get<std::string>() + "'", depth + 1);
    // Parts are matched by name. A match is patched where it stands, so members the derived part
    // does not give are kept and a null removes one; new parts go to the end. Base parts thus keep
    // their order, which matters because a parent must be listed before its children.
    Json parts = merged.value("parts", Json::array());
    for (const Json& part : def.value("parts", Json::array())) {
        auto same = std::find_if(parts.begin(), parts.end(), [&](const Json& p) {
            return p.is_object() && part.is_object() && p.value("name", "") == part.value("name", "");
        });
        if (same != parts.end())
            same->merge_patch(part);
        else
            parts.push_back(part);
    }
    // Animations are replaced whole by name, not patched track by track as parts are.
    Json animations = merged.value("animations", Json::object());
    if (def.contains("animations") && def["animations"].is_object())
        for (const auto& [name, animation] : def["animations"].items()) animations[name] = animation;
    // The base's mixes come first, so that when fromJson stores them in order, the derived
    // puppet's mix for the same pair overwrites the base's.
    Json mixes = merged.value("mixes", Json::array());
    for (const Json& mix : def.value("mixes", Json::array())) mixes.push_back(mix);
    // This copies the derived lists over the base's as well, so the three combined ones have to be
    // written back after it.
    for (const auto& [key, value] : def.items()) merged[key] = value;
    merged["parts"] = parts;
    merged["animations"] = animations;
    merged["mixes"] = mixes;
    return merged;
}

}  // namespace

// Gives the index in list order, or -1, which as a bone's parent means the puppet itself.
int SkeletonData::findBone(const std::string& name) const {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return int(i);
    return -1;
}

std::shared_ptr<const Animation> SkeletonData::findAnimation(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second;
}

// The pair is ordered: a mix from "walk" to "run" says nothing of "run" to "walk", which gets the
// default unless listed too.
float SkeletonData::mixDuration(const std::string& from, const std::string& to) const {
    auto it = mixes_.find({from, to});
    return it == mixes_.end() ? defaultMix_ : it->second;
}

std::shared_ptr<SkeletonData> SkeletonData::fromJson(const Json& source, const std::filesystem::path& root) {
    std::string where = "inline puppet";
    Json def;
    if (source.is_string()) {
        where = "puppet '" + source.get<std::string>() + "'";
        auto doc = anim_json::loadNamed(root, "puppets", source.get<std::string>(), "puppet");
        if (!doc) return nullptr;
        def = std::move(*doc);
    } else if (source.is_object()) {
        def = source;
    } else {
        log::warning("a puppet is a name or a description, not ", source.dump());
        return nullptr;
    }
    def = withBase(std::move(def), root, where, 0);

    auto data = std::make_shared<SkeletonData>();
    for (const Json& part : def.value("parts", Json::array())) {
        const std::string name = part.is_object() ? part.value("name", std::string()) : std::string();
        // Names must be unique because parents and animations find bones by them; the first part
        // with a name keeps it.
        if (name.empty() || data->findBone(name) >= 0) {
            log::warning(where, ": a part needs a name of its own: ", part.dump());
            continue;
        }
        Bone bone;
        bone.name = name;
        const std::string partWhere = where + " part '" + name + "'";
        if (part.contains("parent")) {
            const std::string parent = part["parent"].is_string() ? part["parent"].get<std::string>() : "";
            // The bone is not in the list yet, so a part cannot find itself or a later one. A
            // parent's index is therefore smaller than its child's, and no cycles can form.
            bone.parent = data->findBone(parent);
            if (bone.parent < 0)
                log::warning(partWhere, ": parent ", part["parent"].dump(),
                             " is not a part listed before it; hung on the puppet itself");
        }
        // A missing or unreadable value leaves the bone's own default in place.
        auto vec = [&](const char* key, Vec2& into) {
            if (!part.contains(key)) return;
            const auto read = json_values::vec2(part[key]);
            if (!read) log::warning(partWhere, ": bad ", key, " ", part[key].dump());
            into = read.value_or(into);
        };
        vec("position", bone.position);
        vec("scale", bone.scale);
        bone.rotation = anim_json::number(part, "rotation", 0, partWhere).value_or(0);
        // Fractions are cut off toward zero: an order of 2.7 becomes 2.
        bone.sortingOrder = int(anim_json::number(part, "order", 0, partWhere).value_or(0));
        if (part.contains("color")) {
            const auto color = json_values::color(part["color"]);
            if (!color) log::warning(partWhere, ": bad color ", part["color"].dump());
            bone.color = color.value_or(bone.color);
        }
        if (part.contains("sprite")) bone.sprite = Sprite::fromJson(part["sprite"], root);
        data->bones_.push_back(std::move(bone));
    }

    const Json animations = def.value("animations", Json::object());
    if (!animations.is_object()) log::warning(where, ": \"animations\" is an object of named animations");
    // Looks names up in the finished bone list, so this has to stay after the loop over the parts.
    const auto resolve = [&data](const std::string& part) { return data->findBone(part); };
    if (animations.is_object())
        for (const auto& [name, animation] : animations.items())
            if (auto made =
                    Animation::fromJson(name, animation, resolve, where + " animation '" + name + "'"))
                data->animations_[name] = std::move(made);

    data->defaultMix_ = std::max(0.0f, anim_json::number(def, "defaultMix", 0, where).value_or(0));
    for (const Json& mix : def.value("mixes", Json::array())) {
        // The object test comes first because value() throws on other types; absent members read
        // as null and fail the type tests.
        const bool shaped = mix.is_object() && mix.value("from", Json()).is_string() &&
                            mix.value("to", Json()).is_string() && mix.value("duration", Json()).is_number();
        if (!shaped) {
            log::warning(where, ": a mix is {\"from\", \"to\", \"duration\"}, not ", mix.dump());
            continue;
        }
        const std::string from = mix["from"], to = mix["to"];
        if (!data->findAnimation(from) || !data->findAnimation(to)) {
            log::warning(where, ": mix between unknown animations \"", from, "\" and \"", to, "\" left out");
            continue;
        }
        // A later mix for the same pair replaces an earlier one, and a negative duration counts as
        // 0.
        data->mixes_[{from, to}] = std::max(0.0f, mix["duration"].get<float>());
    }
    return data;
}

namespace {
const bool registered = [] {
    Assets::addLoader<SkeletonData>([](const nlohmann::json& def, AssetContext& context) {
        return SkeletonData::fromJson(def, context.contentRoot);
    });
    return true;
}();
}  // namespace

}  // namespace toy

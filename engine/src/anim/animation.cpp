/*
 * Builds an animation from JSON and samples it into a pose. Each channel's part name is resolved
 * to an index, and its key lists become AnimationChannels, one for each property they drive.
 * Broken content is logged and left out piece by piece, so only a definition that is not an object
 * gives null. apply() then evaluates the channels in the order they were read.
 */
#include "toy/anim/animation.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "anim_json.h"
#include "toy/core/log.h"

namespace toy {
namespace {

std::optional<Ease> easeNamed(const nlohmann::json& name) {
    if (!name.is_string()) return std::nullopt;
    const auto& names = EnumNames<Ease>::names;
    // The index in the name table becomes the enum value, so the names must stay in the enum's
    // order, counted from 0.
    for (size_t i = 0; i < names.size(); ++i)
        if (name.get<std::string>() == names[i]) return Ease(i);
    return std::nullopt;
}

// The keys of one property, sorted; none when a key is broken.
std::optional<std::vector<AnimationChannel::Key>> readKeys(const nlohmann::json& list, Ease ease,
                                                           const std::string& where) {
    if (!list.is_array() || list.empty()) {
        log::warning(where, ": keys are a list of [time, value(, \"Ease\")], not ", list.dump());
        return std::nullopt;
    }
    std::vector<AnimationChannel::Key> keys;
    for (const auto& key : list) {
        // The size test comes first, so that key[0] and key[1] are read only when they exist.
        const bool shaped = key.is_array() && (key.size() == 2 || key.size() == 3) && key[0].is_number() &&
                            key[1].is_number();
        // A key without its own ease takes the animation's; an unknown name leaves this empty and
        // rejects the key.
        std::optional<Ease> keyEase = ease;
        if (shaped && key.size() == 3) keyEase = easeNamed(key[2]);
        if (!shaped || !keyEase) {
            log::warning(where, ": bad key ", key.dump(),
                         " (expected [time, value] or [time, value, \"Ease\"])");
            // One bad key drops the property's whole list, as a gap would change the motion
            // between its neighbours.
            return std::nullopt;
        }
        keys.push_back({key[0].get<float>(), key[1].get<float>(), *keyEase});
    }
    // AnimationChannel searches by time and needs this order. The sort is stable, so keys at the
    // same time keep their order in the file, which decides the value after a jump.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return keys;
}

}  // namespace

std::shared_ptr<Animation> Animation::fromJson(std::string name, const nlohmann::json& def,
                                               const PartResolver& resolve, const std::string& where) {
    if (!def.is_object()) {
        log::warning(where, ": an animation is an object with \"channels\", not ", def.dump());
        return nullptr;
    }
    auto animation = std::make_shared<Animation>();
    animation->name_ = std::move(name);
    Ease ease = Ease::Linear;
    if (def.contains("ease")) {
        const auto named = easeNamed(def["ease"]);
        if (!named) log::warning(where, ": unknown ease ", def["ease"].dump(), "; using Linear");
        ease = named.value_or(Ease::Linear);
    }
    // A JSON key may drive several properties: "scale" makes two channels with the same keys, one
    // for each axis.
    static const std::pair<const char*, std::vector<AnimProperty>> properties[] = {
        {"x", {AnimProperty::X}},
        {"y", {AnimProperty::Y}},
        {"rotation", {AnimProperty::Rotation}},
        {"scaleX", {AnimProperty::ScaleX}},
        {"scaleY", {AnimProperty::ScaleY}},
        {"scale", {AnimProperty::ScaleX, AnimProperty::ScaleY}},
        {"alpha", {AnimProperty::Alpha}},
    };
    float lastKey = 0;
    for (const auto& channel : def.value("channels", nlohmann::json::array())) {
        const std::string partName =
            channel.is_object() ? channel.value("part", std::string()) : std::string();
        // An entry that is not an object gets -1 here and is left out like an unknown part, before
        // contains() and indexing below.
        const int part = channel.is_object() ? resolve(partName) : -1;
        if (part < 0) {
            log::warning(where, ": channel for unknown part \"", partName, "\" left out");
            continue;
        }
        for (const auto& [key, targets] : properties) {
            if (!channel.contains(key)) continue;
            auto keys = readKeys(channel[key], ease, where + " " + partName + "." + key);
            if (!keys) continue;
            // The keys are sorted and not empty, so back() is the latest. Lists rejected above do
            // not count towards the length.
            lastKey = std::max(lastKey, keys->back().time);
            for (AnimProperty property : targets) animation->channels_.emplace_back(part, property, *keys);
        }
    }
    // With the last key at 1.5, an absent or non-numeric duration gives 1.5, a duration of 2 holds
    // the last values for another 0.5, and -1 becomes 0.
    const auto duration = anim_json::number(def, "duration", lastKey, where);
    animation->duration_ = std::max(0.0f, duration.value_or(lastKey));
    return animation;
}

// Time is neither wrapped nor limited here; looping is the caller's task, and channels hold their
// end values outside their keys.
void Animation::apply(float time, Pose& pose) const {
    for (const AnimationChannel& channel : channels_)
        pose.set(channel.part(), channel.property(), channel.valueAt(time));
}

}  // namespace toy

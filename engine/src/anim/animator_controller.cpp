/*
 * Turns a JSON description into an animator: named states that each carry an animation, and
 * transitions that point at states by index. fromJson reads the states first, because the default
 * state and the transitions are resolved with findState against the finished list. A bad state or
 * transition is logged and dropped while the rest still loads. The result is null only when the
 * source can't be read or when no state survives. A loader registered at static initialization
 * lets the asset system call fromJson.
 */
#include "toy/anim/animator_controller.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "anim_json.h"
#include "toy/core/log.h"

namespace toy {

using Json = nlohmann::json;

int AnimatorController::findState(const std::string& name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return int(i);
    return -1;
}

bool AnimatorController::usesTrigger(const std::string& name) const {
    return std::any_of(transitions_.begin(), transitions_.end(),
                       [&](const Transition& t) { return t.trigger == name; });
}

std::shared_ptr<AnimatorController> AnimatorController::fromJson(const Json& source,
                                                                 const std::filesystem::path& root) {
    std::string where = "inline animator";
    Json def;
    if (source.is_string()) {
        where = "animator '" + source.get<std::string>() + "'";
        auto doc = anim_json::loadNamed(root, "animators", source.get<std::string>(), "animator");
        if (!doc) return nullptr;
        def = std::move(*doc);
    } else if (source.is_object()) {
        def = source;
    } else {
        log::warning("an animator is a name or a description, not ", source.dump());
        return nullptr;
    }

    auto controller = std::make_shared<AnimatorController>();
    auto& parts = controller->parts_;
    // Gives each distinct path an index in parts_ in order of first use, so all states of one
    // controller share a single numbering. Paths "a", "b", "a" yield 0, 1, 0.
    const auto resolve = [&parts](const std::string& path) {
        auto it = std::find(parts.begin(), parts.end(), path);
        if (it != parts.end()) return int(it - parts.begin());
        parts.push_back(path);
        return int(parts.size()) - 1;
    };
    for (const Json& state : def.value("states", Json::array())) {
        const std::string name = state.is_object() ? state.value("name", std::string()) : std::string();
        const std::string stateWhere = where + " state '" + name + "'";
        // Names must be unique because findState returns the first match, which would leave a
        // second state of the same name out of reach for transitions.
        if (name.empty() || controller->findState(name) >= 0) {
            log::warning(where,
                         ": a state is an object with a name of its own and a \"motion\": ", state.dump());
            continue;
        }
        State s;
        s.name = name;
        s.motion = Animation::fromJson(name, state.value("motion", Json::object()), resolve, stateWhere);
        // Dropping a state here also drops each transition that names it, since the lookups below
        // no longer find it.
        if (!s.motion) continue;
        s.loop = state.value("loop", false);
        s.speed = anim_json::number(state, "speed", 1, stateWhere).value_or(1);
        controller->states_.push_back(std::move(s));
    }
    if (controller->states_.empty()) {
        log::warning(where, ": no states");
        return nullptr;
    }
    if (def.contains("defaultState")) {
        // An unknown or non-string name gives -1, which the max below turns into index 0, the
        // first state that loaded.
        const int found = def["defaultState"].is_string() ? controller->findState(def["defaultState"]) : -1;
        if (found < 0) log::warning(where, ": no default state ", def["defaultState"].dump());
        controller->defaultState_ = std::max(0, found);
    }
    for (const Json& t : def.value("transitions", Json::array())) {
        Transition transition;
        const std::string from = t.is_object() ? t.value("from", std::string("any")) : "";
        const std::string to = t.is_object() ? t.value("to", std::string()) : "";
        // A missing "from" counts as "any". That word is reserved here: a state that is itself
        // called "any" can't be picked as a source.
        transition.from = from == "any" ? kAnyState : controller->findState(from);
        transition.to = controller->findState(to);
        // The wildcard is told apart by its text and not by its index, so kAnyState is never taken
        // for a failed lookup.
        if (!t.is_object() || transition.to < 0 || (from != "any" && transition.from < 0)) {
            log::warning(where, ": transition between unknown states left out: ", t.dump());
            continue;
        }
        transition.trigger = t.value("trigger", std::string());
        if (t.contains("exitTime"))
            if (const auto exit = anim_json::number(t, "exitTime", 0, where)) transition.exitTime = *exit;
        transition.duration = std::max(0.0f, anim_json::number(t, "duration", 0, where).value_or(0));
        // Something has to set a transition off, so one with neither condition is left out.
        if (transition.trigger.empty() && !transition.exitTime) {
            log::warning(where, ": a transition needs a \"trigger\" or an \"exitTime\": ", t.dump());
            continue;
        }
        controller->transitions_.push_back(std::move(transition));
    }
    return controller;
}

namespace {
// The bool exists only so that its initializer runs and registers the loader.
const bool registered = [] {
    Assets::addLoader<AnimatorController>([](const nlohmann::json& def, AssetContext& context) {
        return AnimatorController::fromJson(def, context.contentRoot);
    });
    return true;
}();
}  // namespace

}  // namespace toy

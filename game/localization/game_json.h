// GameJSON<T>: a data table read from the resource folder as a GeneralJsonFrame<T>
// (version, name, elements). The path may end in ".json"; the ending is dropped before
// loading. A missing or broken file is one log line and an empty table.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "localization/general_json_frame.h"
#include "toy/core/log.h"
#include "toy/scene/world.h"
#include "toy/storage/resources.h"

namespace Helpers {

template <class T>
class GameJSON {
public:
    explicit GameJSON(std::string path) {
        if (path.ends_with(".json")) path.resize(path.size() - 5);
        auto text = toy::world().resources().loadText(path);
        if (!text) return;
        dataText = std::move(*text);
        const nlohmann::json parsed = nlohmann::json::parse(dataText, nullptr, false);
        if (parsed.is_discarded()) {
            toy::log::error("GameJSON: ", path, " is not valid JSON");
            return;
        }
        try {
            json = parsed.get<GeneralJsonFrame<T>>();
        } catch (const nlohmann::json::exception& e) {
            toy::log::error("GameJSON: ", path, ": ", e.what());
            json = {};
        }
    }

    const std::string& getName() const { return json.name; }
    const std::string& getVersion() const { return json.version; }
    const std::vector<T>& getElements() const { return json.elements; }
    // A default T, with one warning, when there is no element `index`.
    T getElement(int index) const {
        if (index >= 0 && size_t(index) < json.elements.size()) return json.elements[size_t(index)];
        toy::log::warning("GameJSON \"", json.name, "\": there is no element ", index);
        return T{};
    }
    void print() const { toy::log::info(dataText); }

    std::string dataText;
    GeneralJsonFrame<T> json;
};

}  // namespace Helpers

// A generic data table: a version, a name and a list of elements of one record type T
// (T reads itself from JSON). Missing fields keep their defaults.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Helpers {

template <class T>
struct GeneralJsonFrame {
    std::string version;
    std::string name;
    std::vector<T> elements;
};

template <class T>
void from_json(const nlohmann::json& j, GeneralJsonFrame<T>& frame) {
    frame.version = j.value("version", std::string());
    frame.name = j.value("name", std::string());
    frame.elements = j.value("elements", std::vector<T>());
}

}  // namespace Helpers

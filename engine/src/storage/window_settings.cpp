#include "toy/storage/window_settings.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "toy/core/log.h"
#include "toy/storage/atomic_file.h"

namespace toy {
namespace {

// Three numbers and a flag; anything much bigger is not this file.
constexpr std::uintmax_t kMaxFileSize = 4096;

// Why the stored settings cannot be used, or empty when they can.
std::string problemWith(const nlohmann::json& json, WindowSettings& read) {
    if (!json.is_object()) return "it holds no settings";
    const auto width = json.find("width"), height = json.find("height"), fullscreen = json.find("fullscreen");
    if (width == json.end() || height == json.end() || !width->is_number_integer() ||
        !height->is_number_integer())
        return "its size is not two whole numbers";
    if (fullscreen != json.end() && !fullscreen->is_boolean())
        return "its fullscreen flag is not true or false";
    const auto w = width->get<long long>(), h = height->get<long long>();
    if (w < WindowSettings::kMinWidth || h < WindowSettings::kMinHeight || w > WindowSettings::kMaxSide ||
        h > WindowSettings::kMaxSide)
        return log::concat("its size ", w, "x", h, " is outside ", WindowSettings::kMinWidth, "x",
                           WindowSettings::kMinHeight, " to ", WindowSettings::kMaxSide, "x",
                           WindowSettings::kMaxSide);
    read.width = int(w);
    read.height = int(h);
    read.fullscreen = fullscreen != json.end() && fullscreen->get<bool>();
    return {};
}

}  // namespace

std::filesystem::path WindowSettings::fileBeside(const std::filesystem::path& prefsFile) {
    return prefsFile.parent_path() / "window.json";
}

WindowSettings WindowSettings::load(const std::filesystem::path& file, const WindowSettings& defaults) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return defaults;
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    WindowSettings read = defaults;
    std::string problem;
    if (error || size > kMaxFileSize) {
        problem = "it is not a small file";
    } else {
        const auto json = nlohmann::json::parse(std::istreambuf_iterator<char>(in), {}, nullptr, false);
        problem = json.is_discarded() ? "it is not JSON" : problemWith(json, read);
    }
    if (problem.empty()) return read;
    log::warning("Window settings ", file, " ignored (", problem, "): the window opens at ", defaults.width,
                 "x", defaults.height);
    return defaults;
}

bool WindowSettings::save(const std::filesystem::path& file) const {
    const nlohmann::json json = {{"width", width}, {"height", height}, {"fullscreen", fullscreen}};
    return AtomicFile::write(file, json.dump(2) + "\n");
}

}  // namespace toy

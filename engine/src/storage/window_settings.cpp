/*
 * Stores the window's size and fullscreen flag as a small JSON file and reads them back. load
 * passes the file through the bounded read, the JSON parse and problemWith, each of which can lead
 * to a named problem; a problem means one warning and the caller's defaults. A missing file gives
 * the defaults silently. save writes through AtomicFile and returns its result.
 */
#include "toy/storage/window_settings.h"

#include <nlohmann/json.hpp>
#include <string>

#include "toy/core/log.h"
#include "toy/storage/atomic_file.h"
#include "toy/storage/regular_file.h"

namespace toy {
namespace {

// Three numbers and a flag; anything much bigger is not this file.
constexpr std::size_t kMaxFileSize = 4096;

// Why the stored settings cannot be used, or empty when they can.
std::string problemWith(const nlohmann::json& json, WindowSettings& read) {
    if (!json.is_object()) return "it holds no settings";
    const auto width = json.find("width"), height = json.find("height"), fullscreen = json.find("fullscreen");
    // A size written as 800.0 is refused too, since the parser stores it as a float.
    if (width == json.end() || height == json.end() || !width->is_number_integer() ||
        !height->is_number_integer())
        return "its size is not two whole numbers";
    if (fullscreen != json.end() && !fullscreen->is_boolean())
        return "its fullscreen flag is not true or false";
    // The range is checked in long long before narrowing, so a stored 4294968096 is refused rather
    // than wrapped to 800.
    const auto w = width->get<long long>(), h = height->get<long long>();
    if (w < WindowSettings::kMinWidth || h < WindowSettings::kMinHeight || w > WindowSettings::kMaxSide ||
        h > WindowSettings::kMaxSide)
        return log::concat("its size ", w, "x", h, " is outside ", WindowSettings::kMinWidth, "x",
                           WindowSettings::kMinHeight, " to ", WindowSettings::kMaxSide, "x",
                           WindowSettings::kMaxSide);
    // The output is written only here, after the checks, so a refused file never leaves it half
    // changed.
    read.width = int(w);
    read.height = int(h);
    // A missing flag means false, even if the defaults ask for fullscreen.
    read.fullscreen = fullscreen != json.end() && fullscreen->get<bool>();
    return {};
}

}  // namespace

std::filesystem::path WindowSettings::fileBeside(const std::filesystem::path& prefsFile) {
    return prefsFile.parent_path() / "window.json";
}

WindowSettings WindowSettings::load(const std::filesystem::path& file, const WindowSettings& defaults) {
    std::string text;
    WindowSettings read = defaults;
    std::string problem;
    switch (RegularFile::read(file, text, kMaxFileSize)) {
        case RegularFile::Result::Missing:
            return defaults;  // a first run
        case RegularFile::Result::NotRegular:
            problem = "it is not a regular file";
            break;
        case RegularFile::Result::TooLarge:
            problem = "it is not a small file";
            break;
        case RegularFile::Result::Failed:
            problem = "it cannot be read";
            break;
        case RegularFile::Result::Read: {
            // The false argument turns parse exceptions off; bad input, an empty file included,
            // comes back as a discarded value.
            const auto json = nlohmann::json::parse(text, nullptr, false);
            problem = json.is_discarded() ? "it is not JSON" : problemWith(json, read);
        }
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

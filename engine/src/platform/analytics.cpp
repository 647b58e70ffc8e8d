/*
 * Appends each analytics event to a local file as one line of JSON. Constructing the object only
 * settles the path, next to the current world's preferences when a world exists; the first named
 * event creates the folder and opens the file. The descriptor then stays open for later events
 * until the destructor closes it. An event that cannot be written is dropped with a log message,
 * and the caller gets no result.
 */
#include "toy/platform/analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

#include "toy/core/log.h"
#include "toy/scene/world.h"
#include "toy/storage/preferences.h"

namespace toy {
namespace {

// ISO 8601 in UTC with milliseconds, e.g. 2024-05-01T10:20:30.123Z.
std::string utcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    const size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    // The date part takes 19 characters, so the suffix starts on its terminator; %03d keeps 7 ms
    // as ".007Z".
    std::snprintf(text + length, sizeof text - length, ".%03dZ", int(millis));
    return text;
}

DataPaths worldDataPaths() {
    if (!World::exists()) return DataPaths();
    // A bare file name has an empty parent path, which is replaced by "." for the working
    // directory.
    const std::filesystem::path folder = World::current().prefs().file().parent_path();
    return DataPaths(folder.empty() ? std::filesystem::path(".") : folder);
}

}  // namespace

Analytics::Analytics() : Analytics(worldDataPaths()) {}

// The parameter is moved from first, so file_ is built from the member paths_, which must be
// declared before it.
Analytics::Analytics(DataPaths paths) : paths_(std::move(paths)), file_(paths_.file(kFileName)) {}

Analytics::~Analytics() {
    if (fd_ >= 0) close(fd_);
}

bool Analytics::open() {
    if (fd_ >= 0) return true;
    // One warning per run is enough: a folder that cannot be written stays so.
    if (openFailed_) return false;
    // ensureExists() warns by itself when the folder cannot be made.
    openFailed_ = true;
    // The flag is already raised, so a failure here or in ::open leaves it set and later calls
    // return at once.
    if (!paths_.ensureExists()) return false;
    fd_ = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        log::warning("Analytics: cannot open ", file_, ": ", std::strerror(errno), "; events are dropped");
        return false;
    }
    openFailed_ = false;
    return fd_ >= 0;
}

void Analytics::logEvent(std::string_view name, const AnalyticsParams& params) {
    if (name.empty()) {
        log::warning("Analytics: an event without a name was dropped");
        return;
    }
    if (!open()) return;
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& entry : params)
        std::visit([&](const auto& v) { values[entry.first] = v; }, entry.second);
    const nlohmann::ordered_json event = {{"time", utcNow()}, {"event", name}, {"params", values}};
    // Broken UTF-8 in a parameter is replaced rather than losing the event.
    const std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // The newline is already part of the line, so text and terminator go out in one append with no
    // buffer to flush.
    const ssize_t written = ::write(fd_, line.data(), line.size());
    if (written != ssize_t(line.size()))
        log::warning("Analytics: event \"", name, "\" not fully written to ", file_, ": ",
                     written < 0 ? std::strerror(errno) : "short write");
}

}  // namespace toy

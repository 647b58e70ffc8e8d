// Analytics: named events with parameters, kept on this machine. Each event is one
// JSON line appended to "analytics.jsonl" in the data folder, written with a single
// append so that lines of concurrent runs never interleave. Nothing leaves the machine.
// A folder or file that cannot be written drops the event with one warning.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "toy/storage/data_paths.h"

namespace toy {

using AnalyticsValue = std::variant<std::string, std::int64_t, double>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

class Analytics {
public:
    explicit Analytics(DataPaths paths = DataPaths());
    ~Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    // Parameters keep their order in the line; an empty name is refused with a warning.
    void logEvent(std::string_view name, const AnalyticsParams& params = {});

    const std::filesystem::path& file() const { return file_; }

    static constexpr const char* kFileName = "analytics.jsonl";

private:
    bool open();

    DataPaths paths_;
    std::filesystem::path file_;
    int fd_ = -1;
    bool openFailed_ = false;
};

}  // namespace toy

// Analytics: named events with parameters, kept on this machine; one per World
// (world.system<Analytics>()). Each event is one JSON line appended to "analytics.jsonl"
// in the data folder, with a single append so that lines of concurrent runs never
// interleave. Nothing leaves the machine. A folder that cannot be written drops the
// events with one warning.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "toy/scene/system.h"
#include "toy/storage/data_paths.h"

namespace toy {

using AnalyticsValue = std::variant<std::string, std::int64_t, double>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

class Analytics : public System {
public:
    // The folder of the live World's preference file (the data folder, or the folder a
    // test or the --prefs option chose), else the default data folder.
    Analytics();
    explicit Analytics(DataPaths paths);
    ~Analytics() override;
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

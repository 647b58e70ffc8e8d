// The cost of one analytics event on the main thread: a JSON line and one append.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "toy/platform/analytics.h"

namespace {

void BM_AnalyticsLogEvent(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("toy_bench_analytics_" + std::to_string(getpid()));
    {
        toy::Analytics analytics{toy::DataPaths(folder)};
        for (auto _ : state)
            analytics.logEvent("minigame_step", {{"step", "salon_wash"}, {"index", 3}, {"seconds", 12.5}});
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AnalyticsLogEvent);

}  // namespace

// What --report-startup prints at exit: when the first frame was shown, as wall-clock
// time (so that a launcher can subtract the moment it started the process) and as time
// since main() began, and the peak resident memory of the process.
#pragma once

#include <chrono>
#include <optional>
#include <ostream>

class StartupReport {
public:
    StartupReport() : mainStarted_(std::chrono::steady_clock::now()) {}

    // The first call counts.
    void framePresented();
    void print(std::ostream& out) const;
    // VmHWM of /proc/self/status in kB; none where there is no such file.
    static std::optional<long> peakResidentKb();

private:
    std::chrono::steady_clock::time_point mainStarted_;
    std::optional<std::chrono::steady_clock::duration> sinceMain_;
    std::optional<std::chrono::system_clock::time_point> presentedAt_;
};

/*
 * Records the first frame on the wall clock and as a steady-clock duration, then prints both with
 * the peak memory read from the kernel's status file.
 */
#include "startup_report.h"

#include <fstream>
#include <string>

void StartupReport::framePresented() {
    // Both fields are set in the same call, so print can test presentedAt_ alone before reading
    // sinceMain_.
    if (presentedAt_) return;
    presentedAt_ = std::chrono::system_clock::now();
    sinceMain_ = std::chrono::steady_clock::now() - mainStarted_;
}

void StartupReport::print(std::ostream& out) const {
    using namespace std::chrono;
    if (presentedAt_) {
        out << "report: first frame shown at unix ns "
            << duration_cast<nanoseconds>(presentedAt_->time_since_epoch()).count() << ", "
            << duration<double, std::milli>(*sinceMain_).count() << " ms after main()\n";
    } else {
        out << "report: no frame was shown\n";
    }
    if (const auto kb = peakResidentKb()) out << "report: peak resident memory " << *kb << " kB\n";
}

std::optional<long> StartupReport::peakResidentKb() {
    std::ifstream status("/proc/self/status");
    // From "VmHWM:   20480 kB", stol skips the blanks and stops at the unit, giving 20480.
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
    return std::nullopt;
}

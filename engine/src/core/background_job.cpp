/*
 * Runs its work at most once and collects what it logs, so that the lines can be written later by
 * whoever calls deliverLog(). An exception from the work becomes an error line and does not reach
 * the caller.
 */
#include "toy/core/background_job.h"

#include <exception>

namespace toy {

BackgroundJob::BackgroundJob(std::string name, std::function<void()> work)
    : name_(std::move(name)), work_(std::move(work)) {}

void BackgroundJob::execute() {
    const LogRedirect redirect(lines_);
    try {
        if (work_) work_();
    } catch (const std::exception& e) {
        log::error("background job ", name_, " failed: ", e.what());
    } catch (...) {
        log::error("background job ", name_, " failed");
    }
    work_ = nullptr;  // what it captured goes with it
    // Set after the last log line, because deliverLog() reads lines_ only once the job is done.
    done_.store(true, std::memory_order_release);
}

void BackgroundJob::run() {
    // A second caller arriving during the work waits for it to finish.
    std::call_once(once_, [this] { execute(); });
}

void BackgroundJob::deliverLog() {
    if (delivered_ || !done()) return;
    delivered_ = true;
    for (const LogLine& line : lines_) log::write(line.level, line.text);
    lines_.clear();
}

}  // namespace toy

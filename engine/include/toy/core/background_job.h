// BackgroundJob: one piece of work made to run off the frame (a shape's pixels, a sound's
// samples) on data of its own, handing back a finished result. It runs once, by whoever needs
// it first: the background worker, or the frame that cannot wait for it (run() then does it at
// once, or waits for the worker to end it). An exception inside it is one error line. What it
// logs is kept, on whichever thread it ran, and reaches the log when the frame collects the
// result (deliverLog()), or never, when the result is dropped.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "toy/core/log.h"

namespace toy {

class BackgroundJob {
public:
    BackgroundJob(std::string name, std::function<void()> work);
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    // Runs it now unless it has run; waits while another thread runs it.
    void run();
    bool done() const { return done_.load(std::memory_order_acquire); }
    // The frame's thread: the lines it logged, logged once, when it is done.
    void deliverLog();
    const std::string& name() const { return name_; }

private:
    void execute();

    std::string name_;
    std::function<void()> work_;
    std::once_flag once_;
    std::atomic<bool> done_{false};
    std::vector<LogLine> lines_;  // written inside the once, read once done
    bool delivered_ = false;
};

}  // namespace toy

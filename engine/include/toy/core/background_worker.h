// BackgroundWorker: runs BackgroundJobs off the frame, in the order they were given. On a
// desktop it has one thread of its own; where there are no threads (the browser build) or
// when asked for, it runs them in slices of the frame instead: runSlice() runs queued jobs
// until its few milliseconds are used. clear() drops the jobs that have not started (one
// that runs ends first). The thread is joined when the worker goes, after the job it runs.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "toy/core/background_job.h"
#include "toy/core/background_mode.h"

namespace toy {

class BackgroundWorker {
public:
    using Mode = BackgroundMode;
    // What a frame gives the jobs in the slices mode.
    static constexpr std::chrono::milliseconds kSlice{4};

    explicit BackgroundWorker(Mode mode = kDefaultBackgroundMode);
    ~BackgroundWorker();
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    void submit(std::shared_ptr<BackgroundJob> job);
    void clear();
    // The slices mode: runs queued jobs, the first at least, until `budget` has passed. The
    // thread mode: nothing (its thread runs them).
    void runSlice(std::chrono::steady_clock::duration budget = kSlice);
    Mode mode() const { return mode_; }
    // Jobs given and not yet started.
    size_t queued() const;

private:
    void loop();
    std::shared_ptr<BackgroundJob> next();

    const Mode mode_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<BackgroundJob>> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace toy

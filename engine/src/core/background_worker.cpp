/*
 * Runs submitted jobs in the order they came, either on its own thread or in slices on the
 * caller's thread. The mutex covers only the queue and the stop flag; jobs run outside it, so
 * submit() does not wait for a running job.
 */
#include "toy/core/background_worker.h"

namespace toy {

BackgroundWorker::BackgroundWorker(Mode mode) : mode_(mode) {
    if (mode_ == Mode::Thread) thread_ = std::thread([this] { loop(); });
}

BackgroundWorker::~BackgroundWorker() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        // Waiting jobs are dropped, but one already running is finished before join() returns.
        queue_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void BackgroundWorker::submit(std::shared_ptr<BackgroundJob> job) {
    if (!job || job->done()) return;
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void BackgroundWorker::clear() {
    const std::lock_guard lock(mutex_);
    queue_.clear();
}

size_t BackgroundWorker::queued() const {
    const std::lock_guard lock(mutex_);
    return queue_.size();
}

std::shared_ptr<BackgroundJob> BackgroundWorker::next() {
    const std::lock_guard lock(mutex_);
    if (queue_.empty()) return nullptr;
    auto job = std::move(queue_.front());
    queue_.pop_front();
    return job;
}

// The budget is checked after each job, so at least one runs even with a budget of 0. With 2 ms
// and jobs of 1.5 ms, two run and take 3 ms.
void BackgroundWorker::runSlice(std::chrono::steady_clock::duration budget) {
    if (mode_ != Mode::Slices) return;
    const auto end = std::chrono::steady_clock::now() + budget;
    while (auto job = next()) {
        job->run();
        if (std::chrono::steady_clock::now() >= end) break;
    }
}

void BackgroundWorker::loop() {
    for (;;) {
        std::shared_ptr<BackgroundJob> job;
        {
            std::unique_lock lock(mutex_);
            // The condition also covers a job submitted before the wait began and wake-ups without
            // cause.
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        job->run();
    }
}

}  // namespace toy

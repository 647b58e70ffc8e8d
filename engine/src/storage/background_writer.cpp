/*
 * Runs a write callback on one background thread per writer. Jobs pass through a single pending
 * slot, where a newer one replaces one not yet started, and outcomes gather until takeFinished()
 * collects them. A count shared by all writers lets waitForEveryWriter() wait for the whole
 * process. Builds without threads write inside submit() instead.
 */
#include "toy/storage/background_writer.h"

#include <utility>

// Emscripten builds without pthreads cannot start a thread.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define TOY_WRITES_ON_CALLER 1
#else
#define TOY_WRITES_ON_CALLER 0
#endif

namespace toy {
namespace {

// The writes handed over and not yet ended, across every writer.
struct Unfinished {
    std::mutex mutex;
    std::condition_variable none;
    int count = 0;
};

Unfinished& unfinished() {
    static Unfinished writes;
    return writes;
}

}  // namespace

BackgroundWriter::BackgroundWriter(Write write) : write_(std::move(write)) {}

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    // The thread exists only once something was submitted; joining lets run() finish the pending
    // job first.
    if (thread_.joinable()) thread_.join();
}

void BackgroundWriter::submit(std::uint64_t id, std::string contents) {
#if TOY_WRITES_ON_CALLER
    Outcome outcome = perform({id, std::move(contents)});
    std::lock_guard lock(mutex_);
    finished_.push_back(std::move(outcome));
#else
    {
        std::lock_guard lock(mutex_);
        // A replaced job hands its place in the count to its successor. If 2 and then 3 arrive
        // while 1 is being written, the count is 2, and 2 never gets an outcome.
        if (!pending_) {
            std::lock_guard count(unfinished().mutex);
            ++unfinished().count;
        }
        pending_ = Job{id, std::move(contents)};
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
#endif
}

void BackgroundWriter::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    // A job being written has already left pending_, so busy_ must be checked too.
    idle_.wait(lock, [this] { return !busy_ && !pending_; });
}

std::vector<BackgroundWriter::Outcome> BackgroundWriter::takeFinished() {
    std::lock_guard lock(mutex_);
    return std::exchange(finished_, {});
}

void BackgroundWriter::waitForEveryWriter() {
    std::unique_lock lock(unfinished().mutex);
    unfinished().none.wait(lock, [] { return unfinished().count == 0; });
}

void BackgroundWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return pending_ || stopping_; });
        // Stopping still writes what was handed over: nothing is lost at exit.
        if (!pending_) return;
        Job job = std::move(*pending_);
        pending_.reset();
        busy_ = true;
        // Unlocked during the write, so submit() need not wait for the disk.
        lock.unlock();
        Outcome outcome = perform(std::move(job));
        lock.lock();
        finished_.push_back(std::move(outcome));
        busy_ = false;
        if (!pending_) idle_.notify_all();
        {
            std::lock_guard count(unfinished().mutex);
            if (--unfinished().count == 0) unfinished().none.notify_all();
        }
    }
}

BackgroundWriter::Outcome BackgroundWriter::perform(Job job) {
    std::vector<LogLine> lines;
    bool written = false;
    {
        // Log lines are collected into the outcome, so whoever takes it decides when to print
        // them.
        LogRedirect redirect(lines);
        written = write_(job.contents);
    }
    return {job.id, written, std::move(lines)};
}

}  // namespace toy

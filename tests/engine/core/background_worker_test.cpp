#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "toy/core/background_worker.h"

namespace toy::test {
namespace {

using namespace std::chrono_literals;

std::shared_ptr<BackgroundJob> counting(std::atomic<int>& runs) {
    return std::make_shared<BackgroundJob>("count", [&runs] { ++runs; });
}

// Each job runs once, whether the worker gets to it first or the frame claims it; the frame
// waits for one the worker is running.
TEST(BackgroundWorkerTest, EveryJobRunsOnceWhoeverNeedsItFirst) {
    for (BackgroundMode mode : {BackgroundMode::Thread, BackgroundMode::Slices}) {
        BackgroundWorker worker(mode);
        std::vector<std::atomic<int>> runs(64);
        std::vector<std::shared_ptr<BackgroundJob>> jobs;
        for (auto& r : runs) {
            jobs.push_back(counting(r));
            worker.submit(jobs.back());
        }
        for (size_t i = 0; i < jobs.size(); i += 3) jobs[i]->run();  // claimed by the frame
        worker.runSlice();
        for (auto& job : jobs) job->run();
        for (auto& job : jobs) EXPECT_TRUE(job->done());
        for (auto& r : runs) EXPECT_EQ(r.load(), 1);
    }
}

// What a job logs, and an exception inside it, reach the log when the frame collects it, once.
TEST(BackgroundWorkerTest, ItsLinesAndItsFailureAreLoggedOnTheFrameOnce) {
    BackgroundWorker worker(BackgroundMode::Thread);
    auto talks = std::make_shared<BackgroundJob>("talks", [] { log::warning("no picture for the bee"); });
    auto throws = std::make_shared<BackgroundJob>("throws", [] { throw std::runtime_error("bad shape"); });
    LogCapture log;
    worker.submit(talks);
    worker.submit(throws);
    while (!talks->done() || !throws->done()) std::this_thread::sleep_for(1ms);
    EXPECT_EQ(log.lines().size(), 0u) << "nothing is written from the worker's thread";
    auto onFrame = std::make_shared<BackgroundJob>("on the frame", [] { log::warning("kept too"); });
    onFrame->run();
    EXPECT_EQ(log.lines().size(), 0u) << "the frame's own run keeps its lines for the result's taker";
    onFrame->deliverLog();
    talks->deliverLog();
    throws->deliverLog();
    throws->deliverLog();
    EXPECT_EQ(log.count("no picture for the bee", LogLevel::Warning), 1);
    EXPECT_EQ(log.count("background job throws failed: bad shape", LogLevel::Error), 1);
    EXPECT_EQ(log.count("kept too", LogLevel::Warning), 1);
    EXPECT_EQ(log.lines().size(), 3u);
}

// Without a thread, jobs wait for the frame's slices: at least one a slice, then as many as
// fit in its time.
TEST(BackgroundWorkerTest, SlicesRunOnTheFrameAtLeastOneAJob) {
    BackgroundWorker worker(BackgroundMode::Slices);
    std::atomic<int> runs{0};
    for (int i = 0; i < 3; ++i) worker.submit(counting(runs));
    EXPECT_EQ(runs.load(), 0);
    worker.runSlice(0ms);
    EXPECT_EQ(runs.load(), 1);
    EXPECT_EQ(worker.queued(), 2u);
    worker.runSlice(1s);
    EXPECT_EQ(runs.load(), 3);
    EXPECT_EQ(worker.queued(), 0u);
}

// Dropping the queue and ending the worker wait only for the job that runs.
TEST(BackgroundWorkerTest, ClearAndExitWaitOnlyForTheRunningJob) {
    std::atomic<bool> started{false}, release{false};
    std::atomic<int> later{0};
    auto busy = std::make_shared<BackgroundJob>("busy", [&] {
        started = true;
        while (!release) std::this_thread::sleep_for(1ms);
    });
    std::thread releaser;
    {
        BackgroundWorker worker(BackgroundMode::Thread);
        worker.submit(busy);
        while (!started) std::this_thread::sleep_for(1ms);
        worker.submit(counting(later));
        worker.clear();
        EXPECT_EQ(worker.queued(), 0u);
        worker.submit(counting(later));
        releaser = std::thread([&] {
            std::this_thread::sleep_for(20ms);
            release = true;
        });
    }  // joins after the busy job, without running what waits
    releaser.join();
    EXPECT_TRUE(busy->done());
    EXPECT_EQ(later.load(), 0);
}

}  // namespace
}  // namespace toy::test

// Runs one file's writes on a thread of its own, so that the frame does not wait on the disk.
// Each write is handed over as the file's whole contents; when several pile up before the
// thread gets to them, only the latest is written. The log belongs to the main thread, so
// what a write logs is held and handed back with its outcome by takeFinished(). Where the
// build has no threads (the browser), a write runs at once on the caller's thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "toy/core/log.h"

namespace toy {

class BackgroundWriter {
public:
    // Writes the contents; false when they did not reach the file.
    using Write = std::function<bool(const std::string& contents)>;

    struct Outcome {
        std::uint64_t id;  // as given to submit()
        bool written;
        std::vector<LogLine> lines;  // what the write logged, for the main thread to write
    };

    explicit BackgroundWriter(Write write);
    // Finishes the write handed over last before returning.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Replaces any write not yet started; the thread starts on the first call.
    void submit(std::uint64_t id, std::string contents);
    // Returns once every write handed over has ended.
    void waitUntilIdle();
    // The outcomes of the writes that ended since the last call, oldest first.
    std::vector<Outcome> takeFinished();
    // Returns once every writer of the process has ended the writes handed to it, so that a
    // file read after a save is read whole and new, whichever store saved it.
    static void waitForEveryWriter();

private:
    struct Job {
        std::uint64_t id;
        std::string contents;
    };

    void run();
    Outcome perform(Job job);

    Write write_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<Job> pending_;
    bool busy_ = false;
    bool stopping_ = false;
    std::vector<Outcome> finished_;
    std::thread thread_;
};

}  // namespace toy

/*
 * Replaces a file so that readers see either the old contents or the new, never a half-written
 * mix. write() fills a temporary file beside the target, syncs and closes it, renames it over the
 * target and then syncs the folder. Each step goes through run(), where a failure can be injected.
 * A failure up to the rename removes the temporary file and leaves the target untouched.
 */
#include "toy/storage/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "toy/core/log.h"

namespace toy {
namespace {

std::optional<AtomicFile::Step> injectedFailure;

const char* describe(AtomicFile::Step step) {
    switch (step) {
        case AtomicFile::Step::Create:
            return "create the temporary file";
        case AtomicFile::Step::Write:
            return "write";
        case AtomicFile::Step::Sync:
            return "flush to disk";
        case AtomicFile::Step::Rename:
            return "replace the file";
        case AtomicFile::Step::SyncFolder:
            return "flush the folder";
    }
    return "?";
}

// Runs one step; an injected failure stands in for the system call failing with EIO.
template <class Call>
bool run(AtomicFile::Step step, Call call) {
    // An empty optional equals no step, so normally the call just runs.
    if (injectedFailure == step) {
        errno = EIO;
        return false;
    }
    return call();
}

// write() may accept only part of the data: if it takes 4 of 10 bytes, the loop goes on with the
// other 6. A call interrupted by a signal is retried.
bool writeAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        contents.remove_prefix(size_t(written));
    }
    return true;
}

// Adds to the target's own path because rename() works only within one filesystem. The process id
// and the counter keep parallel saves apart, as in "save.json.tmp-4711-0".
std::filesystem::path temporaryPath(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temporary = target;
    temporary += ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    return temporary;
}

bool fail(const std::filesystem::path& target, AtomicFile::Step step) {
    log::error("Cannot save ", target, ": could not ", describe(step), " (", std::strerror(errno), ")");
    return false;
}

}  // namespace

bool AtomicFile::write(const std::filesystem::path& target, std::string_view contents) {
    const std::filesystem::path temporary = temporaryPath(target);
    int fd = -1;
    if (!run(Step::Create, [&] {
            // O_EXCL makes the open fail if the name already exists, so another file is not
            // overwritten.
            fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            return fd >= 0;
        }))
        return fail(target, Step::Create);

    const auto abandon = [&](Step step) {
        // close() and unlink() may change errno, and fail() reports the error of the step itself.
        const int saved = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        errno = saved;
        return fail(target, step);
    };
    if (!run(Step::Write, [&] { return writeAll(fd, contents); })) return abandon(Step::Write);
    // close() can report a delayed write error, so it belongs to the sync step.
    if (!run(Step::Sync, [&] {
            const bool synced = ::fsync(fd) == 0;
            // fd becomes -1 before the result is known, so abandon() cannot close the same
            // descriptor again. The close happens even when fsync() failed.
            const bool closed = ::close(std::exchange(fd, -1)) == 0;
            return synced && closed;
        }))
        return abandon(Step::Sync);
    if (!run(Step::Rename, [&] { return ::rename(temporary.c_str(), target.c_str()) == 0; }))
        return abandon(Step::Rename);

    // The new contents are in place; syncing the folder makes the rename itself durable.
    // Filesystems that cannot sync a folder say EINVAL: there is nothing more to do there.
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    // A failure here only warns and write() still returns true, because the target already has its
    // new contents.
    if (!run(Step::SyncFolder, [&] {
            const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (folderFd < 0) return false;
            const bool synced = ::fsync(folderFd) == 0 || errno == EINVAL;
            const int saved = errno;
            ::close(folderFd);
            errno = saved;
            return synced;
        }))
        log::warning("Saved ", target, " but could not ", describe(Step::SyncFolder), " (",
                     std::strerror(errno), "); the change may not survive a power loss");
    return true;
}

// The failure lasts for the lifetime of this object. There is one shared slot, so a second object
// replaces the first one's step, and whichever is destroyed first clears it.
AtomicFile::InjectedFailure::InjectedFailure(Step step) { injectedFailure = step; }
AtomicFile::InjectedFailure::~InjectedFailure() { injectedFailure.reset(); }

}  // namespace toy

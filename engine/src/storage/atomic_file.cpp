#include "toy/storage/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "toy/core/log.h"
#include "toy/storage/data_paths.h"

namespace toy {
namespace {

// Set by tests on the main thread and read by whichever thread writes.
constexpr int kNoFailure = -1;
std::atomic<int> injectedFailure{kNoFailure};

const char* describe(AtomicFile::Step step) {
    switch (step) {
        case AtomicFile::Step::Create:
            return "create the temporary file";
        case AtomicFile::Step::Write:
            return "write";
        case AtomicFile::Step::Sync:
            return "flush to disk";
        case AtomicFile::Step::Rename:
            return "put the new file in place";
        case AtomicFile::Step::SyncFolder:
            return "flush the folder";
    }
    return "?";
}

// Runs one step; an injected failure stands in for the system call failing with EIO.
template <class Call>
bool run(AtomicFile::Step step, Call call) {
    if (injectedFailure.load() == int(step)) {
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

constexpr std::string_view kTemporaryMark = ".tmp-";

std::filesystem::path temporaryPath(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temporary = target;
    temporary += std::string(kTemporaryMark) + std::to_string(getpid()) + "-" + std::to_string(counter++);
    return temporary;
}

// Where the new contents go: a symlink is followed (a link made on purpose stays a link, and
// its target is replaced in the target's own folder), and what is found at the end must be a
// regular file or nothing yet. A device, a FIFO or a folder is never replaced.
std::optional<std::filesystem::path> destination(const std::filesystem::path& target, std::string& problem) {
    namespace fs = std::filesystem;
    fs::path path = target;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        const fs::file_status status = fs::symlink_status(path, error);
        if (status.type() == fs::file_type::not_found) return path;
        if (error) {
            problem = error.message();
            return std::nullopt;
        }
        if (fs::is_regular_file(status)) return path;
        if (!fs::is_symlink(status)) {
            problem = "it is not a regular file";
            return std::nullopt;
        }
        const fs::path link = fs::read_symlink(path, error);
        if (error) {
            problem = error.message();
            return std::nullopt;
        }
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    problem = "too many symbolic links";
    return std::nullopt;
}

bool fail(const std::filesystem::path& target, AtomicFile::Step step) {
    log::error("Cannot save ", target, ": could not ", describe(step), " (", std::strerror(errno), ")");
    return false;
}

}  // namespace

namespace {

// The contents in a new temporary file beside `target`, flushed to disk; none (logged) when
// that fails, and then nothing is left behind.
std::optional<std::filesystem::path> writeTemporary(const std::filesystem::path& target,
                                                    std::string_view contents) {
    using Step = AtomicFile::Step;
    std::filesystem::path temporary = temporaryPath(target);
    int fd = -1;
    if (!run(Step::Create, [&] {
            fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            return fd >= 0;
        })) {
        fail(target, Step::Create);
        return std::nullopt;
    }
    const auto abandon = [&](Step step) -> std::optional<std::filesystem::path> {
        const int saved = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        errno = saved;
        fail(target, step);
        return std::nullopt;
    };
    if (!run(Step::Write, [&] { return writeAll(fd, contents); })) return abandon(Step::Write);
    // close() can report a delayed write error, so it belongs to the sync step.
    if (!run(Step::Sync, [&] {
            const bool synced = ::fsync(fd) == 0;
            const bool closed = ::close(std::exchange(fd, -1)) == 0;
            return synced && closed;
        }))
        return abandon(Step::Sync);
    return temporary;
}

// Syncing the folder makes a rename or link itself durable. Filesystems that cannot sync a
// folder say EINVAL: there is nothing more to do there.
void syncFolder(const std::filesystem::path& target) {
    using Step = AtomicFile::Step;
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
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
}

// Link errors of file systems that have no hard links (FAT, some network and browser ones).
bool noLinksHere(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == ENOTSUP || error == ENOSYS || error == EMLINK;
}

}  // namespace

bool AtomicFile::write(const std::filesystem::path& requested, std::string_view contents) {
    std::string problem;
    const auto resolved = destination(requested, problem);
    if (!resolved) {
        log::error("Cannot save ", requested, ": ", problem, "; it is left as it is");
        return false;
    }
    const std::filesystem::path& target = *resolved;
    const auto temporary = writeTemporary(target, contents);
    if (!temporary) return false;
    if (!run(Step::Rename, [&] { return ::rename(temporary->c_str(), target.c_str()) == 0; })) {
        const int saved = errno;
        ::unlink(temporary->c_str());
        errno = saved;
        return fail(target, Step::Rename);
    }
    syncFolder(target);
    DataPaths::persistChanges();
    return true;
}

AtomicFile::Created AtomicFile::create(const std::filesystem::path& target, std::string_view contents) {
    const auto temporary = writeTemporary(target, contents);
    if (!temporary) return Created::Failed;
    bool placed = false;
    const bool ran = run(Step::Rename, [&] {
        if (::link(temporary->c_str(), target.c_str()) == 0) return placed = true;
        if (!noLinksHere(errno)) return false;
        const int reserved = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (reserved < 0) return false;
        ::close(reserved);
        if (::rename(temporary->c_str(), target.c_str()) == 0) return true;
        const int saved = errno;
        ::unlink(target.c_str());
        errno = saved;
        return false;
    });
    const int saved = errno;
    if (!ran || placed) ::unlink(temporary->c_str());  // renamed away otherwise
    errno = saved;
    if (!ran) {
        if (errno == EEXIST) return Created::Exists;
        fail(target, Step::Rename);
        return Created::Failed;
    }
    syncFolder(target);
    DataPaths::persistChanges();
    return Created::Yes;
}

int AtomicFile::removeStaleTemporaries(const std::filesystem::path& target) {
    namespace fs = std::filesystem;
    const std::string prefix = target.filename().string() + std::string(kTemporaryMark);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : ".";
    int removed = 0;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        // Ours are "<name>.tmp-PID-N": a writer that is still running may be mid-save.
        const std::string_view rest = std::string_view(name).substr(prefix.size());
        const size_t dash = rest.find('-');
        if (dash == std::string_view::npos) continue;
        long pid = 0;
        const auto [stop, failed] = std::from_chars(rest.data(), rest.data() + dash, pid);
        std::error_code ignored;
        if (failed != std::errc() || stop != rest.data() + dash || pid <= 0 || !it->is_regular_file(ignored))
            continue;
        const bool alive = pid != long(getpid()) && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
        if (!alive && fs::remove(it->path(), ignored)) ++removed;
    }
    if (removed) log::info("Removed ", removed, " unfinished save(s) of ", target, " left by earlier runs");
    return removed;
}

AtomicFile::InjectedFailure::InjectedFailure(Step step) { injectedFailure = int(step); }
AtomicFile::InjectedFailure::~InjectedFailure() { injectedFailure = kNoFailure; }

}  // namespace toy

// Replaces a file's contents all at once: the new contents go to a temporary file in the
// same folder, which is flushed to disk and renamed over the target, then the folder is
// synced. A failed write leaves the old file whole, logs one line and returns false. A folder
// that cannot be synced after the rename is only a warning: the new contents are in place.
// create() makes a new file the same way but never replaces one.
#pragma once

#include <filesystem>
#include <string_view>

namespace toy {

class AtomicFile {
public:
    enum class Step { Create, Write, Sync, Rename, SyncFolder };
    enum class Created { Yes, Exists, Failed };

    // A symlinked target is followed and its target replaced; a target that exists and is not
    // a regular file (a device, a FIFO, a folder) is refused with one line.
    static bool write(const std::filesystem::path& target, std::string_view contents);
    // A new file, whole or not at all: the temporary file is linked in under the target's
    // name, which fails when anything is there, even a file another writer made a moment
    // before (Exists, nothing logged: the caller picks another name). Where the file system
    // has no links, the name is first taken by an exclusive create and the temporary file
    // renamed over that empty file. Failed logs one line and leaves nothing behind.
    static Created create(const std::filesystem::path& target, std::string_view contents);
    // Deletes the temporary files that writes of `target` by processes no longer running left
    // behind (a kill in mid-save); returns how many.
    static int removeStaleTemporaries(const std::filesystem::path& target);

    // Makes every write fail at `step` while it lives, as a full disk or a lost device
    // would; lets tests reach the failure paths even as root, who ignores permissions.
    class InjectedFailure {
    public:
        explicit InjectedFailure(Step step);
        ~InjectedFailure();
        InjectedFailure(const InjectedFailure&) = delete;
        InjectedFailure& operator=(const InjectedFailure&) = delete;
    };
};

}  // namespace toy

// Reads the files the game keeps between runs (preferences, window settings) only when they
// are regular files: a FIFO, a device or a folder at that path is never read, and opening one
// does not wait for a writer (it is opened non-blocking and its type checked on the open
// descriptor, so nothing can swap the file between the check and the read).
#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>

namespace toy {

struct RegularFile {
    enum class Result { Read, Missing, NotRegular, TooLarge, Failed };

    // The whole file into `text` when it is a regular file of at most `maxBytes`.
    static Result read(const std::filesystem::path& file, std::string& text,
                       std::size_t maxBytes = std::numeric_limits<std::size_t>::max());
};

}  // namespace toy

// Photo album: the photos the game keeps, PNG files in one folder (World::photosFolder()).
// add() names a photo after what it shows and the moment ("salon 2027-01-02 10.15.42.png",
// then "-2", "-3" for more in the same second) and writes it whole or not at all, never
// over an earlier file. photos() lists them newest first; load() reads one, refusing files
// too big to be a photo of ours before decoding them.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "toy/render/image.h"

namespace toy {

class PhotoAlbum {
public:
    static constexpr std::uintmax_t kMaxFileBytes = 32u << 20;
    static constexpr int kMaxSide = 4096;

    explicit PhotoAlbum(std::filesystem::path folder) : folder_(std::move(folder)) {}

    const std::filesystem::path& folder() const { return folder_; }

    // The new file; none, with one log line, when the folder cannot be made or written.
    // The folder is made when missing. `label` keeps letters, digits, spaces, '-' and '_'.
    std::optional<std::filesystem::path> add(const Image& photo, std::string_view label) const;
    // The PNG files of the folder, newest first (by time written, then name); none when the
    // folder is missing or unreadable.
    std::vector<std::filesystem::path> photos() const;
    // One photo; none (one warning) when it is not a PNG of at most kMaxSide a side and
    // kMaxFileBytes, or cannot be decoded.
    static std::optional<Image> load(const std::filesystem::path& file);

private:
    std::filesystem::path folder_;
};

}  // namespace toy

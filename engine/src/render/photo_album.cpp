/*
 * Keeps photos as PNG files in one folder, with no index besides the folder itself. add encodes a
 * photo, names it after its label and the local time and writes it; photos lists the files, newest
 * first; load reads one back after checking its size in bytes and in pixels. Failures in add and
 * load give an empty result.
 */
#include "toy/render/photo_album.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <system_error>

#include "toy/core/log.h"
#include "toy/storage/atomic_file.h"
#include "toy/storage/regular_file.h"

namespace toy {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxTries = 1000;

// Keeps the label within one file name: a/b.c becomes a-b-c, so it adds neither a folder nor an
// extension.
std::string safeLabel(std::string_view label) {
    std::string out;
    for (const char c : label)
        out += std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '-' || c == '_' ? c : '-';
    return out.empty() ? "photo" : out;
}

// Exact only to the second, so two photos with the same label can get the same name; add then puts
// a number behind it.
std::string momentName() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof(text), "%Y-%m-%d %H.%M.%S", &local);
    return text;
}

bool isPng(const fs::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension == ".png";
}

// Width and height from a PNG's header (its first chunk), without decoding it.
std::optional<std::pair<uint32_t, uint32_t>> pngSize(std::string_view bytes) {
    static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    // The 24 bytes are the 8-byte signature, the chunk's length at 8 and type at 12, the width at
    // 16 and the height at 20.
    if (bytes.size() < 24 || !bytes.starts_with(kSignature) || bytes.substr(12, 4) != "IHDR")
        return std::nullopt;
    const auto word = [&](size_t at) {
        uint32_t v = 0;
        // The most significant byte comes first: 0, 0, 2, 128 gives 2 * 256 + 128 = 640.
        for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return std::pair{word(16), word(20)};
}

}  // namespace

std::optional<fs::path> PhotoAlbum::add(const Image& photo, std::string_view label) const {
    // Encoded before the folder is made, so a photo that cannot be encoded leaves nothing on disk.
    const std::vector<uint8_t> png = photo.encodePng();
    if (png.empty()) return std::nullopt;
    std::error_code error;
    fs::create_directories(folder_, error);
    if (error) {
        log::error("Cannot keep the photo: the folder ", folder_, " cannot be made (", error.message(), ")");
        return std::nullopt;
    }
    const std::string stem = safeLabel(label) + " " + momentName();
    const std::string_view contents(reinterpret_cast<const char*>(png.data()), png.size());
    // A taken name moves on to the next one: the plain stem, then -2, -3 and so on up to -1000.
    // Any other failure ends the search at once.
    for (int n = 1; n <= kMaxTries; ++n) {
        const fs::path file = folder_ / (stem + (n > 1 ? "-" + std::to_string(n) : "") + ".png");
        switch (AtomicFile::create(file, contents)) {
            case AtomicFile::Created::Yes:
                log::info("Photo kept in ", file);
                return file;
            case AtomicFile::Created::Exists:
                continue;
            case AtomicFile::Created::Failed:
                return std::nullopt;
        }
    }
    log::error("Cannot keep the photo: ", kMaxTries, " photos named \"", stem, "\" are already in ", folder_);
    return std::nullopt;
}

std::vector<fs::path> PhotoAlbum::photos() const {
    struct Found {
        fs::path file;
        fs::file_time_type time;
    };
    std::vector<Found> found;
    std::error_code error;
    // An error ends the listing and what was found so far is returned; a missing folder gives an
    // empty list.
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (!isPng(it->path()) || !it->is_regular_file(ignored)) continue;
        // If the time cannot be read, last_write_time returns the earliest possible one, so the
        // file sorts towards the end.
        found.push_back({it->path(), it->last_write_time(ignored)});
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        // Equal times fall back to the name, because a directory is listed in no particular order.
        if (a.time != b.time) return a.time > b.time;
        return a.file.filename() > b.file.filename();
    });
    std::vector<fs::path> out;
    for (Found& f : found) out.push_back(std::move(f.file));
    return out;
}

std::optional<Image> PhotoAlbum::load(const fs::path& file) {
    std::string bytes;
    const auto read = RegularFile::read(file, bytes, kMaxFileBytes);
    if (read != RegularFile::Result::Read) {
        log::warning("Photo ", file, " skipped: ",
                     read == RegularFile::Result::TooLarge ? "it is too big" : "it cannot be read");
        return std::nullopt;
    }
    // The header is checked before decoding, because a small file can declare a huge picture and
    // decoding needs memory for all its pixels.
    const auto size = pngSize(bytes);
    if (!size || size->first == 0 || size->second == 0 || size->first > uint32_t(kMaxSide) ||
        size->second > uint32_t(kMaxSide)) {
        log::warning("Photo ", file,
                     " skipped: ", size ? "its size is not that of a photo" : "it is not a PNG file");
        return std::nullopt;
    }
    return Image::decode({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, file.string());
}

}  // namespace toy

// The game's persistent preference store: int, float and string values by key, kept in one
// JSON file and saved atomically. A key holds one value of one type; reading it as another
// type gives the default. A damaged file is moved aside with one warning and its good values,
// if any, are kept. Main thread only; the frame's saves are written on a thread of their own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <variant>

#include "toy/storage/data_paths.h"

namespace toy {

class BackgroundWriter;

class Preferences {
public:
    using Value = std::variant<int, float, std::string>;

    // Reads `file` at once; a missing file is an empty store.
    explicit Preferences(std::filesystem::path file);
    // Saves what changed and waits for the file to be written.
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // The file the game uses: the `--prefs` flag value when given, else $TOYCOMPUTER_PREFS,
    // else prefs.json in the data folder.
    static std::filesystem::path resolvePath(const std::optional<std::string>& flag,
                                             const DataPaths& paths = DataPaths());

    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0.0f) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();

    // Writes every value now, on this thread; false (with one log line) when the file could not
    // be replaced.
    bool save();
    // Saves when something changed since the last save; the frame calls it at its end. The file
    // is written on the writer thread, so the frame does not wait for the disk. After a failed
    // save it waits for the next change instead of retrying every frame.
    void saveIfDirty();
    // Waits for the writer thread to finish the saves handed to it and takes their outcomes.
    void flush();
    // Replaces the values in memory with the file's; unsaved changes are dropped.
    void load();

    bool dirty() const { return dirty_; }
    const std::filesystem::path& file() const { return file_; }
    // The values in the file's typed form: {"key": {"int": 3}, "other": {"float": 0.5}}.
    nlohmann::json dump() const;

private:
    void set(const std::string& key, Value value);
    void changed();
    std::string contents() const;
    // Writes the log lines of ended background saves; a failed one that is still the latest
    // change leaves the store dirty and waiting for the next change.
    void takeOutcomes();
    static bool writeFile(const std::filesystem::path& file, const std::string& contents);
    // Renames the file to <file>.damaged (numbered when taken); says what happened, for the log.
    std::string moveAside() const;

    std::filesystem::path file_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    bool failedSinceChange_ = false;
    std::uint64_t changes_ = 0;                 // counts changes; names each background save
    std::unique_ptr<BackgroundWriter> writer_;  // last: it writes file_ until it is gone
};

}  // namespace toy

/*
 * Keeps typed key-value settings in memory and stores them as a JSON file. Setters mark the store
 * dirty; saveIfDirty() hands a snapshot to the background writer, while save() writes on the
 * calling thread. Results of background writes come back through takeOutcomes(), which can make
 * the store dirty again. Loading moves a damaged file aside and keeps whatever values could still
 * be decoded.
 */
#include "toy/storage/preferences.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

#include <nlohmann/json.hpp>

#include "toy/core/log.h"
#include "toy/storage/atomic_file.h"
#include "toy/storage/background_writer.h"
#include "toy/storage/regular_file.h"

namespace toy {
namespace {

using Json = nlohmann::json;
using Value = Preferences::Value;

// Non-finite floats have no JSON number, so they are written as these words.
Json encodeFloat(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    return double(value);
}

std::optional<float> decodeFloat(const Json& json) {
    if (json.is_number()) {
        const double value = json.get<double>();
        // A finite number too large for float, such as 1e300, is refused rather than turned into
        // infinity.
        if (std::isfinite(value) && !std::isfinite(float(value))) return std::nullopt;
        return float(value);
    }
    if (json == "nan") return std::numeric_limits<float>::quiet_NaN();
    if (json == "inf") return std::numeric_limits<float>::infinity();
    if (json == "-inf") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
}

std::optional<int> decodeInt(const Json& json) {
    // Tested first because is_number_integer() is also true for unsigned numbers, and a huge one
    // would not fit the signed type below. 3000000000 ends here, above the int maximum of
    // 2147483647.
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (value > std::uint64_t(std::numeric_limits<int>::max())) return std::nullopt;
        return int(value);
    }
    if (json.is_number_integer()) {
        const auto value = json.get<std::int64_t>();
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return std::nullopt;
        return int(value);
    }
    return std::nullopt;
}

// One stored value: an object with a single member naming its type.
std::optional<Value> decodeValue(const Json& json) {
    // {"int": 5} decodes to 5; {"int": 5, "float": 1} is refused because its type is ambiguous.
    if (!json.is_object() || json.size() != 1) return std::nullopt;
    const std::string& type = json.begin().key();
    const Json& value = json.begin().value();
    if (type == "int") {
        if (auto decoded = decodeInt(value)) return Value(*decoded);
    } else if (type == "float") {
        if (auto decoded = decodeFloat(value)) return Value(*decoded);
    } else if (type == "string" && value.is_string()) {
        return Value(value.get<std::string>());
    }
    return std::nullopt;
}

}  // namespace

// The callback holds its own copy of the path, so the writer's thread does not touch this object.
// The writer must exist before load(), which begins by flushing it.
Preferences::Preferences(std::filesystem::path file)
    : file_(std::move(file)),
      writer_(std::make_unique<BackgroundWriter>(
          [file = file_](const std::string& contents) { return writeFile(file, contents); })) {
    load();
}

Preferences::~Preferences() {
    // Queues the last changes; the flush after it waits for them and prints what their write
    // logged.
    saveIfDirty();
    flush();
}

std::filesystem::path Preferences::resolvePath(const std::optional<std::string>& flag,
                                               const DataPaths& paths) {
    // The flag wins over the environment variable, and that over the default; empty ones are
    // passed over.
    if (flag && !flag->empty()) return *flag;
    if (const char* env = std::getenv("TOYCOMPUTER_PREFS"); env && *env) return env;
    return paths.file("prefs.json");
}

int Preferences::getInt(const std::string& key, int fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    const int* value = std::get_if<int>(&found->second);
    // A value of another type gives the fallback, without conversion: an int 3 read with
    // getFloat() does so too.
    return value ? *value : fallback;
}

float Preferences::getFloat(const std::string& key, float fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    const float* value = std::get_if<float>(&found->second);
    return value ? *value : fallback;
}

std::string Preferences::getString(const std::string& key, const std::string& fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    const std::string* value = std::get_if<std::string>(&found->second);
    return value ? *value : fallback;
}

void Preferences::setInt(const std::string& key, int value) { set(key, value); }
void Preferences::setFloat(const std::string& key, float value) { set(key, value); }
void Preferences::setString(const std::string& key, const std::string& value) { set(key, value); }

bool Preferences::hasKey(const std::string& key) const { return values_.contains(key); }

void Preferences::deleteKey(const std::string& key) {
    if (values_.erase(key)) changed();
}

void Preferences::deleteAll() {
    if (values_.empty()) return;
    values_.clear();
    changed();
}

void Preferences::set(const std::string& key, Value value) {
    auto [slot, inserted] = values_.try_emplace(key, value);
    if (!inserted) {
        // An equal value causes no save. The type is part of the comparison, so int 1 and float 1
        // differ, and NaN counts as a change each time.
        if (slot->second == value) return;
        slot->second = std::move(value);
    }
    changed();
}

void Preferences::changed() {
    dirty_ = true;
    // A new change allows saveIfDirty() to try again after a failure.
    failedSinceChange_ = false;
    ++changes_;
}

std::string Preferences::contents() const {
    // Invalid UTF-8 in a string value is replaced rather than refused, so the rest still saves.
    return dump().dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool Preferences::writeFile(const std::filesystem::path& file, const std::string& contents) {
    // The folder must be there first, since the temporary file is created beside the target.
    const bool folderReady = !file.has_parent_path() || DataPaths(file.parent_path()).ensureExists();
    return folderReady && AtomicFile::write(file, contents);
}

bool Preferences::save() {
    // A background save still under way holds older values: it must not land after this one.
    flush();
    if (writeFile(file_, contents())) {
        dirty_ = false;
        failedSinceChange_ = false;
        return true;
    }
    // Stops saveIfDirty() from repeating a failing write until a value changes; an explicit save()
    // still tries.
    failedSinceChange_ = true;
    return false;
}

void Preferences::saveIfDirty() {
    takeOutcomes();
    if (!dirty_ || failedSinceChange_) return;
    // The change count serves as the job's id, so its outcome can be matched to the values it
    // held. dirty_ is cleared before the result is known, and takeOutcomes() sets it again on
    // failure.
    writer_->submit(changes_, contents());
    dirty_ = false;
    takeOutcomes();  // a build without threads has written it already
}

void Preferences::flush() {
    writer_->waitUntilIdle();
    takeOutcomes();
}

void Preferences::takeOutcomes() {
    for (BackgroundWriter::Outcome& outcome : writer_->takeFinished()) {
        for (const LogLine& line : outcome.lines) log::write(line.level, line.text);
        // Only a failure of the newest values matters. If write 4 fails when changes_ is 5, the
        // later change is either still dirty or already handed over with its own outcome.
        if (!outcome.written && outcome.id == changes_) {
            dirty_ = true;
            failedSinceChange_ = true;
        }
    }
}

Json Preferences::dump() const {
    Json out = Json::object();
    for (const auto& [key, value] : values_) {
        // Each value is wrapped with its type, as in {"volume": {"float": 0.5}}, so that
        // decodeValue() can restore the same type.
        if (const int* i = std::get_if<int>(&value)) out[key] = {{"int", *i}};
        if (const float* f = std::get_if<float>(&value)) out[key] = {{"float", encodeFloat(*f)}};
        if (const std::string* s = std::get_if<std::string>(&value)) out[key] = {{"string", *s}};
    }
    return out;
}

void Preferences::load() {
    // The file holds every save handed over before, by this store or another, when it is read.
    flush();
    BackgroundWriter::waitForEveryWriter();
    values_.clear();
    dirty_ = false;
    failedSinceChange_ = false;
    // Temporaries made by this very process count as stale there, so this must follow the wait
    // above; otherwise it could delete one that a writer is still filling.
    AtomicFile::removeStaleTemporaries(file_);

    std::string text;
    switch (RegularFile::read(file_, text)) {
        case RegularFile::Result::Missing:
            return;  // a first run
        case RegularFile::Result::Read:
            break;
        case RegularFile::Result::NotRegular:
        case RegularFile::Result::TooLarge:
        case RegularFile::Result::Failed:
            log::warning("Cannot read the preferences file ", file_, "; starting with defaults");
            return;
    }

    Json json;
    std::string damage;
    try {
        json = Json::parse(text);
        if (!json.is_object()) damage = "its top level is not an object";
    } catch (const Json::exception& e) {
        // Not only syntax: a number out of range (1e400) cannot be held either.
        damage = e.what();
    }
    if (!damage.empty()) {
        log::warning("The preferences file ", file_, " is damaged (", damage, "); ", moveAside(),
                     "; starting with defaults");
        // The store stays empty and not dirty, so nothing is written until a value is set.
        return;
    }

    std::string badKeys;
    int badCount = 0;
    for (const auto& [key, entry] : json.items()) {
        if (auto value = decodeValue(entry)) {
            values_.emplace(key, std::move(*value));
        } else {
            badKeys += (badCount++ ? ", \"" : "\"") + key + "\"";
        }
    }
    if (badCount == 0) return;
    // The whole original is moved, bad entries included, so they can still be recovered by hand.
    const std::string where = moveAside();
    log::warning("The preferences file ", file_, " has ", badCount, " bad value(s) (", badKeys,
                 "); kept the other ", values_.size(), "; ", where);
    // Once the original is safe, the good values are written back at the next save.
    std::error_code error;
    // If the move failed, the file is still there and dirty_ stays false, so loading alone does
    // not lead to overwriting it.
    dirty_ = !std::filesystem::exists(file_, error);
}

std::string Preferences::moveAside() const {
    std::filesystem::path aside = file_;
    aside += ".damaged";
    std::error_code error;
    // Tries ".damaged", then ".damaged.1", ".damaged.2" and so on, because rename() would replace
    // an earlier copy. The link itself is examined, so a dangling symlink also counts as a taken
    // name.
    for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(aside, error)); ++n) {
        aside = file_;
        aside += ".damaged." + std::to_string(n);
    }
    std::filesystem::rename(file_, aside, error);
    if (error) return "could not move it aside (" + error.message() + ")";
    return log::concat("moved it to ", aside);
}

}  // namespace toy

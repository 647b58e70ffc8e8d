// Preference files as damage may leave them. Whatever the file holds, loading never throws
// or crashes, and what was kept saves and loads back as the same values.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "toy/core/log.h"
#include "toy/storage/preferences.h"

// Files go to memory where the system offers it: every save syncs, and a disk makes that slow.
inline std::filesystem::path scratchFolder() {
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    toy::log::setQuiet(true);
    static const fs::path folder = [] {
        const fs::path f = scratchFolder() / ("toy-fuzz-prefs-" + std::to_string(::getpid()));
        fs::create_directories(f);
        return f;
    }();
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "prefs.json";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));

    toy::Preferences prefs(file);
    const nlohmann::json kept = prefs.dump();
    if (!prefs.save()) std::abort();
    if (toy::Preferences(file).dump() != kept) std::abort();  // the kept values round-trip
    toy::log::clearHistory();
    return 0;
}

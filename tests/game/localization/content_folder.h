// Test helper: a throw-away content root made of the files a test names (paths relative to
// the root, with their text); removed when it goes.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

class ContentFolder {
public:
    explicit ContentFolder(const std::map<std::string, std::string>& files) {
        static std::atomic<int> counter{0};
        root_ = std::filesystem::temp_directory_path() /
                ("toy-localization-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root_ / "Resources");
        for (const auto& [path, text] : files) {
            const auto file = root_ / path;
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file) << text;
        }
    }
    ~ContentFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

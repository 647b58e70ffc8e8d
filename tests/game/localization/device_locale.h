// Test helper: the device language as the locale environment gives it. Sets LANG (and any
// other locale variable given), clears the rest, and puts everything back when it goes.
#pragma once

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

class DeviceLocale {
public:
    explicit DeviceLocale(std::map<std::string, std::string> values) {
        for (const char* name : kVariables) {
            if (const char* value = std::getenv(name)) saved_[name] = value;
            const auto given = values.find(name);
            given != values.end() ? setenv(name, given->second.c_str(), 1) : unsetenv(name);
        }
    }
    explicit DeviceLocale(const std::string& lang)
        : DeviceLocale(std::map<std::string, std::string>{{"LANG", lang}}) {}
    ~DeviceLocale() {
        for (const char* name : kVariables) {
            const auto saved = saved_.find(name);
            saved != saved_.end() ? setenv(name, saved->second.c_str(), 1) : unsetenv(name);
        }
    }
    DeviceLocale(const DeviceLocale&) = delete;
    DeviceLocale& operator=(const DeviceLocale&) = delete;

private:
    static constexpr const char* kVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::map<std::string, std::string> saved_;
};

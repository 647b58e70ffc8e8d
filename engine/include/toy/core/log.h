// The engine log: one line per message, with a level, to standard error.
// Tests capture the lines with LogCapture; the automation mode dumps them.
// The log belongs to the frame's thread: other threads log into a LogRedirect of their own.
// Messages are built from any streamable arguments: log::warning("no clip ", name).
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace toy {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

const char* toString(LogLevel level);

namespace log {

void write(LogLevel level, std::string_view text);

// Lines below this level are dropped (Debug is dropped unless TOY_LOG_DEBUG is set).
void setMinimumLevel(LogLevel level);
// The lines logged so far in this run, at or above the minimum level; the oldest go first once
// a few thousand have piled up.
const std::vector<LogLine>& history();
void clearHistory();
// Silences standard error (tests that expect content errors keep their output clean).
void setQuiet(bool quiet);

template <class... Args>
std::string concat(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}

template <class... Args>
void debug(const Args&... args) {
    write(LogLevel::Debug, concat(args...));
}
template <class... Args>
void info(const Args&... args) {
    write(LogLevel::Info, concat(args...));
}
template <class... Args>
void warning(const Args&... args) {
    write(LogLevel::Warning, concat(args...));
}
template <class... Args>
void error(const Args&... args) {
    write(LogLevel::Error, concat(args...));
}

}  // namespace log

// Collects the lines written while it lives. Captures nest; the innermost and
// every outer capture see each line.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    // Number of lines at `level` or above whose text contains `needle`.
    int count(std::string_view needle, LogLevel level = LogLevel::Debug) const;
    bool contains(std::string_view needle) const { return count(needle) > 0; }
    int countAtLeast(LogLevel level) const { return count("", level); }
    void clear() { lines_.clear(); }

private:
    friend void log::write(LogLevel, std::string_view);
    std::vector<LogLine> lines_;
    LogCapture* outer_;
};

// While it lives, the lines logged on this thread go to `lines` instead of the log (a
// background job keeps them so, and the frame's thread logs them when it collects the job).
class LogRedirect {
public:
    explicit LogRedirect(std::vector<LogLine>& lines);
    ~LogRedirect();
    LogRedirect(const LogRedirect&) = delete;
    LogRedirect& operator=(const LogRedirect&) = delete;

private:
    std::vector<LogLine>* outer_;
};

}  // namespace toy

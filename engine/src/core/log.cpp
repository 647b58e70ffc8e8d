/*
 * Sends each log line to its readers. On a thread with a LogRedirect the line goes only to that
 * buffer; otherwise it goes to every open LogCapture and then, if its level is high enough, to the
 * history and stderr. Only the redirect is per thread. The captures and the history are shared
 * without a lock, so work on another thread needs a redirect.
 */
#include "toy/core/log.h"

#include <cstdio>
#include <cstdlib>

namespace toy {
namespace {

constexpr size_t kHistoryKept = 1000;
LogCapture* innermost = nullptr;
thread_local std::vector<LogLine>* redirected = nullptr;
bool quiet = false;
std::vector<LogLine>& historyLines() {
    // A local static is built on first use, so logging works even while other files' globals are
    // being initialised.
    static std::vector<LogLine> lines;
    return lines;
}
LogLevel& minimumLevel() {
    static LogLevel level = std::getenv("TOY_LOG_DEBUG") ? LogLevel::Debug : LogLevel::Info;
    return level;
}

}  // namespace

const char* toString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

namespace log {

void write(LogLevel level, std::string_view text) {
    if (redirected) {
        redirected->push_back({level, std::string(text)});
        return;
    }
    // Comes before the level check, so captures also see lines that are too minor to print.
    for (LogCapture* c = innermost; c; c = c->outer_) c->lines_.push_back({level, std::string(text)});
    if (level < minimumLevel()) return;
    // The history feeds dumps and reports; a long run keeps only its recent part.
    auto& lines = historyLines();
    // Trims in bulk: at 2000 lines the oldest 1000 go, so the costly erase happens once in 1000
    // lines.
    if (lines.size() >= kHistoryKept * 2) lines.erase(lines.begin(), lines.begin() + long(kHistoryKept));
    lines.push_back({level, std::string(text)});
    if (!quiet) std::fprintf(stderr, "[%s] %.*s\n", toString(level), int(text.size()), text.data());
}

void setMinimumLevel(LogLevel level) { minimumLevel() = level; }
const std::vector<LogLine>& history() { return historyLines(); }
void clearHistory() { historyLines().clear(); }
void setQuiet(bool q) { quiet = q; }

}  // namespace log

LogCapture::LogCapture() : outer_(innermost) { innermost = this; }

LogCapture::~LogCapture() {
    // Captures are scoped, so the innermost one is always the one ending.
    innermost = outer_;
}

int LogCapture::count(std::string_view needle, LogLevel level) const {
    int n = 0;
    for (const auto& line : lines_)
        if (line.level >= level && line.text.find(needle) != std::string::npos) ++n;
    return n;
}

// Remembers the previous target, so redirects can nest. It must end on the thread that created it.
LogRedirect::LogRedirect(std::vector<LogLine>& lines) : outer_(redirected) { redirected = &lines; }

LogRedirect::~LogRedirect() { redirected = outer_; }

}  // namespace toy

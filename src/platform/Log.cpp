/*
 * Formats printf-style messages and writes those at or above the current level to stderr, one line
 * each. The level functions pass through write, which also appends the line to the newest
 * capture's list. One mutex guards the output and the capture pointer; the level is atomic and
 * read without it.
 */
#include "platform/Log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace platform {

// Matching is exact and case-sensitive; an unset or unknown value gives Info.
static Log::Level initialLevel() {
    const char* env = std::getenv("QUADREL_LOG");
    if (!env) return Log::Level::Info;
    if (!std::strcmp(env, "debug")) return Log::Level::Debug;
    if (!std::strcmp(env, "warn")) return Log::Level::Warn;
    if (!std::strcmp(env, "error")) return Log::Level::Error;
    if (!std::strcmp(env, "off")) return Log::Level::Off;
    return Log::Level::Info;
}

// Built on first use, so logging during static initialization elsewhere finds a ready level.
static std::atomic<Log::Level>& levelRef() {
    static std::atomic<Log::Level> level{initialLevel()};
    return level;
}

void Log::setLevel(Level level) { levelRef() = level; }
Log::Level Log::level() { return levelRef(); }

static std::mutex& logMutex() {
    static std::mutex mutex;
    return mutex;
}

// The line list of the capture that takes the lines, guarded by logMutex().
static std::vector<std::string>*& captureRef() {
    static std::vector<std::string>* capture = nullptr;
    return capture;
}

void Log::write(Level level, const char* fmt, va_list args) {
    if (level < levelRef().load()) return;
    static const char* names[] = {"debug", "info", "warn", "error"};
    // Measuring consumes a va_list, so it runs on a copy and args stays fresh for the real
    // formatting.
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, fmt, again);
    va_end(again);
    std::string line(length > 0 ? size_t(length) : 0, '\0');
    // For "x=%d" with 42, length is 4 and 5 bytes are written, the last being the string's own
    // terminator.
    if (length > 0) std::vsnprintf(line.data(), line.size() + 1, fmt, args);
    std::lock_guard<std::mutex> lock(logMutex());
    std::fprintf(stderr, "[%s] %s\n", names[static_cast<int>(level)], line.c_str());
    if (std::vector<std::string>* capture = captureRef()) capture->emplace_back(line);
}

Log::Capture::Capture() {
    std::lock_guard<std::mutex> lock(logMutex());
    _previous = captureRef();
    captureRef() = &_lines;
}

Log::Capture::~Capture() {
    std::lock_guard<std::mutex> lock(logMutex());
    if (captureRef() == &_lines) captureRef() = _previous;
}

std::vector<std::string> Log::Capture::lines() const {
    std::lock_guard<std::mutex> lock(logMutex());
    return _lines;
}

std::string Log::Capture::text() const {
    std::string out;
    // lines() takes the lock and returns a copy; locking here too would deadlock, as the mutex is
    // not recursive.
    for (const std::string& line : lines()) out += line + "\n";
    return out;
}

#define QUADREL_LOG_FN(name, lvl)            \
    void Log::name(const char* fmt, ...) {   \
        va_list args;                        \
        va_start(args, fmt);                 \
        write(lvl, fmt, args);               \
        va_end(args);                        \
    }
QUADREL_LOG_FN(debug, Level::Debug)
QUADREL_LOG_FN(info, Level::Info)
QUADREL_LOG_FN(warn, Level::Warn)
QUADREL_LOG_FN(error, Level::Error)
#undef QUADREL_LOG_FN

} // namespace platform

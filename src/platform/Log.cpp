#include "platform/Log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace platform {

static Log::Level initialLevel() {
    const char* env = std::getenv("QUADREL_LOG");
    if (!env) return Log::Level::Info;
    if (!std::strcmp(env, "debug")) return Log::Level::Debug;
    if (!std::strcmp(env, "warn")) return Log::Level::Warn;
    if (!std::strcmp(env, "error")) return Log::Level::Error;
    if (!std::strcmp(env, "off")) return Log::Level::Off;
    return Log::Level::Info;
}

static std::atomic<Log::Level>& levelRef() {
    static std::atomic<Log::Level> level{initialLevel()};
    return level;
}

void Log::setLevel(Level level) { levelRef() = level; }
Log::Level Log::level() { return levelRef(); }

void Log::write(Level level, const char* fmt, va_list args) {
    if (level < levelRef().load()) return;
    static const char* names[] = {"debug", "info", "warn", "error"};
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    std::fprintf(stderr, "[%s] ", names[static_cast<int>(level)]);
    std::vfprintf(stderr, fmt, args);
    std::fputc('\n', stderr);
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

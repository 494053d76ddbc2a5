#pragma once
// The developers' debug log, written to stderr. The player-facing error log is
// the game's own and lives above this layer.
#include <cstdarg>

namespace platform {

class Log {
public:
    enum class Level { Debug = 0, Info = 1, Warn = 2, Error = 3, Off = 4 };
    static void debug(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static void info(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static void warn(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static void error(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    /// Messages below this level are dropped (default Info; QUADREL_LOG=debug|info|warn|error|off).
    static void setLevel(Level level);
    static Level level();
private:
    static void write(Level level, const char* fmt, va_list args);
};

} // namespace platform

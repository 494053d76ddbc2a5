#pragma once
// The developers' debug log, written to stderr. The player-facing error log is
// the game's own and lives above this layer.
#include <cstdarg>
#include <string>
#include <vector>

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

    /// Test aid: while a capture lives, every line written at or above the level is also kept in it
    /// (without its level prefix). Captures do not nest: the newest one takes the lines.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        /// The lines kept so far, oldest first.
        std::vector<std::string> lines() const;
        /// The lines joined, each followed by "\n".
        std::string text() const;

    private:
        // The log reaches only the line list, which the capture hands it while it takes the lines.
        std::vector<std::string> _lines;
        std::vector<std::string>* _previous = nullptr;
    };

private:
    static void write(Level level, const char* fmt, va_list args);
};

} // namespace platform

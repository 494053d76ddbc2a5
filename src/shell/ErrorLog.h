#pragma once
// The text of the on-screen error log. It keeps the last MAX_CHARS characters
// (cut after a line break) and ends every message with CR LF. Until its text
// area exists, messages are cached; when it comes, the cached messages are
// written out at once, so they stand before every later message.
#include "platform/Signal.h"

#include <cstddef>
#include <string>
#include <vector>

namespace quadrel {

class ErrorLog {
public:
    static constexpr size_t MAX_CHARS = 10000;

    /// Appends msg and CR LF (or caches it while the text area does not exist).
    void write(const std::string& msg);
    /// The text area exists now; cached messages are written out at once.
    void setViewCreated();
    /// Whether the text area exists.
    bool viewCreated() const { return _viewCreated; }
    /// The log's text.
    const std::string& text() const { return _text; }
    /// Messages waiting for the text area.
    const std::vector<std::string>& cached() const { return _cache; }
    /// The log has shown itself (after its first written message).
    bool visible() const { return _visible; }

    /// Fired after the text changed: the text area shows itself and scrolls to the end.
    platform::Signal<> changed;

private:
    void append(const std::string& msg);

    std::string _text;
    std::vector<std::string> _cache;
    bool _viewCreated = false;
    bool _visible = false;
};

} // namespace quadrel

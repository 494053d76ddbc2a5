/*
 * Holds messages back until the text area is reported and from then on appends each one directly;
 * changed fires once per write, and once for a whole flushed cache.
 */
#include "shell/ErrorLog.h"

namespace quadrel {

void ErrorLog::write(const std::string& msg) {
    if (!_viewCreated) {
        _cache.push_back(msg);
        return;
    }
    append(msg);
    _visible = true;
    changed.emit();
}

void ErrorLog::setViewCreated() {
    _viewCreated = true;
    if (_cache.empty()) return;
    std::vector<std::string> cache;
    cache.swap(_cache);
    for (const auto& m : cache) append(m);
    _visible = true;
    changed.emit();
}

void ErrorLog::append(const std::string& msg) {
    _text += msg;
    _text += "\r\n";
    if (_text.size() <= MAX_CHARS) return;
    // At 10050 characters start is 50; a line break at 80 moves the cut to 81.
    size_t start = _text.size() - MAX_CHARS;
    size_t lineEnd = _text.find('\n', start);
    // A single line longer than the whole log keeps its last MAX_CHARS characters.
    if (lineEnd != std::string::npos && lineEnd + 1 < _text.size()) start = lineEnd + 1;
    _text.erase(0, start);
}

} // namespace quadrel

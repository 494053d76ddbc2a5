/*
 * Cuts list texts in two stages: Lines yields the trimmed entries, then Split breaks an entry at a
 * separator and Field reads one part by index.
 */
#include "loader/ContentList.h"

namespace quadrel {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

} // namespace

std::vector<std::string> ContentList::Lines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == text.npos) end = text.size();
        size_t a = start, b = end;
        while (a < b && isSpace(text[a])) ++a;
        while (b > a && isSpace(text[b - 1])) --b;
        if (b > a) lines.emplace_back(text.substr(a, b - a));
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> ContentList::Split(std::string_view text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(sep, start);
        // Empty parts are kept so that later fields hold their index: "a//b" split at "/" gives
        // "a", "" and "b".
        parts.emplace_back(text.substr(start, at == text.npos ? text.npos : at - start));
        if (at == text.npos) return parts;
        start = at + 1;
    }
}

const std::string& ContentList::Field(const std::vector<std::string>& fields, size_t i) {
    static const std::string empty;
    // The reference points into fields, or to the static empty string, so it must not outlive
    // fields.
    return i < fields.size() ? fields[i] : empty;
}

} // namespace quadrel

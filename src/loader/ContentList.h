#pragma once
// Content list texts (folder lists, object lists): split at line feeds, each
// line trimmed of white space at both ends, an empty line no entry; an entry's
// fields split at "/", lists inside a field at "|" or ",".
#include <string>
#include <string_view>
#include <vector>

namespace quadrel {

class ContentList {
public:
    /// The entries of a list text, in order.
    static std::vector<std::string> Lines(std::string_view text);
    /// text split at every sep (an empty text gives one empty part).
    static std::vector<std::string> Split(std::string_view text, char sep);
    /// Field i of fields, or "" when the line has no such field.
    static const std::string& Field(const std::vector<std::string>& fields, size_t i);
};

} // namespace quadrel

#include "content/ObjectName.h"

#include "helper/NumberParse.h"

#include <array>

namespace quadrel {

ObjectName ObjectName::Parse(std::string_view listName) {
    ObjectName name;
    // parts[0] = pads, [1] = nz, [2] = ny, [3] = nx, taken from the end.
    std::array<std::string_view, 4> parts{};
    std::string_view rest = listName;
    size_t found = 0;
    for (; found < parts.size(); ++found) {
        const size_t dash = rest.rfind('-');
        if (dash == rest.npos) break;
        parts[found] = rest.substr(dash + 1);
        rest = rest.substr(0, dash);
    }
    name.base = std::string(rest);
    name.padsText = std::string(parts[0]);
    name.nz = NumberParse::toUint(parts[1]);
    name.ny = NumberParse::toUint(parts[2]);
    name.nx = NumberParse::toUint(parts[3]);
    // The pads text is read as the display name's last word: a number from its start.
    name.pads = NumberParse::toInt(name.padsText);
    return name;
}

} // namespace quadrel

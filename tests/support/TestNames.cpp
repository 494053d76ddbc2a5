#include "support/TestNames.h"

#include <set>

namespace platform {

std::string TestNames::valid(std::string_view text) {
    std::string name;
    bool gap = false;
    for (const char c : text) {
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (letterOrDigit) {
            if (gap && !name.empty()) name += '_';
            name += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return name.empty() ? "empty" : name;
}

std::string TestNames::unique(std::string_view text, std::size_t index) {
    // GoogleTest names the cases of one suite in order, index 0 first, one suite
    // at a time, all on the main thread before any test runs.
    static std::set<std::string> taken;
    if (index == 0) taken.clear();
    const std::string base = valid(text);
    std::string name = base;
    for (int n = 2; taken.count(name) != 0; ++n) name = base + "_" + std::to_string(n);
    taken.insert(name);
    return name;
}

} // namespace platform

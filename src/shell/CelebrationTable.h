#pragma once
// What the content browser last saw of every item in this run: its enabling and
// visibility results. From the change since the last sight comes the item's
// celebration code. The table lives for the run and is never stored.
#include "core/ICondition.h"
#include <cstdint>
#include <string>
#include <unordered_map>

namespace quadrel {

class CelebrationTable {
public:
    /// No celebration.
    static constexpr int32_t NONE = 0;
    /// Shown before, now enabled: fireworks.
    static constexpr int32_t ENABLED = 1;
    /// Newly shown and enabled: fireworks and fade-in.
    static constexpr int32_t SHOWN_ENABLED = 2;
    /// Newly shown but locked: fade-in only.
    static constexpr int32_t SHOWN = 3;

    /// Records the item's results and gives its celebration code; the first sight in a run gives NONE.
    int32_t update(const std::string& name, ConditionResult enabled, ConditionResult visible);

private:
    struct Seen {
        ConditionResult enabled;
        ConditionResult visible;
    };
    std::unordered_map<std::string, Seen> _seen;
};

} // namespace quadrel

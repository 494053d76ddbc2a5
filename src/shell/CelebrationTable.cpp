/*
 * Compares the low bits of an item's new results with those remembered under its name, then
 * overwrites them, so each change is reported once.
 */
#include "shell/CelebrationTable.h"

namespace quadrel {

int32_t CelebrationTable::update(const std::string& name, ConditionResult enabled, ConditionResult visible) {
    const auto it = _seen.find(name);
    if (it == _seen.end()) {
        _seen.emplace(name, Seen{enabled, visible});
        return NONE;
    }
    const bool wasEnabled = (it->second.enabled & 1) != 0;
    const bool wasShown = (it->second.visible & 1) != 0;
    it->second = Seen{enabled, visible};
    const bool isEnabled = (enabled & 1) != 0;
    const bool isShown = (visible & 1) != 0;
    // Tested before ENABLED, because an item newly shown and newly enabled satisfies both.
    if (isShown && isEnabled && !wasShown) return SHOWN_ENABLED;
    if (isShown && isEnabled && !wasEnabled) return ENABLED;
    if (isShown && !wasShown && !isEnabled) return SHOWN;
    return NONE;
}

} // namespace quadrel

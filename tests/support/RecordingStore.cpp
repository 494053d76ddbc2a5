/*
 * Compares each full set of entries with the previous one and logs the differing keys, an empty
 * list when nothing changed.
 */
#include "support/RecordingStore.h"

#include <set>

namespace platform {

bool RecordingStore::persist(const std::map<std::string, std::string>& entries) {
    std::set<std::string> changed;
    for (const auto& [key, value] : entries) {
        auto it = _last.find(key);
        if (it == _last.end() || it->second != value) changed.insert(key);
    }
    // Removed keys exist only in the old map.
    for (const auto& entry : _last)
        if (!entries.count(entry.first)) changed.insert(entry.first);
    _writes.emplace_back(changed.begin(), changed.end());
    _last = entries;
    return true;
}

} // namespace platform

#include "support/RecordingStore.h"

namespace platform {

bool RecordingStore::persist(const std::map<std::string, std::string>& entries) {
    std::string changed;
    for (const auto& [key, value] : entries) {
        auto it = _last.find(key);
        if (it == _last.end() || it->second != value) changed = key;
    }
    if (entries.empty()) changed.clear();
    _changed.push_back(changed);
    _last = entries;
    return true;
}

} // namespace platform

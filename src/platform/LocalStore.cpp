#include "platform/LocalStore.h"

#include "platform/Log.h"

namespace platform {

std::optional<std::string> LocalStore::get(const std::string& key) const {
    auto it = _entries.find(key);
    if (it == _entries.end()) return std::nullopt;
    return it->second;
}

bool LocalStore::set(const std::string& key, const std::string& value) {
    auto it = _entries.find(key);
    if (it != _entries.end() && it->second == value) return true;
    const size_t old = it == _entries.end() ? 0 : entryBytes(key, it->second);
    const size_t grown = _bytes - old + entryBytes(key, value);
    if (grown > MAX_BYTES) {
        Log::error("store %s: refused to store %zu bytes under a key of %zu bytes, the store would exceed %zu bytes",
                   _name.c_str(), value.size(), key.size(), MAX_BYTES);
        return false;
    }
    _entries[key] = value;
    _bytes = grown;
    return persist(_entries);
}

bool LocalStore::setMany(std::map<std::string, std::string> values) {
    // Both maps are sorted, so one walk through the entries finds every key: a batch as large
    // as the store costs a pass, not a search per key. The first pass only counts, so that a
    // batch refused for its size changes nothing.
    struct Change {
        std::map<std::string, std::string>::iterator at;   // the entry of the key, or the one after it
        std::map<std::string, std::string>::iterator value;
    };
    std::vector<Change> changes;
    size_t grown = _bytes;
    auto at = _entries.begin();
    for (auto it = values.begin(); it != values.end(); ++it) {
        while (at != _entries.end() && at->first < it->first) ++at;
        const bool present = at != _entries.end() && at->first == it->first;
        if (present && at->second == it->second) continue;
        grown = grown - (present ? entryBytes(at->first, at->second) : 0) + entryBytes(it->first, it->second);
        changes.push_back({at, it});
    }
    if (changes.empty()) return true;
    if (grown > MAX_BYTES) {
        Log::error("store %s: refused to store %zu values at once, the store would exceed %zu bytes",
                   _name.c_str(), changes.size(), MAX_BYTES);
        return false;
    }
    for (auto& [at, value] : changes) {
        if (at != _entries.end() && at->first == value->first)
            at->second = std::move(value->second);
        else
            _entries.emplace_hint(at, value->first, std::move(value->second));   // just before at: no search
    }
    _bytes = grown;
    return persist(_entries);
}

bool LocalStore::remove(const std::string& key) {
    auto it = _entries.find(key);
    if (it == _entries.end()) return true;
    _bytes -= entryBytes(key, it->second);
    _entries.erase(it);
    return persist(_entries);
}

std::vector<std::string> LocalStore::keys() const {
    std::vector<std::string> out;
    out.reserve(_entries.size());
    for (const auto& entry : _entries) out.push_back(entry.first);
    return out;
}

bool LocalStore::clear() {
    _entries.clear();
    _bytes = 0;
    return persist(_entries);
}

void LocalStore::replaceAll(std::map<std::string, std::string> entries) {
    _entries = std::move(entries);
    _bytes = 0;
    for (const auto& [key, value] : _entries) _bytes += entryBytes(key, value);
}

} // namespace platform

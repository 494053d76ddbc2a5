#pragma once
// A memory store for tests that keeps every write it saw, so a test can read
// back the order in which keys were changed.
#include "platform/LocalStore.h"

#include <map>
#include <string>
#include <vector>

namespace platform {

class RecordingStore : public LocalStore {
public:
    /// An empty store called name.
    explicit RecordingStore(std::string name = "test/recording") : LocalStore(std::move(name)) {}
    /// Puts entries in without a write, as if they had been loaded from disk.
    void preload(std::map<std::string, std::string> entries) {
        _last = entries;
        replaceAll(std::move(entries));
    }
    /// The key each write changed, in write order ("" for a write that emptied the store).
    const std::vector<std::string>& changedKeys() const { return _changed; }
    /// Forgets the writes seen so far.
    void forgetWrites() { _changed.clear(); }

protected:
    bool persist(const std::map<std::string, std::string>& entries) override;

private:
    std::map<std::string, std::string> _last;
    std::vector<std::string> _changed;
};

} // namespace platform

#pragma once
// A memory store for tests that keeps every write it saw, so a test can read
// back which keys each write changed.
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
    /// Per write, in write order, the keys it added, changed or removed, sorted.
    const std::vector<std::vector<std::string>>& writes() const { return _writes; }
    /// Forgets the writes seen so far.
    void forgetWrites() { _writes.clear(); }

protected:
    bool persist(const std::map<std::string, std::string>& entries) override;

private:
    std::map<std::string, std::string> _last;
    std::vector<std::vector<std::string>> _writes;
};

} // namespace platform

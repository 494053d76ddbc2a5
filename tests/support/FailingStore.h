#pragma once
// A memory store for tests whose writes can be made to fail, and which records
// what each write saw.
#include "platform/LocalStore.h"

namespace platform {

class FailingStore : public LocalStore {
public:
    /// An empty store called name whose writes succeed until failWrites(true).
    explicit FailingStore(std::string name = "test/failing");
    /// Makes every later write fail (true) or succeed (false).
    void failWrites(bool fail) { _fail = fail; }
    /// Writes attempted so far, failed ones included.
    int writes() const { return _writes; }
    /// The content as of the last write that succeeded.
    const std::map<std::string, std::string>& persisted() const { return _persisted; }

protected:
    bool persist(const std::map<std::string, std::string>& entries) override;

private:
    bool _fail = false;
    int _writes = 0;
    std::map<std::string, std::string> _persisted;
};

} // namespace platform

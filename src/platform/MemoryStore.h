#pragma once
// A local store that lives in memory only: for tests, tools and runs without a data folder.
#include "platform/LocalStore.h"

namespace platform {

class MemoryStore : public LocalStore {
public:
    /// An empty store called name.
    explicit MemoryStore(std::string name);

protected:
    bool persist(const std::map<std::string, std::string>& entries) override;
};

} // namespace platform

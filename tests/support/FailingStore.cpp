/*
 * Counts a write before deciding its outcome, so a failed one leaves the last persisted content
 * unchanged.
 */
#include "support/FailingStore.h"

namespace platform {

FailingStore::FailingStore(std::string name) : LocalStore(std::move(name)) {}

bool FailingStore::persist(const std::map<std::string, std::string>& entries) {
    ++_writes;
    if (_fail) return false;
    _persisted = entries;
    return true;
}

} // namespace platform

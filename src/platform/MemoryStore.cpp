/*
 * Reports success from persist without writing, so LocalStore sees no failure.
 */
#include "platform/MemoryStore.h"

namespace platform {

MemoryStore::MemoryStore(std::string name) : LocalStore(std::move(name)) {}

bool MemoryStore::persist(const std::map<std::string, std::string>&) { return true; }

} // namespace platform

#pragma once
// Shares one Program between all materials that generate the same sources.
// Entries live as long as some material holds the program.
#include <memory>
#include <string>
#include <unordered_map>

#include "gfx/Program.h"

namespace gfx {

class ProgramCache {
public:
    /// The program for these sources, shared when it already exists.
    std::shared_ptr<Program> get(const std::string& vertexSource, const std::string& fragmentSource);
    /// Marks every cached program stale (all are compiled again at next use).
    void invalidateAll();
    /// Programs alive in the cache.
    size_t size();

private:
    void prune();
    std::unordered_map<std::string, std::weak_ptr<Program>> _programs;
};

} // namespace gfx

/*
 * Maps each pair of sources to a weakly held program, so the callers' shared pointers alone decide
 * how long it lives. Expired entries stay in the map until pruned or reused.
 */
#include "gfx/ProgramCache.h"

namespace gfx {

std::shared_ptr<Program> ProgramCache::get(const std::string& vertexSource, const std::string& fragmentSource) {
    std::string key = vertexSource;
    // The separator keeps pairs such as "ab" + "c" and "a" + "bc" apart.
    key.push_back('\0');
    key += fragmentSource;
    auto& slot = _programs[key];
    if (auto p = slot.lock()) return p;
    auto p = std::make_shared<Program>(vertexSource, fragmentSource);
    slot = p;
    if (_programs.size() > 64) prune();
    return p;
}

void ProgramCache::invalidateAll() {
    for (auto& [key, weak] : _programs)
        if (auto p = weak.lock()) p->invalidate();
}

size_t ProgramCache::size() {
    prune();
    return _programs.size();
}

void ProgramCache::prune() { std::erase_if(_programs, [](auto& entry) { return entry.second.expired(); }); }

} // namespace gfx

/*
 * Keeps decoded samples in a list ordered by use. Clips are matched by the address and length of
 * their bytes, not by content, and _held follows the sum of the entries' sizes.
 */
#include "platform/ClipCache.h"

#include <SDL_mixer.h>

namespace platform {

ClipCache::Samples ClipCache::find(std::span<const uint8_t> bytes) {
    for (auto it = _entries.begin(); it != _entries.end(); ++it) {
        if (it->data != bytes.data() || it->size != bytes.size()) continue;
        // splice relinks the node without copying it.
        _entries.splice(_entries.begin(), _entries, it);
        return _entries.front().samples;
    }
    return nullptr;
}

void ClipCache::put(std::span<const uint8_t> bytes, Samples samples) {
    if (!samples) return;
    const size_t sampleBytes = samples->alen;
    if (sampleBytes > _capacity) return;
    for (auto it = _entries.begin(); it != _entries.end(); ++it)
        if (it->data == bytes.data() && it->size == bytes.size()) {
            _held -= it->sampleBytes;
            _entries.erase(it);
            break;
        }
    _entries.push_front({bytes.data(), bytes.size(), std::move(samples), sampleBytes});
    _held += sampleBytes;
    // This stops before the new front entry, since a clip over the capacity was refused above.
    while (_held > _capacity) {
        _held -= _entries.back().sampleBytes;
        _entries.pop_back();
    }
}

void ClipCache::clear() {
    _entries.clear();
    _held = 0;
}

} // namespace platform

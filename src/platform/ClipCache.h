#pragma once
// The decoded samples of the clips played lately, by the clip's bytes, within
// a bound of bytes: the clip used longest ago goes first. A clip still playing
// keeps its samples through its own reference after the cache let them go.
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <span>

struct Mix_Chunk;

namespace platform {

class ClipCache {
public:
    using Samples = std::shared_ptr<Mix_Chunk>;

    /// A cache holding at most capacityBytes of samples (a clip larger than that is not kept).
    explicit ClipCache(size_t capacityBytes) : _capacity(capacityBytes) {}

    /// The samples decoded for bytes, or null; a hit becomes the latest used.
    Samples find(std::span<const uint8_t> bytes);
    /// Keeps samples decoded for bytes as the latest used, letting the oldest go beyond the bound.
    void put(std::span<const uint8_t> bytes, Samples samples);
    /// Bytes of samples held.
    size_t heldBytes() const { return _held; }
    /// Clips held.
    size_t size() const { return _entries.size(); }
    size_t capacityBytes() const { return _capacity; }
    /// Lets every clip go.
    void clear();

private:
    struct Entry {
        const uint8_t* data;
        size_t size;
        Samples samples;
        size_t sampleBytes;
    };
    size_t _capacity;
    size_t _held = 0;
    std::list<Entry> _entries;  // latest used first
};

} // namespace platform

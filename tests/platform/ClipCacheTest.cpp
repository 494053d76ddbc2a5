#include "platform/ClipCache.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace platform {
namespace {

// Samples of a clip as the cache sees them: only their size counts; freeing is counted.
ClipCache::Samples samples(Uint32 bytes, int* freed) {
    auto* chunk = new Mix_Chunk{};
    chunk->alen = bytes;
    return ClipCache::Samples(chunk, [freed](Mix_Chunk* c) {
        ++*freed;
        delete c;
    });
}

// Clips of 40 bytes in a cache of 100: the clip used longest ago goes first, a hit counts as a use, a clip
// still held by a play keeps its samples after the cache let them go, and a clip over the bound is not kept.
TEST(ClipCache, LetsTheClipUsedLongestAgoGoFirstWithinItsBound) {
    const std::array<uint8_t, 8> bytes{};
    const auto a = std::span(bytes).subspan(0, 2), b = std::span(bytes).subspan(2, 2), c = std::span(bytes).subspan(4, 2),
               d = std::span(bytes).subspan(6, 2);
    int freed = 0;
    ClipCache cache(100);
    cache.put(a, samples(40, &freed));
    cache.put(b, samples(40, &freed));
    ClipCache::Samples playing = cache.find(b);  // b plays
    ASSERT_NE(cache.find(a), nullptr);             // a is now the latest used
    cache.put(c, samples(40, &freed));  // 120 bytes: b, used longest ago, goes
    EXPECT_EQ(cache.find(b), nullptr);
    EXPECT_NE(cache.find(a), nullptr);
    EXPECT_NE(cache.find(c), nullptr);
    EXPECT_EQ(cache.heldBytes(), 80u);
    EXPECT_EQ(freed, 0) << "the play still holds b's samples";
    playing.reset();
    EXPECT_EQ(freed, 1);

    cache.put(d, samples(101, &freed));
    EXPECT_EQ(cache.find(d), nullptr) << "larger than the whole cache: not kept";
    EXPECT_EQ(freed, 2);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.find(bytes), nullptr) << "other bytes are another clip";
    cache.clear();
    EXPECT_EQ(cache.heldBytes(), 0u);
    EXPECT_EQ(freed, 4);
}

}  // namespace
}  // namespace platform

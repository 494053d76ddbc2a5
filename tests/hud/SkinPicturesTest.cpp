/*
 * Holds SkinPictures to its promise that a skin picture has its size at once and its pixels later.
 * Get() hands out one shared picture per path. Its pixels then arrive through a first read,
 * through decodeNow(), or through DecodeAhead(), which works down the pictures still waiting
 * within a limit of time and of held bytes. The pictures and the Waiting() count are shared static
 * state, so a test opens a World::Scope before its first Get() and relies on nothing waiting at
 * that point. Pixels can also be released and decoded again, and a failed Get() leaves a line in
 * TraceSink.
 */
#include "hud/SkinPictures.h"

#include "hud/GFX.h"
#include "core/TraceSink.h"
#include "platform/Assets.h"
#include "platform/World.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using quadrel::GFX;
using quadrel::SkinPictures;

namespace {

// With this bound the amount of held pixels never stops DecodeAhead(), which leaves the time to
// spare as the limit under test.
constexpr size_t NO_BOUND = SIZE_MAX;

// Four bytes per pixel, so a 100 x 50 picture counts as 20000. Both sides are widened before the
// multiplication, which keeps the product in size_t.
size_t bytesOf(const platform::Bitmap& picture) { return size_t(picture.width()) * size_t(picture.height()) * 4; }

// The sizes are compared first because && stops there on a mismatch; memcmp then reads equal
// lengths from both buffers. Reading a deferred picture here also decodes it.
bool samePixels(const platform::Bitmap& a, const platform::Bitmap& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::memcmp(a.data(), b.data(), size_t(a.width()) * size_t(a.height()) * 4) == 0;
}

} // namespace

TEST(SkinPictures, EveryPictureHasItsTableSizeAtOnceAndItsDecodedPixelsOnFirstUse) {
    platform::World::Scope world;
    for (const GFX::Picture& entry : GFX::Pictures()) {
        SCOPED_TRACE(std::string(entry.path));
        const auto picture = SkinPictures::Get(entry.path);
        ASSERT_TRUE(picture);
        // Reading the size must not count as a use: deferred() is checked after both getters and
        // still has to be true.
        EXPECT_EQ(picture->width(), entry.width);
        EXPECT_EQ(picture->height(), entry.height);
        EXPECT_TRUE(picture->deferred()) << "nothing is decoded before the picture is used";
        EXPECT_EQ(SkinPictures::Get(entry.path), picture) << "one picture per path";
    }
    // Get() ran twice per path above, yet the count equals the number of table entries, so asking
    // again does not queue a picture twice.
    EXPECT_EQ(SkinPictures::Waiting(), GFX::Pictures().size());
    for (const GFX::Picture& entry : GFX::Pictures()) {
        SCOPED_TRACE(std::string(entry.path));
        const auto bytes = platform::Assets::Packed().read(entry.path);
        ASSERT_TRUE(bytes);
        const auto atOnce = platform::Bitmap::decode(*bytes);
        ASSERT_TRUE(atOnce);
        // This comparison is the first read of the pixels. It takes the picture out of the waiting
        // ones, which is why the count below ends at 0.
        EXPECT_TRUE(samePixels(*SkinPictures::Get(entry.path), *atOnce));
    }
    EXPECT_EQ(SkinPictures::Waiting(), 0u);
}

TEST(SkinPictures, DecodingAheadTakesThePicturesInTheOrderAskedForAndSkipsThoseAlreadyUsed) {
    platform::World::Scope world;
    const auto all = GFX::Pictures();
    // The loop below indexes the first four entries, so a shorter table has to stop the test here.
    ASSERT_GE(all.size(), 4u);
    std::vector<std::shared_ptr<const platform::Bitmap>> asked;
    for (size_t i = 0; i < 4; ++i) asked.push_back(SkinPictures::Get(all[i].path));
    asked[1]->decodeNow();   // drawn before its turn came
    EXPECT_EQ(SkinPictures::Waiting(), 3u);

    // With no time to spare, each call still decodes one picture that waits.
    const struct {
        // The expected result of DecodeAhead(): true while something still waits after the call.
        // Step 1 decodes picture 2, since picture 1 was used already, and picture 3 is left, so
        // true. Step 2 decodes picture 3 and gives false.
        bool more;
        // The expected deferred() of the four pictures after the step, by their index in asked.
        // The steps build on one another, so their order matters.
        std::vector<bool> waiting;
    } steps[] = {
        {true, {false, false, true, true}},
        {true, {false, false, false, true}},
        {false, {false, false, false, false}},
        {false, {false, false, false, false}},
    };
    for (size_t s = 0; s < std::size(steps); ++s) {
        EXPECT_EQ(SkinPictures::DecodeAhead(0, NO_BOUND), steps[s].more) << "step " << s;
        for (size_t i = 0; i < asked.size(); ++i)
            EXPECT_EQ(asked[i]->deferred(), steps[s].waiting[i]) << "step " << s << ", picture " << i;
    }
    // With time to spare, every picture asked for later is decoded in one call.
    for (size_t i = 4; i < all.size(); ++i) SkinPictures::Get(all[i].path);
    EXPECT_FALSE(SkinPictures::DecodeAhead(60000, NO_BOUND));
    EXPECT_EQ(SkinPictures::Waiting(), 0u);
}

TEST(SkinPictures, DecodingAheadHoldsABoundedAmountOfPixelsUntilThePicturesAreLetGo) {
    platform::World::Scope world;
    const auto all = GFX::Pictures();
    std::vector<std::shared_ptr<const platform::Bitmap>> asked;
    for (const GFX::Picture& entry : all) asked.push_back(SkinPictures::Get(entry.path));
    // Room for the first two pictures and no more: the others wait, whatever the time to spare.
    const size_t bound = bytesOf(*asked[0]) + bytesOf(*asked[1]);
    size_t heldAhead = 0;
    // True because pictures remain waiting, although there was plenty of time: here the bound ends
    // the call, not the clock.
    EXPECT_TRUE(SkinPictures::DecodeAhead(60000, bound));
    // A picture counts towards the bound while it holds pixels; one that waits or has let them go
    // adds 0.
    for (const auto& picture : asked) heldAhead += picture->holdsPixels() ? bytesOf(*picture) : 0;
    EXPECT_TRUE(asked[0]->holdsPixels());
    EXPECT_TRUE(asked[1]->holdsPixels());
    EXPECT_LE(heldAhead, bound) << "a smaller picture further on may take what is left, never more";
    const size_t waitingFirst = SkinPictures::Waiting();
    // At most three pictures may have stopped waiting: the first two and one more that fits.
    EXPECT_GE(waitingFirst, all.size() - 3);
    // The result says that something waits, not that something was decoded. A caller that loops
    // until false must therefore release pixels in between, or the loop makes no progress.
    EXPECT_TRUE(SkinPictures::DecodeAhead(60000, bound));
    EXPECT_EQ(SkinPictures::Waiting(), waitingFirst) << "no room was made: nothing more is decoded";

    // The first two go to the GPU and let their pixels go: the room they held is free again.
    const size_t waitingBefore = SkinPictures::Waiting();
    asked[0]->releasePixels();
    asked[1]->releasePixels();
    // The result is not checked, as whether anything is left depends on the sizes of the other
    // pictures.
    SkinPictures::DecodeAhead(60000, bound);
    EXPECT_LT(SkinPictures::Waiting(), waitingBefore);
    heldAhead = 0;
    for (const auto& picture : asked) heldAhead += picture->holdsPixels() ? bytesOf(*picture) : 0;
    EXPECT_LE(heldAhead, bound);
    EXPECT_FALSE(asked[0]->holdsPixels()) << "pixels let go are not decoded ahead again";

    // A picture that waits is still decoded when it is first drawn.
    for (const auto& picture : asked) {
        if (!picture->deferred()) continue;
        // decodeNow() takes no bound, so a picture that found no room ahead still gets its pixels
        // when it is needed.
        picture->decodeNow();
        EXPECT_TRUE(picture->holdsPixels());
        break;
    }
}

TEST(SkinPictures, APictureDecodedAheadAndLetGoOnceUploadedIsDecodedAgainTheSame) {
    platform::World::Scope world;
    // A PNG and a JPEG: each decoded ahead, let go as an upload lets it go, then read again (a context loss).
    for (const char* path : {"app:/skin/button.png", "app:/skin/backdrop-game.jpg"}) {
        SCOPED_TRACE(path);
        const auto picture = SkinPictures::Get(path);
        ASSERT_TRUE(picture);
        ASSERT_TRUE(picture->deferred());
        // Decoding ahead has to come before the release: a picture that still waits has no pixels
        // to let go, and the restore below would be a first decode instead.
        EXPECT_FALSE(SkinPictures::DecodeAhead(60000, NO_BOUND));
        ASSERT_TRUE(picture->holdsPixels());
        picture->releasePixels();
        EXPECT_FALSE(picture->holdsPixels());
        EXPECT_EQ(SkinPictures::Waiting(), 0u) << "pixels let go are not waiting to be decoded ahead";
        SkinPictures::Get("app:/skin/icon-music.png");   // one more to decode ahead
        EXPECT_FALSE(SkinPictures::DecodeAhead(60000, NO_BOUND));
        EXPECT_FALSE(picture->holdsPixels()) << "decoding ahead leaves pixels let go alone";

        const auto bytes = platform::Assets::Packed().read(path);
        ASSERT_TRUE(bytes);
        const auto atOnce = platform::Bitmap::decode(*bytes);
        ASSERT_TRUE(atOnce);
        // The counter is shared by all bitmaps, so it is read just before the comparison and
        // judged by its difference. Reading the size and the pixels of one released picture must
        // add exactly 1.
        const uint64_t restoredBefore = platform::Bitmap::RestoredCount();
        EXPECT_TRUE(samePixels(*picture, *atOnce));
        EXPECT_EQ(platform::Bitmap::RestoredCount(), restoredBefore + 1);
        EXPECT_TRUE(picture->hasSource()) << "it may be let go again";
    }
    EXPECT_TRUE(quadrel::TraceSink::Pending().empty());
}

TEST(SkinPictures, AMissingOrEmptyPathGivesNoPicture) {
    platform::World::Scope world;
    // An empty path gives null without a log line: the two lines expected below belong to the
    // other two paths.
    EXPECT_EQ(SkinPictures::Get(""), nullptr);
    EXPECT_EQ(SkinPictures::Get("app:/skin/no-such-picture.png"), nullptr);
    EXPECT_EQ(SkinPictures::Get("app:/fonts/DejaVuSans.ttf"), nullptr) << "a file that is no picture";
    // Asked a second time on purpose: the failure is remembered, so the log does not grow with
    // repeated requests.
    EXPECT_EQ(SkinPictures::Get("app:/fonts/DejaVuSans.ttf"), nullptr);
    const auto& told = quadrel::TraceSink::Pending();
    ASSERT_EQ(told.size(), 2u) << "one error-log line per path";
    EXPECT_EQ(told[0], "skin: the package has no picture app:/skin/no-such-picture.png");
    // rfind() with position 0 tests for a prefix. What follows it, the reason the decoder gives,
    // is left open.
    EXPECT_EQ(told[1].rfind("skin: app:/fonts/DejaVuSans.ttf is no picture: picture:", 0), 0u) << told[1];
    EXPECT_EQ(SkinPictures::Waiting(), 0u);
    // Failed requests leave nothing to decode, so even a call without time to spare reports that
    // it is done.
    EXPECT_FALSE(SkinPictures::DecodeAhead(0));
}

// Pictures: stamped addresses that Mapping lists come from the package, others
// from the server; one fetch per address, one picture for all its loaders, and
// loaders waiting on a fetch that fails learn of it.
#include "loader/BitmapLoader.h"
#include "loader/BitmapLoaderHelper.h"
#include "loader/ContentServer.h"
#include "platform/Bitmap.h"
#include "platform/Clock.h"
#include "platform/MainQueue.h"
#include "platform/Timers.h"
#include "support/ContentFixture.h"
#include "support/ErrorLogCapture.h"
#include "support/FakeHttpClient.h"

#include <gtest/gtest.h>

using namespace quadrel;

namespace {

// Runs BitmapLoader against a fake HTTP client, a clock stepped by hand and a task queue, so a
// test decides when an answer lands and when a waiting loader looks again. Answers from the client
// reach the loader that fetched when the queue is drained; a loader that found the fetch under way
// learns the outcome from a timer, which poll() makes due. Cache and address mapping are shared
// between loaders, so what one loader did decides what the next one finds.
const std::string BASE = ContentServer::DEFAULT_CONTENT_SERVER_BASE;

class BitmapLoaderTest : public ::testing::Test {
protected:
    // Members are built in the order of their declaration, so queue and clock already exist when
    // http and timers take them; the fixture is connected in the body, once both stand.
    BitmapLoaderTest() : http(queue), timers(clock) { fixture.connect(&http, &timers); }
    // Steps the clock by the poll interval and runs what is due.
    void poll() {
        // Answers already queued land before the timers run, so a waiting loader finds the outcome
        // of the fetch at this poll; the second drain runs whatever the timers queued.
        queue.drain();
        clock.advance(BitmapLoader::POLL_MS);
        timers.update();
        queue.drain();
    }
    ErrorLogCapture log;
    ContentFixture fixture;
    platform::MainQueue queue;
    platform::FakeHttpClient http;
    platform::ManualClock clock;
    platform::Timers timers;
};

// A listed address comes back as its file's address without the query: ring.png with ?rnd=5
// becomes the plain sky.png address. An address that is not mapped keeps its query.
TEST_F(BitmapLoaderTest, MappingAppliesOnlyToAddressesWithAQuery) {
    const std::string self = BASE + "Object_/sky.png/Fixture+Flat/";
    const std::string alias = BASE + "Object_/ring.png/Fixture+Flat/";
    const struct {
        std::string url, mapped;
    } cases[] = {
        {alias + "?rnd=5", self},
        {self + "?rnd=1", self},
        {alias, alias},                     // no query: never mapped
        {BASE + "Object_/x.png/Q/?rnd=1", BASE + "Object_/x.png/Q/?rnd=1"},  // not listed: unchanged
        {"?rnd=1", "?rnd=1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BitmapLoader::MapURL(c.url), c.mapped) << c.url;
        BitmapLoader loader(c.url);
        EXPECT_EQ(loader.url(), c.mapped);
        // local() can be checked by comparing the two addresses because mapping drops the query:
        // even the self row sky.png differs from what was asked.
        EXPECT_EQ(loader.local(), c.mapped != c.url) << c.url;
    }
}

TEST_F(BitmapLoaderTest, PackagedPicturesAreReadOnceAndShared) {
    BitmapLoader a(BASE + "Object_/sky.png/Fixture+Flat/?rnd=1");
    BitmapLoader::Picture got;
    a.load([&](const BitmapLoader::Picture& p) { got = p; });
    // No drain before this check: a packaged picture is delivered inside load().
    ASSERT_TRUE(got);
    EXPECT_EQ(got->width(), 8);
    BitmapLoader b(BASE + "Object_/ring.png/Fixture+Flat/?rnd=2");  // an alias of the same file
    EXPECT_TRUE(b.loaded()) << "the cache answers at construction";
    EXPECT_EQ(b.content(), got);
    EXPECT_TRUE(http.requests().empty());
    EXPECT_EQ(log.text(), "") << "a cached picture is no error";
}

TEST_F(BitmapLoaderTest, UnmappedAddressIsFetchedOnceForAllItsLoaders) {
    const std::string url = BASE + "Object_/ring.png/Fixture+Flat/";  // no query: from the server
    http.answer(url, ContentFixture::SkyPicture());
    BitmapLoader first(url), second(url);
    BitmapLoader::Picture one, two;
    first.load([&](const BitmapLoader::Picture& p) { one = p; });
    // Finds the first loader's fetch under way and sends no request of its own.
    second.load([&](const BitmapLoader::Picture& p) { two = p; });
    ASSERT_EQ(http.requests().size(), 1u);
    EXPECT_EQ(http.requests()[0].url, url);
    EXPECT_EQ(http.requests()[0].options.maxBodyBytes, 64u << 20) << "pictures are capped at 64 MiB";
    queue.drain();
    ASSERT_TRUE(one);
    EXPECT_FALSE(two) << "the second loader waits for its poll";
    poll();
    EXPECT_EQ(two, one);
    EXPECT_EQ(timers.active(), 0u);
}

TEST_F(BitmapLoaderTest, LoadersWaitingOnAFailedFetchLearnOfIt) {
    const std::string url = BASE + "Object_/gone.png/Q/?rnd=3";
    http.fail(url, platform::HttpStatus::IoError, "HTTP status 404");
    BitmapLoader first(url), second(url);
    bool firstFailed = false, secondFailed = false, delivered = false;
    first.load([&](const BitmapLoader::Picture&) { delivered = true; }, [&] { firstFailed = true; });
    second.load([&](const BitmapLoader::Picture&) { delivered = true; }, [&] { secondFailed = true; });
    queue.drain();
    EXPECT_TRUE(firstFailed);
    EXPECT_FALSE(secondFailed);
    poll();
    EXPECT_TRUE(secondFailed) << "the waiting loader ends at its next poll";
    EXPECT_FALSE(delivered);
    EXPECT_TRUE(second.failed());
    EXPECT_EQ(timers.active(), 0u) << "no poll goes on for ever";
    EXPECT_EQ(http.requests().size(), 1u) << "a failed address is not fetched again";
    // The whole log is compared, so two failed loaders must leave one entry between them.
    EXPECT_EQ(log.text(), "error loading file " + url + "\nHTTP status 404\r\n");

    BitmapLoader later(url);
    bool laterFailed = false;
    later.load([](const BitmapLoader::Picture&) {}, [&] { laterFailed = true; });
    // Set without a drain: the remembered failure is reported inside load().
    EXPECT_TRUE(laterFailed);
}

TEST_F(BitmapLoaderTest, FailuresOfTheFetchAreLoggedWithTheMappedAddress) {
    // The row lists none.png as its own file, though the package has none; this sends the first
    // case down the package path instead of to the server.
    BitmapLoaderHelper::use(BitmapLoaderHelper::Parse("Object_/none.png/Fixture/\tObject_/none.png/Fixture/\n"));
    const struct {
        const char* name;
        std::string url, body;
        const char* logged;
    } cases[] = {
        {"package file missing", BASE + "Object_/none.png/Fixture/?rnd=1", "",
         "\nthe package has no file Object_/Fixture/none.png\r\n"},
        {"server answer is no picture", BASE + "Object_/junk.png/Q/", "not a picture", "\nthe answer is no picture: "},
    };
    for (const auto& c : cases) {
        if (!c.body.empty()) http.answer(c.url, c.body);
        // The log grows from case to case, so each looks from its own start; the entry must begin
        // exactly there.
        const size_t start = log.text().size();
        BitmapLoader loader(c.url);
        bool failed = false;
        loader.load([](const BitmapLoader::Picture&) {}, [&] { failed = true; });
        queue.drain();
        EXPECT_TRUE(failed) << c.name;
        const std::string mapped = BitmapLoader::MapURL(c.url);
        EXPECT_EQ(log.text().find("error loading file " + mapped.substr(0, mapped.find('?')), start), start) << c.name;
        EXPECT_NE(log.text().find(c.logged, start), std::string::npos) << c.name << ": " << log.text();
    }
}

TEST_F(BitmapLoaderTest, AFetchWhoseLoaderWentIsStartedAgainByAWaitingOne) {
    const std::string url = BASE + "Object_/late.png/Q/";
    http.hold(true);
    http.answer(url, ContentFixture::SkyPicture());
    auto fetching = std::make_unique<BitmapLoader>(url);
    fetching->load([](const BitmapLoader::Picture&) {});
    BitmapLoader waiting(url);
    BitmapLoader::Picture got;
    waiting.load([&](const BitmapLoader::Picture& p) { got = p; });
    fetching.reset();  // cancels its request
    // The waiting loader finds neither a picture nor a running fetch, so it sends the second
    // request; the answers are still held back here.
    poll();
    http.hold(false);
    EXPECT_EQ(http.requests().size(), 2u) << "the waiting loader fetches for itself";
    http.release();
    queue.drain();
    EXPECT_TRUE(got);
}

TEST_F(BitmapLoaderTest, ALoaderGoneWithTwoFetchesUnderWayHearsFromNeither) {
    const std::string url = BASE + "Object_/twice.png/Q/";
    http.hold(true);
    http.answer(url, ContentFixture::SkyPicture());
    bool called = false;
    {
        BitmapLoader loader(url);
        loader.load([&](const BitmapLoader::Picture&) { called = true; });
        BitmapLoader::ClearCache();  // the entry goes, so the next load fetches again
        loader.load([&](const BitmapLoader::Picture&) { called = true; });
        ASSERT_EQ(http.requests().size(), 2u);
    }
    // Both answers are let go after the loader's scope has ended; called outlives it, so a late
    // callback would show.
    http.release();
    queue.drain();
    EXPECT_FALSE(called);
}

TEST_F(BitmapLoaderTest, TheCacheHoldsNoPictureAlive) {
    const std::string url = BASE + "Object_/weak.png/Q/";
    http.answer(url, ContentFixture::SkyPicture());
    {
        BitmapLoader a(url);
        a.load([](const BitmapLoader::Picture&) {});
        queue.drain();
        ASSERT_TRUE(a.loaded());
    }
    // The first loader, whose callback kept nothing, is gone; a cache entry that owned the picture
    // would make b loaded here.
    BitmapLoader b(url);
    EXPECT_FALSE(b.loaded()) << "no loader held the picture";
    BitmapLoader::Picture got;
    b.load([&](const BitmapLoader::Picture& p) { got = p; });
    queue.drain();
    EXPECT_TRUE(got);
    EXPECT_EQ(http.requests().size(), 2u);
}

} // namespace

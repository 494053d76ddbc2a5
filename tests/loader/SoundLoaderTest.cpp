/*
 * Checks how a sound loader obtains the bytes of a clip, hands them to callbacks and decodes them
 * into sounds. An address that exactly matches a built-in table file has its bytes from
 * construction on and is answered inside load; another address goes to the fake HTTP client, whose
 * answer arrives once the main queue is drained. Failures go to the error log and leave the
 * callback uncalled. The HTTP client, the audio device and the server base are static state shared
 * by all loaders, so the fixture installs its fakes before each test and resets all three
 * afterwards.
 */
#include "loader/SoundLoader.h"

#include "loader/ContentServer.h"
#include "loader/OfflineSoundTable.h"
#include "platform/Assets.h"
#include "platform/MainQueue.h"
#include "support/ErrorLogCapture.h"
#include "support/FakeHttpClient.h"
#include "support/RecordingAudio.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace quadrel {
namespace {

using platform::HttpStatus;

class SoundLoaderTest : public testing::Test {
protected:
    SoundLoaderTest() {
        AbstractLoader::SetHttpClient(&http);
        SoundLoader::SetAudio(&audio);
    }
    // The static pointers are cleared before the members they point to are destroyed. The base is
    // reset because one test changes it, and draining runs leftover tasks while the fakes still
    // exist.
    ~SoundLoaderTest() override {
        AbstractLoader::SetHttpClient(nullptr);
        SoundLoader::SetAudio(nullptr);
        ContentServer::setContentServerBase(ContentServer::DEFAULT_CONTENT_SERVER_BASE);
        queue.drain();
    }

    static std::string media(const std::string& file) { return ContentServer::MediaAddress(file); }

    ErrorLogCapture log;
    platform::MainQueue queue;
    // The client takes the queue by its constructor, so the queue has to be declared before it.
    platform::FakeHttpClient http{queue};
    platform::RecordingAudio audio;
};

TEST_F(SoundLoaderTest, EveryTableFileIsBuiltInUnderItsWholeAddress) {
    // The set drops repeated names, so 40 counts distinct files; adding or removing a built-in
    // clip means changing this number.
    std::set<std::string_view> distinct(OfflineSoundTable::Files().begin(), OfflineSoundTable::Files().end());
    EXPECT_EQ(distinct.size(), 40u);
    for (std::string_view file : OfflineSoundTable::Files()) {
        SCOPED_TRACE(std::string(file));
        SoundLoader loader(media(std::string(file)));
        ASSERT_TRUE(loader.loaded());
        auto packed = platform::Assets::Packed().read("Media_/" + std::string(file));
        ASSERT_TRUE(packed);
        // Comparing pointers, not contents, shows that the loader refers to the packaged bytes
        // themselves and makes no copy.
        EXPECT_EQ(loader.content().data(), packed->data());
        EXPECT_EQ(loader.content().size(), packed->size());
        int calls = 0;
        loader.load([&](SoundLoader::Bytes bytes) {
            ++calls;
            EXPECT_EQ(bytes.data(), packed->data());
        });
        EXPECT_EQ(calls, 1);   // at once, inside load
    }
    EXPECT_TRUE(http.requests().empty());
}

TEST_F(SoundLoaderTest, OnlyTheExactAddressIsBuiltIn) {
    // Each address misses a table entry by one detail: a query, letter case, the extension, the
    // folder's case, the host name, a path with "..", or an empty file name.
    const std::string cases[] = {
        media("Wrong-Pad.mp3") + "?rnd=1",
        media("wrong-pad.mp3"),
        media("Wrong-Pad"),
        "http://127.0.0.1:9/media_/Wrong-Pad.mp3",
        "http://localhost:9/Media_/Wrong-Pad.mp3",
        media("../Media_/Wrong-Pad.mp3"),
        media(""),
    };
    for (const std::string& address : cases) {
        SCOPED_TRACE(address);
        EXPECT_FALSE(SoundLoader(address).loaded());
    }
}

TEST_F(SoundLoaderTest, TheTableFollowsTheContentServerBase) {
    ContentServer::setContentServerBase("http://content.example/");
    EXPECT_TRUE(SoundLoader("http://content.example/Media_/Wrong-Pad.mp3").loaded());
    // The same file name was found under the new base just above, so only the server part of the
    // address decides here.
    EXPECT_FALSE(SoundLoader("http://127.0.0.1:9/Media_/Wrong-Pad.mp3").loaded());
}

TEST_F(SoundLoaderTest, UnlistedClipIsFetchedOnceItArrives) {
    const std::string url = "http://127.0.0.1:9/Media_/Extra.mp3";
    http.answer(url, "ID3 bytes");
    SoundLoader loader(url);
    EXPECT_FALSE(loader.loaded());
    std::vector<std::string> got;
    loader.load([&](SoundLoader::Bytes b) { got.emplace_back(b.begin(), b.end()); });
    EXPECT_TRUE(got.empty());   // never inside the call
    ASSERT_EQ(http.requests().size(), 1u);
    EXPECT_EQ(http.requests()[0].kind, platform::FakeHttpRequest::Kind::Bytes);
    EXPECT_EQ(http.requests()[0].url, url);
    queue.drain();
    EXPECT_EQ(got, std::vector<std::string>{"ID3 bytes"});
    EXPECT_TRUE(loader.loaded());

    // The second load is served from the bytes kept by the first: the callback has run without
    // another drain, and the request count stays at 1.
    loader.load([&](SoundLoader::Bytes b) { got.emplace_back(b.begin(), b.end()); });
    EXPECT_EQ(got.size(), 2u);
    EXPECT_EQ(http.requests().size(), 1u);
    EXPECT_EQ(log.text(), "");
}

TEST_F(SoundLoaderTest, FailedFetchIsLoggedDeliversNothingAndIsAskedAgainNextTime) {
    const std::string url = "http://127.0.0.1:9/Media_/Gone.mp3";
    http.fail(url, HttpStatus::IoError, "connection refused");
    SoundLoader loader(url);
    int calls = 0;
    loader.load([&](SoundLoader::Bytes) { ++calls; });
    queue.drain();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(loader.loaded());
    EXPECT_EQ(log.text(), "error loading file " + url + "\nconnection refused\r\n");

    // A failure is not remembered as a result, so a further load sends a second request.
    loader.load([&](SoundLoader::Bytes) { ++calls; });
    EXPECT_EQ(http.requests().size(), 2u);
}

TEST_F(SoundLoaderTest, WithoutAServerConnectionTheFailureIsLogged) {
    AbstractLoader::SetHttpClient(nullptr);
    SoundLoader loader("http://127.0.0.1:9/Media_/Gone.mp3");
    loader.load([](SoundLoader::Bytes) { FAIL(); });
    // The queue is not drained here: with no client set, the failure is logged before load
    // returns.
    EXPECT_EQ(log.text(), "error loading file http://127.0.0.1:9/Media_/Gone.mp3\nno connection to the content server\r\n");
}

TEST_F(SoundLoaderTest, LoaderGoneBeforeItsAnswerIsNotCalled) {
    const std::string url = "http://127.0.0.1:9/Media_/Slow.mp3";
    http.answer(url, "bytes");
    // Holding the answer back lets the loader's scope end first; the flag lives outside that scope
    // so that a late call would still be seen.
    http.hold(true);
    bool called = false;
    {
        SoundLoader loader(url);
        loader.load([&](SoundLoader::Bytes) { called = true; });
    }
    http.release();
    queue.drain();
    EXPECT_FALSE(called);
}

TEST_F(SoundLoaderTest, BatchCallsBackOnceAfterEveryLoaderDelivered) {
    const std::string slow = "http://127.0.0.1:9/Media_/Slow.mp3";
    http.answer(slow, "bytes");
    http.hold(true);
    auto builtIn = std::make_shared<SoundLoader>(media("Wrong-Pad.mp3"));
    auto fetched = std::make_shared<SoundLoader>(slow);

    int done = 0;
    // Listing the same loader twice is allowed: both places count as delivered, and the batch
    // callback still runs only once.
    AbstractLoader::Load({builtIn, builtIn}, [&] { ++done; });
    EXPECT_EQ(done, 1);   // all present: before Load returns

    // The built-in clip delivers at once, but the count stays at 1 until the held answer for the
    // other one is released and drained.
    AbstractLoader::Load({builtIn, fetched}, [&] { ++done; });
    EXPECT_EQ(done, 1);
    http.release();
    queue.drain();
    EXPECT_EQ(done, 2);

    auto failing = std::make_shared<SoundLoader>("http://127.0.0.1:9/Media_/Gone.mp3");
    AbstractLoader::Load({builtIn, failing}, [&] { ++done; });
    http.release();
    queue.drain();
    EXPECT_EQ(done, 2);   // a failed loader holds the batch back
}

TEST_F(SoundLoaderTest, EachCreateSoundDecodesTheWholeClipAnew) {
    SoundLoader loader(media("Wrong-Pad.mp3"));
    auto first = loader.createSound();
    auto second = loader.createSound();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    // Two sounds from one loader cost two decodes, so no decoded result is shared between them.
    EXPECT_EQ(audio.decodeCount(), 2u);
}

TEST_F(SoundLoaderTest, CreateSoundGivesNothingWithoutBytesOrForBytesThatAreNoClip) {
    // Nothing has been loaded for this address, so the call returns null before reaching the
    // decoder, as the count of 0 shows.
    EXPECT_EQ(SoundLoader("http://127.0.0.1:9/Media_/Gone.mp3").createSound(), nullptr);
    EXPECT_EQ(audio.decodeCount(), 0u);

    audio.decodeError = "no MPEG frames";
    SoundLoader loader(media("Wrong-Pad.mp3"));
    EXPECT_EQ(loader.createSound(), nullptr);
    EXPECT_EQ(loader.createSound(), nullptr);
    // The whole log is compared: two failed decodes of the same loader leave one line, and the
    // earlier call without bytes left none.
    EXPECT_EQ(log.text(), "error decoding sound " + media("Wrong-Pad.mp3") + ": no MPEG frames\r\n");
}

} // namespace
} // namespace quadrel

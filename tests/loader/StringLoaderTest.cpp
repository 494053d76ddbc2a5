// Texts come from the built-in table when it lists the address without its
// query, else from the content server, one request per call until the text is there.
#include "loader/ContentServer.h"
#include "loader/OfflineContentTable.h"
#include "loader/StringLoader.h"
#include "platform/MainQueue.h"
#include "support/ContentFixture.h"
#include "support/ErrorLogCapture.h"
#include "support/FakeHttpClient.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

using namespace quadrel;

namespace {

// Runs StringLoader against a small parsed content table and a fake HTTP client whose answers
// arrive through a queue. A loader with a listed address has its text without a request, so those
// tests never drain the queue. An unlisted address leaves a request in http, and its callbacks run
// only in queue.drain(), so counts of requests are checked before the drain and texts after it.
// The captured error log shows what a failed load reports.
const std::string BASE = ContentServer::DEFAULT_CONTENT_SERVER_BASE;

class StringLoaderTest : public ::testing::Test {
protected:
    // The table is replaced for each test, so no rows carry over from another one. http is built
    // from queue, which is why queue is declared before it.
    StringLoaderTest() : fixture(ContentFixture::CatalogueFolder(), false), http(queue) {
        // A row is key, kind and value, split by tabs. The kind = holds the text itself, and @
        // names a package file that holds it. Keys leave out BASE, which the loaders' addresses
        // carry in front.
        OfflineContentTable::use(OfflineContentTable::Parse("Object_/a-1-1-1-1.txt/P/\t=\trectangle\n"
                                                            "ObjectList_/P/\t=\t\n"
                                                            "FolderList_/P/\t@\tObject_/Fixture+Shapes/list.txt\n"));
        fixture.connect(&http, nullptr);
    }
    ErrorLogCapture log;
    ContentFixture fixture;
    platform::MainQueue queue;
    platform::FakeHttpClient http;
};

TEST_F(StringLoaderTest, ListedTextsArePresentFromConstruction) {
    const std::pair<std::string, std::string> cases[] = {
        {BASE + "Object_/a-1-1-1-1.txt/P/?rnd=123", "rectangle"},  // the query is cut before the lookup
        {BASE + "Object_/a-1-1-1-1.txt/P/?rnd=other", "rectangle"},
        {BASE + "ObjectList_/P/", ""},                             // an empty list is present too
    };
    for (const auto& [url, text] : cases) {
        StringLoader loader(url);
        EXPECT_TRUE(loader.loaded()) << url;
        ASSERT_TRUE(loader.content());
        EXPECT_EQ(*loader.content(), text);
        std::string got = "none";
        // The queue is not drained here, so the callback must run before load() returns.
        loader.load([&](const std::string& t) { got = t; });
        EXPECT_EQ(got, text) << "called back at once";
        EXPECT_EQ(loader.url(), url) << "the loader keeps its query";
    }
    StringLoader embedded(BASE + "FolderList_/P/");
    ASSERT_TRUE(embedded.content());
    // The text is that of the listed package file, not the path in the row. The compared start is
    // 13 characters long, slash included.
    EXPECT_EQ(embedded.content()->substr(0, 13), "cube-2-1-1-2/");
    EXPECT_TRUE(http.requests().empty());
}

// A built-in text that is a package file is present from construction but read only when asked for: a catalogue
// of many objects holds no object's text until it is played. A package file that is not there is no text.
TEST(StringLoaderPackaged, APackageFileIsPresentAtOnceAndReadWhenAskedFor) {
    ErrorLogCapture log;
    platform::ScratchDir dir;
    dir.write("Object_/a.txt", "first");
    ContentFixture fixture(dir.path(), false);
    OfflineContentTable::use(OfflineContentTable::Parse("A/\t@\tObject_/a.txt\nB/\t@\tObject_/a.txt\n"
                                                        "M/\t@\tObject_/missing.txt\n"));
    // Two loaders on the same file, because content() and load() must each be able to trigger the
    // first read on their own.
    StringLoader byContent(BASE + "A/?rnd=1"), byCallback(BASE + "B/");
    EXPECT_TRUE(byContent.loaded());
    EXPECT_TRUE(byCallback.loaded());
    // Rewriting the file between construction and the first read tells the two designs apart: a
    // loader that read in its constructor would still hold "first".
    dir.write("Object_/a.txt", "second");  // the loaders have read nothing yet
    ASSERT_TRUE(byContent.content());
    EXPECT_EQ(*byContent.content(), "second");
    std::string got = "none";
    byCallback.load([&](const std::string& t) { got = t; });
    EXPECT_EQ(got, "second") << "called back at once with the package file";
    // Each loader keeps what it read first, so a third version on disk reaches neither content()
    // nor a later load().
    dir.write("Object_/a.txt", "third");
    EXPECT_EQ(*byContent.content(), "second") << "a present text never changes";
    byCallback.load([&](const std::string& t) { got = t; });
    EXPECT_EQ(got, "second");
    EXPECT_EQ(log.text(), "");

    StringLoader missing(BASE + "M/");
    // The row exists but its file does not, so the loader has no text: content() is null rather
    // than an empty string, which would mean a present, empty text.
    EXPECT_FALSE(missing.loaded());
    EXPECT_EQ(missing.content(), nullptr);
    EXPECT_NE(log.text().find("the built-in file Object_/missing.txt is missing"), std::string::npos);
}

TEST_F(StringLoaderTest, LookupKeyCutsTheQueryOnlyAfterTheFirstCharacter) {
    EXPECT_EQ(OfflineContentTable::LookupKey("http://h/x/?rnd=1?b"), "http://h/x/");
    // A question mark at position 0 stays, so the key does not become empty.
    EXPECT_EQ(OfflineContentTable::LookupKey("?rnd=1"), "?rnd=1");
    EXPECT_EQ(OfflineContentTable::LookupKey("http://h/x/"), "http://h/x/");
}

TEST_F(StringLoaderTest, UnlistedTextsAreFetchedOncePerCallUntilPresent) {
    const std::string url = BASE + "Object_/b-1-1-1-1.txt/P/?rnd=9";
    http.answer(url, "circle,2");
    StringLoader loader(url);
    EXPECT_FALSE(loader.loaded());
    int calls = 0;
    loader.load([&](const std::string&) { ++calls; });
    loader.load([&](const std::string&) { ++calls; });  // before the answer: a request of its own
    // Both requests are counted before the drain: the second load() neither joins the first
    // request nor waits for it.
    ASSERT_EQ(http.requests().size(), 2u);
    EXPECT_EQ(http.requests()[0].url, url) << "the full address, query included";
    // 8u << 20 is 8,388,608 bytes.
    EXPECT_EQ(http.requests()[0].options.maxBodyBytes, 8u << 20) << "texts are capped at 8 MiB";
    queue.drain();
    EXPECT_EQ(calls, 2);
    ASSERT_TRUE(loader.content());
    EXPECT_EQ(*loader.content(), "circle,2");
    loader.load([&](const std::string&) { ++calls; });
    // The third callback ran without another drain, since the text was present by then.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(http.requests().size(), 2u) << "a present text needs no request";
}

TEST_F(StringLoaderTest, PostSendsItsFormOnlyWithoutAText) {
    const platform::FormVars vars{{"user", "a b"}, {"pass", "x&y"}};
    StringLoader listed(BASE + "ObjectList_/P/");
    std::string got = "none";
    listed.post([&](const std::string& t) { got = t; }, &vars);
    // The change from "none" to an empty string proves that the callback ran. A listed text wins
    // over the post, and the form is dropped.
    EXPECT_EQ(got, "");
    EXPECT_TRUE(http.requests().empty());

    const std::string url = BASE + "login";
    http.answer(url, "ok");
    StringLoader unlisted(url);
    unlisted.post([&](const std::string& t) { got = t; }, &vars);
    ASSERT_EQ(http.requests().size(), 1u);
    EXPECT_EQ(http.requests()[0].kind, platform::FakeHttpRequest::Kind::Post);
    // The form is URL-encoded: the space becomes a plus, and the ampersand inside the value
    // becomes %26 so that it does not start a new field.
    EXPECT_EQ(http.requests()[0].form, "user=a+b&pass=x%26y");
    queue.drain();
    EXPECT_EQ(got, "ok");
}

TEST_F(StringLoaderTest, AFailedFetchIsLoggedAndDeliversNothing) {
    const std::string url = BASE + "ObjectList_/Missing/";
    http.fail(url, platform::HttpStatus::IoError, "HTTP status 404");
    StringLoader loader(url);
    bool called = false, failed = false;
    loader.load([&](const std::string&) { called = true; }, [&] { failed = true; });
    queue.drain();
    EXPECT_FALSE(called);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(loader.loaded());
    EXPECT_TRUE(loader.failed());
    // The whole log is compared, so one failure writes one entry: address, line feed, reason, then
    // a carriage return and line feed.
    EXPECT_EQ(log.text(), "error loading file " + url + "\nHTTP status 404\r\n");

    // The next call asks again, and a success clears the failure.
    http.answer(url, "");
    // The failure is not final, and the new answer is an empty body. That counts as a success, so
    // success must not be judged by the length of the text.
    loader.load([&](const std::string&) { called = true; });
    queue.drain();
    EXPECT_TRUE(called);
    EXPECT_FALSE(loader.failed());
}

TEST_F(StringLoaderTest, WithoutAClientTheFailureIsLogged) {
    // Takes away the client that the fixture's constructor connected.
    fixture.connect(nullptr, nullptr);
    StringLoader loader(BASE + "ObjectList_/X/");
    bool failed = false;
    loader.load([](const std::string&) {}, [&] { failed = true; });
    // With no client there is nothing to wait for, so the failure callback runs inside load(),
    // before any drain.
    EXPECT_TRUE(failed);
    EXPECT_NE(log.text().find("error loading file " + BASE + "ObjectList_/X/\nno connection"), std::string::npos);
}

} // namespace

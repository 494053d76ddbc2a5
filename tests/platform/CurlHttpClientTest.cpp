/*
 * Runs the curl client against a local HTTP server and checks what reaches the callbacks and what
 * reaches the server. The fixture serves a scratch folder plus routes that a test adds. Requests
 * are started on the test's thread, and their callbacks run when that thread drains the queue, so
 * a test starts a request, drains until its result is there and then compares. Later tests cover
 * cancelling and destroying a client while a transfer is held open. The last two check the URL
 * filter and the form encoding without any server.
 */
#include "platform/CurlHttpClient.h"

#include "support/DrainUntil.h"
#include "support/LocalHttpServer.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <optional>

using namespace platform;

namespace {

using Ms = std::chrono::milliseconds;

// Gives 768 bytes, each value from 0 to 255 three times over. Zero bytes and line ends are among
// them, so a transfer that cut at a zero or converted line ends would not compare equal.
std::string binaryFixture() {
    std::string bytes;
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    return bytes;
}

// Each test gets its own folder, server, queue and client, so routes and recorded requests don't
// carry over from one test to the next.
class CurlHttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write("hello.txt", "Hello, world\n");
        dir.write("FolderList_/Objects+Animals", "Cat/Dog\n");
        dir.write("Object_/pic.bin", binaryFixture());
        // This file lies inside the served folder, so the 403 expected for
        // "/root/%2e%2e/outside.txt" comes from the encoded dots in the path and not from leaving
        // that folder.
        dir.write("outside.txt", "secret");
        dir.write("root/inner.txt", "inside");
        // A fatal failure here makes gtest skip the test body, so the tests can count on a running
        // server.
        ASSERT_TRUE(server.start());
    }

    // Runs one GET for text and waits for its result.
    std::optional<HttpResult> fetchText(const std::string& url, const HttpOptions& options = {}) {
        // Stays empty if the drain ends without a result, which is why callers check has_value()
        // before they look inside.
        std::optional<HttpResult> result;
        client.getText(url, [&](const HttpResult& r) { result = r; }, options);
        drainUntil(queue, [&] { return result.has_value(); });
        return result;
    }

    // The order of these members matters: the server needs the folder's path and the client needs
    // the queue. They are destroyed in reverse, so the client goes first, while its queue and the
    // server still exist.
    ScratchDir dir;
    LocalHttpServer server{dir.path()};
    MainQueue queue;
    CurlHttpClient client{queue};
};

// One row of the table in GetTextOutcomes: what to request, how the server answers, and what the
// result must hold.
struct GetCase {
    const char* name;
    std::string path;  // under the server, or a whole address when it has a scheme
    HttpRoute route;   // added under path when routed
    bool routed;
    HttpOptions options;
    HttpStatus status;
    int httpCode;
    std::string text;
    const char* errorNames = nullptr;  // a part of the error text, where it matters
};

HttpOptions withCap(size_t cap) {
    HttpOptions o;
    o.maxBodyBytes = cap;
    return o;
}

HttpOptions withTimeout(long ms) {
    HttpOptions o;
    o.totalTimeoutMs = ms;
    return o;
}

// The location may be a path on the same server or a whole address with another scheme; the table
// uses both.
HttpRoute redirectTo(const std::string& location) {
    HttpRoute r;
    r.status = 302;
    r.headers = {{"Location", location}};
    return r;
}

// A body longer than any test could wait for.
constexpr size_t ENDLESS = size_t(1) << 40;

// The body is generated by size instead of being stored, so it can be far larger than memory. With
// sendLength false the client isn't told the size beforehand and can notice the cap only while the
// data comes in.
HttpRoute huge(size_t bytes, bool sendLength) {
    HttpRoute r;
    r.generatedBytes = bytes;
    r.sendLength = sendLength;
    return r;
}

HttpRoute delayed(int ms) {
    HttpRoute r;
    r.body = "late";
    r.delayMs = ms;
    return r;
}

// The body is not empty on purpose: the row with status 500 expects an empty text, so the body of
// an error answer must not show up in the result.
HttpRoute withStatus(int status) {
    HttpRoute r;
    r.status = status;
    r.body = "server says no";
    return r;
}

TEST_F(CurlHttpClientTest, GetTextOutcomes) {
    using S = HttpStatus;
    // The cap is inclusive: 1000 bytes under a cap of 1000 are Ok. An endless body under a cap of
    // 1 << 20 fails, but still reports the 200 that came with the headers, while the timeout row
    // reports 0 since no answer arrived.
    const GetCase cases[] = {
        {"plain file", "/hello.txt", {}, false, {}, S::Ok, 200, "Hello, world\n"},
        {"plus in path, query ignored", "/FolderList_/Objects+Animals?rnd=3", {}, false, {}, S::Ok, 200, "Cat/Dog\n"},
        {"encoded plus", "/FolderList_/Objects%2BAnimals", {}, false, {}, S::Ok, 200, "Cat/Dog\n"},
        {"missing file", "/nothing.txt", {}, false, {}, S::IoError, 404, ""},
        {"server error", "/broken", withStatus(500), true, {}, S::IoError, 500, ""},
        {"escape by encoded dots", "/root/%2e%2e/outside.txt", {}, false, {}, S::IoError, 403, ""},
        {"redirect to http is followed", "/moved", redirectTo("/hello.txt"), true, {}, S::Ok, 200, "Hello, world\n"},
        {"redirect to ftp", "/to-ftp", redirectTo("ftp://127.0.0.1/x"), true, {}, S::SecurityError, 0, ""},
        {"redirect to file", "/to-file", redirectTo("file:///etc/passwd"), true, {}, S::SecurityError, 0, ""},
        {"file scheme", "file:///etc/passwd", {}, false, {}, S::SecurityError, 0, ""},
        {"ftp scheme", "ftp://127.0.0.1/hello.txt", {}, false, {}, S::SecurityError, 0, ""},
        // The bodies over the cap never end: only a transfer that is given up ends at all.
        {"body over cap, length known", "/huge", huge(ENDLESS, true), true, withCap(1 << 20), S::IoError, 200, "",
         "over the cap"},
        {"body over cap, streamed", "/stream", huge(ENDLESS, false), true, withCap(1 << 20), S::IoError, 200, "",
         "over the cap"},
        {"body exactly at cap", "/exact", huge(1000, false), true, withCap(1000), S::Ok, 200, std::string(1000, 'x')},
        {"timeout", "/slow", delayed(HttpRoute::NEVER), true, withTimeout(300), S::IoError, 0, "",
         "timed out"},
    };
    for (const GetCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Routes are added while the server is already running, just before the request that needs
        // them.
        if (c.routed) server.addRoute(c.path, c.route);
        std::string url = c.path.find("://") != std::string::npos ? c.path : server.url(c.path);
        auto result = fetchText(url, c.options);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->status, c.status) << result->error;
        // The code is not compared for refused addresses, so the 0 in those rows is only a filler.
        if (c.status != S::SecurityError) {
            EXPECT_EQ(result->httpCode, c.httpCode);
        }
        // The result carries the address that was asked for, even after a redirect: the "/moved"
        // row expects its own address, not that of "/hello.txt".
        EXPECT_EQ(result->url, url);
        EXPECT_EQ(result->text, c.text);
        // Holds in both directions: a failure must come with an error text, and a success must
        // have none.
        EXPECT_EQ(result->error.empty(), c.status == S::Ok) << result->error;
        if (c.errorNames) {
            EXPECT_NE(result->error.find(c.errorNames), std::string::npos) << result->error;
        }
    }
}

// Both fetches wait for their results before the record is read, so the one request found there is
// the first fetch. Its plus sign is kept as sent, and the query is stored without the question
// mark.
TEST_F(CurlHttpClientTest, RecordsPathAndQueryAndRefusedSchemesSendNothing) {
    fetchText(server.url("/FolderList_/Objects+Animals?rnd=3"));
    fetchText("file:///etc/passwd");
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/FolderList_/Objects+Animals");
    EXPECT_EQ(requests[0].query, "rnd=3");
}

// "/L/a%2Bb/" decodes to "/L/a+b/", which has a route of its own, so the answer "escaped plus"
// shows that the path as sent is tried first. "/L/sp%20ace/" has no such route and is found
// decoded. "/L/deep/x/" fits both prefixes and gets the longer one, while "/hello.txt" fits no
// route and comes from the folder.
TEST_F(CurlHttpClientTest, RoutesMatchThePathAsSentBeforeTheDecodedOneThenPrefixes) {
    auto route = [](const char* body) {
        HttpRoute r;
        r.body = body;
        return r;
    };
    server.addRoute("/L/a%2Bb/", route("escaped plus"));
    server.addRoute("/L/a+b/", route("plus"));
    server.addRoute("/L/sp ace/", route("decoded"));
    server.addPrefixRoute("/L/", route("any list"));
    server.addPrefixRoute("/L/deep/", route("any deep list"));
    const std::pair<const char*, const char*> cases[] = {
        {"/L/a%2Bb/", "escaped plus"},     {"/L/a+b/", "plus"},          {"/L/sp%20ace/", "decoded"},
        {"/L/other/?rnd=1", "any list"},   {"/L/deep/x/", "any deep list"}, {"/hello.txt", "Hello, world\n"},
    };
    for (const auto& [path, body] : cases) {
        auto result = fetchText(server.url(path));
        ASSERT_TRUE(result) << path;
        EXPECT_EQ(result->text, body) << path;
    }
}

TEST_F(CurlHttpClientTest, BytesArriveExactly) {
    std::optional<HttpResult> result;
    client.getBytes(server.url("/Object_/pic.bin"), [&](const HttpResult& r) { result = r; });
    ASSERT_TRUE(drainUntil(queue, [&] { return result.has_value(); }));
    ASSERT_TRUE(result->ok()) << result->error;
    std::string expected = binaryFixture();
    EXPECT_EQ(result->bytes, std::vector<uint8_t>(expected.begin(), expected.end()));
    // A request for bytes fills only the bytes and leaves the text empty.
    EXPECT_TRUE(result->text.empty());
}

TEST_F(CurlHttpClientTest, PostSendsEncodedFormVariables) {
    // The route is filled by position, so these values must follow the order that HttpRoute
    // declares.
    server.addRoute("/login", HttpRoute{200, "welcome", 0, 0, true, {}});
    std::optional<HttpResult> result;
    client.postForm(server.url("/login"), {{"user", "Jürgen M"}, {"pass", "a&b=c+d%"}},
                    [&](const HttpResult& r) { result = r; });
    ASSERT_TRUE(drainUntil(queue, [&] { return result.has_value(); }));
    ASSERT_TRUE(result->ok()) << result->error;
    EXPECT_EQ(result->text, "welcome");
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    // The space becomes a plus, so a real plus has to be sent as %2B. The & and = inside the
    // password are escaped too, or they would read as separators. The ü goes out as its two UTF-8
    // bytes, C3 and BC.
    EXPECT_EQ(requests[0].body, "user=J%C3%BCrgen+M&pass=a%26b%3Dc%2Bd%25");
    EXPECT_EQ(requests[0].headers["content-type"], "application/x-www-form-urlencoded");
}

TEST_F(CurlHttpClientTest, RefusedConnectionIsAnIoError) {
    // Starting a server and stopping it again yields a well-formed address where nothing listens
    // any more.
    LocalHttpServer gone;
    ASSERT_TRUE(gone.start());
    std::string url = gone.url("/x");
    gone.stop();
    auto result = fetchText(url);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->status, HttpStatus::IoError);
    EXPECT_FALSE(result->error.empty());
}

TEST_F(CurlHttpClientTest, ResultsArriveOnlyThroughTheQueue) {
    bool called = false;
    // A refused scheme needs no network, so it is the case where a result could most easily be
    // delivered at once. It must still wait for the drain.
    client.getText("ftp://127.0.0.1/x", [&](const HttpResult&) { called = true; });
    EXPECT_FALSE(called) << "never inside the call that started the request";
    EXPECT_TRUE(drainUntil(queue, [&] { return called; }));
}

TEST_F(CurlHttpClientTest, CancelledRequestNeverCallsBackAndOthersGoOn) {
    // The cancelled request is under way on a server that answers only when it stops.
    LocalHttpServer holding;
    holding.addRoute("/held", delayed(HttpRoute::NEVER));
    ASSERT_TRUE(holding.start());
    int cancelledCalls = 0;
    HttpClient::Id held = client.getText(holding.url("/held"), [&](const HttpResult&) { ++cancelledCalls; });
    // Without this wait the cancel could come before the transfer has started, and the test would
    // not cover a running one.
    ASSERT_TRUE(holding.waitForRequests(1, HANG_GUARD_MS));
    HttpClient::Id refused = client.getText("ftp://x/y", [&](const HttpResult&) { ++cancelledCalls; });
    client.cancel(held);
    client.cancel(refused);  // its result is already queued
    client.cancel(12345);    // unknown ids are ignored
    std::optional<HttpResult> other;
    client.getText(server.url("/hello.txt"), [&](const HttpResult& r) { other = r; });
    ASSERT_TRUE(drainUntil(queue, [&] { return other.has_value(); }));
    EXPECT_TRUE(other->ok());

    // The held connection closes, which would end a transfer still running. A request started
    // after that ends only once the worker has been past it, with its result queued ahead.
    holding.stop();
    std::optional<HttpResult> after;
    client.getText(server.url("/hello.txt"), [&](const HttpResult& r) { after = r; });
    ASSERT_TRUE(drainUntil(queue, [&] { return after.has_value(); }));
    EXPECT_EQ(cancelledCalls, 0);
}

TEST_F(CurlHttpClientTest, DestroyingTheClientStopsTransfersPromptly) {
    server.addRoute("/held", delayed(HttpRoute::NEVER));  // answers only when the server stops
    int calls = 0;
    auto early = std::make_unique<CurlHttpClient>(queue);
    early->getText(server.url("/held"), [&](const HttpResult&) { ++calls; });
    ASSERT_TRUE(server.waitForRequests(1, HANG_GUARD_MS)) << "the transfer is under way";
    // The client is destroyed on another thread so that this one can limit the wait and report a
    // hang as a failure.
    auto destroyed = std::async(std::launch::async, [&] { early.reset(); });
    const bool ended = destroyed.wait_for(Ms(HANG_GUARD_MS)) == std::future_status::ready;
    if (!ended) server.stop();  // ends the held answer, so the client can go
    destroyed.wait();
    EXPECT_TRUE(ended) << "the client waited for the server's answer";
    // Runs whatever was still queued when the client went; a late result would be counted here.
    queue.drain();
    EXPECT_EQ(calls, 0);
}

TEST(HttpClient, AllowedUrls) {
    // The scheme is compared without regard to case and must match as a whole, so "httpx" fails. A
    // host is required, and a leading space is not trimmed away.
    const std::pair<const char*, bool> cases[] = {
        {"http://example.org/a", true},
        {"https://example.org", true},
        {"HTTPS://Example.org/x?y", true},
        {"http://", false},
        {"http:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"ftp://example.org/", false},
        {"javascript:alert(1)", false},
        {"httpx://example.org", false},
        {" http://example.org", false},
        {"", false},
    };
    for (auto& [url, allowed] : cases) EXPECT_EQ(HttpClient::IsAllowedUrl(url), allowed) << url;
}

// An empty value keeps its equals sign. The characters - . _ ~ pass unchanged, while * and / are
// escaped, and text beyond ASCII is escaped byte by byte.
TEST(HttpClient, EncodeForm) {
    EXPECT_EQ(HttpClient::EncodeForm({}), "");
    EXPECT_EQ(HttpClient::EncodeForm({{"a", "1"}, {"b", ""}}), "a=1&b=");
    EXPECT_EQ(HttpClient::EncodeForm({{"k y", "-._~*/"}}), "k+y=-._~%2A%2F");
    EXPECT_EQ(HttpClient::EncodeForm({{"u", "\xC3\xA4\n"}}), "u=%C3%A4%0A");
}

} // namespace

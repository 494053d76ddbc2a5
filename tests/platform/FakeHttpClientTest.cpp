// The scripted client behaves like the real one where callers can tell.
#include "support/FakeHttpClient.h"

#include <gtest/gtest.h>

#include <optional>

using namespace platform;

namespace {

TEST(FakeHttpClient, AnswersByUrlThroughTheQueue) {
    MainQueue queue;
    FakeHttpClient http(queue);
    http.answer("http://host/a?rnd=1", "text of a");
    http.fail("http://host/b", HttpStatus::IoError, "boom");
    std::vector<HttpResult> results;
    // Results are kept in order of arrival, so each index below matches the order of the requests.
    auto keep = [&](const HttpResult& r) { results.push_back(r); };
    http.getText("http://host/a?rnd=1", keep);
    http.getBytes("http://host/a?rnd=1", keep);
    http.getText("http://host/b", keep);
    http.getText("http://host/unknown", keep);
    http.getText("file:///etc/passwd", keep);
    HttpOptions tiny;
    // The scripted text is 9 bytes long, so a cap of 3 turns this request into an IoError instead
    // of a shortened text.
    tiny.maxBodyBytes = 3;
    http.getText("http://host/a?rnd=1", keep, tiny);
    // Even an answer that is already known waits for the drain, so no callback runs inside the
    // call that made the request.
    EXPECT_TRUE(results.empty());
    queue.drain();
    ASSERT_EQ(results.size(), 6u);
    EXPECT_EQ(results[0].text, "text of a");
    EXPECT_EQ(results[1].bytes, std::vector<uint8_t>({'t', 'e', 'x', 't', ' ', 'o', 'f', ' ', 'a'}));
    EXPECT_EQ(results[2].status, HttpStatus::IoError);
    EXPECT_EQ(results[2].error, "boom");
    // An address without a script gets a 404 and does not stay silent.
    EXPECT_EQ(results[3].httpCode, 404);
    EXPECT_EQ(results[4].status, HttpStatus::SecurityError);
    EXPECT_EQ(results[5].status, HttpStatus::IoError);
    ASSERT_EQ(http.requests().size(), 6u);
    EXPECT_EQ(http.requests()[1].kind, FakeHttpRequest::Kind::Bytes);
}

TEST(FakeHttpClient, HoldsAnswersAndCancelDropsThem) {
    MainQueue queue;
    FakeHttpClient http(queue);
    http.answer("http://host/a", "A");
    http.hold(true);
    std::vector<std::string> seen;
    auto keep = [&](const HttpResult& r) { seen.push_back(r.text); };
    http.getText("http://host/a", keep);
    HttpClient::Id dropped = http.getText("http://host/a", keep);
    http.postForm("http://host/a", {{"k", "v w"}}, keep);
    queue.drain();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(http.heldCount(), 3u);
    http.cancel(dropped);
    // Three answers were held and one was cancelled, which leaves two to release.
    EXPECT_EQ(http.release(), 2u);
    queue.drain();
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "A"}));
    // The cancelled request stays in the record, so the form post is at index 2. Form encoding
    // turns the space into a plus.
    EXPECT_EQ(http.requests()[2].form, "k=v+w");
}

} // namespace

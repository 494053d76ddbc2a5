#pragma once
// A scripted HttpClient for tests: answers by exact URL from a table, posts
// them to a MainQueue like the real client, can hold answers until released,
// and records every request. Unknown URLs answer an IO error (HTTP 404);
// addresses that are not http/https answer a security error; a body over the
// request's cap answers an IO error.
#include "platform/HttpClient.h"
#include "platform/MainQueue.h"

#include <memory>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace platform {

/// One scripted answer.
struct FakeHttpAnswer {
    HttpStatus status = HttpStatus::Ok;
    std::string body;
    int httpCode = 200;
    std::string error;
};

/// One request as the fake saw it.
struct FakeHttpRequest {
    enum class Kind { Text, Bytes, Post };
    HttpClient::Id id = 0;
    Kind kind = Kind::Text;
    std::string url;
    std::string form;  ///< the url-encoded body of a POST
    HttpOptions options;
};

class FakeHttpClient : public HttpClient {
public:
    /// Answers are posted to queue, which must outlive the fake's answers.
    explicit FakeHttpClient(MainQueue& queue);

    /// Scripts a successful answer with body for url.
    void answer(const std::string& url, std::string body);
    /// Scripts a failure for url.
    void fail(const std::string& url, HttpStatus status, std::string error = "scripted failure");
    /// Scripts any answer for url.
    void setAnswer(const std::string& url, FakeHttpAnswer answer);
    /// While held, answers wait until release() instead of being posted at once.
    void hold(bool on) { _holding = on; }
    /// Posts every held answer in request order; returns how many.
    size_t release();
    /// Answers waiting for release().
    size_t heldCount() const { return _held.size(); }
    /// Every request so far, in order.
    const std::vector<FakeHttpRequest>& requests() const { return _requests; }

    /// Records a GET for text and answers it.
    Id getText(const std::string& url, Callback done, const HttpOptions& options = {}) override;
    /// Records a GET for bytes and answers it.
    Id getBytes(const std::string& url, Callback done, const HttpOptions& options = BytesOptions()) override;
    /// Records a POST (its encoded form) and answers it.
    Id postForm(const std::string& url, const FormVars& vars, Callback done,
                const HttpOptions& options = {}) override;
    /// Drops a held or posted answer; its callback never runs.
    void cancel(Id id) override;

private:
    struct Pending {
        Id id;
        HttpResult result;
        Callback done;
    };
    Id request(FakeHttpRequest::Kind kind, const std::string& url, std::string form, Callback done,
               const HttpOptions& options);
    void deliver(Pending pending);

    MainQueue& _queue;
    Id _nextId = 0;
    bool _holding = false;
    std::map<std::string, FakeHttpAnswer> _answers;
    std::vector<Pending> _held;
    std::vector<FakeHttpRequest> _requests;
    std::shared_ptr<std::set<Id>> _cancelled = std::make_shared<std::set<Id>>();
};

} // namespace platform

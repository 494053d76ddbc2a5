#include "support/FakeHttpClient.h"

#include <algorithm>

namespace platform {

FakeHttpClient::FakeHttpClient(MainQueue& queue) : _queue(queue) {}

void FakeHttpClient::answer(const std::string& url, std::string body) {
    FakeHttpAnswer a;
    a.body = std::move(body);
    setAnswer(url, std::move(a));
}

void FakeHttpClient::fail(const std::string& url, HttpStatus status, std::string error) {
    FakeHttpAnswer a;
    a.status = status;
    a.httpCode = 0;
    a.error = std::move(error);
    setAnswer(url, std::move(a));
}

void FakeHttpClient::setAnswer(const std::string& url, FakeHttpAnswer answer) { _answers[url] = std::move(answer); }

size_t FakeHttpClient::release() {
    std::vector<Pending> held;
    held.swap(_held);
    for (auto& pending : held) deliver(std::move(pending));
    return held.size();
}

HttpClient::Id FakeHttpClient::getText(const std::string& url, Callback done, const HttpOptions& options) {
    return request(FakeHttpRequest::Kind::Text, url, {}, std::move(done), options);
}

HttpClient::Id FakeHttpClient::getBytes(const std::string& url, Callback done, const HttpOptions& options) {
    return request(FakeHttpRequest::Kind::Bytes, url, {}, std::move(done), options);
}

HttpClient::Id FakeHttpClient::postForm(const std::string& url, const FormVars& vars, Callback done,
                                        const HttpOptions& options) {
    return request(FakeHttpRequest::Kind::Post, url, EncodeForm(vars), std::move(done), options);
}

void FakeHttpClient::cancel(Id id) {
    _held.erase(std::remove_if(_held.begin(), _held.end(), [id](const Pending& p) { return p.id == id; }),
                _held.end());
    _cancelled->insert(id);
}

HttpClient::Id FakeHttpClient::request(FakeHttpRequest::Kind kind, const std::string& url, std::string form,
                                       Callback done, const HttpOptions& options) {
    Id id = ++_nextId;
    _requests.push_back({id, kind, url, std::move(form), options});

    HttpResult result;
    result.url = url;
    auto it = _answers.find(url);
    if (!IsAllowedUrl(url)) {
        result.status = HttpStatus::SecurityError;
        result.error = "only http and https addresses are fetched";
    } else if (it == _answers.end()) {
        result.status = HttpStatus::IoError;
        result.httpCode = 404;
        result.error = "HTTP status 404";
    } else if (it->second.status == HttpStatus::Ok && it->second.body.size() > options.maxBodyBytes) {
        result.status = HttpStatus::IoError;
        result.httpCode = it->second.httpCode;
        result.error = "body over the cap of " + std::to_string(options.maxBodyBytes) + " bytes";
    } else {
        const FakeHttpAnswer& a = it->second;
        result.status = a.status;
        result.httpCode = a.httpCode;
        result.error = a.error;
        if (a.status == HttpStatus::Ok) {
            if (kind == FakeHttpRequest::Kind::Bytes)
                result.bytes.assign(a.body.begin(), a.body.end());
            else
                result.text = a.body;
        }
    }
    Pending pending{id, std::move(result), std::move(done)};
    if (_holding)
        _held.push_back(std::move(pending));
    else
        deliver(std::move(pending));
    return id;
}

void FakeHttpClient::deliver(Pending pending) {
    _queue.post([cancelled = _cancelled, p = std::move(pending)] {
        if (cancelled->count(p.id)) return;
        if (p.done) p.done(p.result);
    });
}

} // namespace platform

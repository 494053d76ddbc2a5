#pragma once
// An HTTP client that hands every request on to a real client and counts the
// requests the code under test started, so a test can say "one request" or
// "none" at once instead of waiting to see whether another arrives.
#include "platform/HttpClient.h"

#include <string>
#include <vector>

namespace platform {

class CountingHttpClient : public HttpClient {
public:
    explicit CountingHttpClient(HttpClient& real) : _real(real) {}

    Id getText(const std::string& url, Callback done, const HttpOptions& options = {}) override {
        started.push_back(url);
        return _real.getText(url, std::move(done), options);
    }
    Id getBytes(const std::string& url, Callback done, const HttpOptions& options = BytesOptions()) override {
        started.push_back(url);
        return _real.getBytes(url, std::move(done), options);
    }
    Id postForm(const std::string& url, const FormVars& vars, Callback done, const HttpOptions& options = {}) override {
        started.push_back(url);
        return _real.postForm(url, vars, std::move(done), options);
    }
    void cancel(Id id) override { _real.cancel(id); }

    /// The addresses of the requests started so far, in order.
    std::vector<std::string> started;

private:
    HttpClient& _real;
};

} // namespace platform

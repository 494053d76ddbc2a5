#pragma once
// The game's HTTP client: GET of texts and of raw bytes, POST of form
// variables with a text answer. Every request ends in exactly one result
// record handed to its callback on the main thread (never inside the call that
// started it), unless it was cancelled first. Only http and https addresses are
// fetched, also when a server redirects.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

/// How a request ended.
enum class HttpStatus {
    Ok,             ///< the whole body arrived with an HTTP status below 400
    IoError,        ///< refused connection, timeout, HTTP status >= 400, body over the cap
    SecurityError,  ///< the address, or a redirect, uses a scheme other than http/https
};

/// Limits of one request.
struct HttpOptions {
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 60000;
    size_t maxBodyBytes = TEXT_CAP;

    static constexpr size_t TEXT_CAP = 8u << 20;     ///< texts: 8 MiB
    static constexpr size_t PICTURE_CAP = 64u << 20; ///< pictures and other bytes: 64 MiB
};

/// The result record of one request.
struct HttpResult {
    HttpStatus status = HttpStatus::IoError;
    std::string url;            ///< the address as requested
    int httpCode = 0;           ///< the server's status code, 0 when none arrived
    std::string text;           ///< the body of a text request (GET text, POST)
    std::vector<uint8_t> bytes; ///< the body of a bytes request
    std::string error;          ///< why it failed, empty on success

    /// True when the body arrived.
    bool ok() const { return status == HttpStatus::Ok; }
};

/// Form variables of a POST, sent in this order.
using FormVars = std::vector<std::pair<std::string, std::string>>;

class HttpClient {
public:
    using Id = uint64_t;  // 0 is never a valid id
    using Callback = std::function<void(const HttpResult&)>;

    virtual ~HttpClient() = default;
    /// GET of url; the body arrives in HttpResult::text.
    virtual Id getText(const std::string& url, Callback done, const HttpOptions& options = {}) = 0;
    /// GET of url; the body arrives in HttpResult::bytes, byte for byte.
    virtual Id getBytes(const std::string& url, Callback done, const HttpOptions& options = BytesOptions()) = 0;
    /// POST of vars, url-encoded, to url; the answer arrives in HttpResult::text.
    virtual Id postForm(const std::string& url, const FormVars& vars, Callback done,
                        const HttpOptions& options = {}) = 0;
    /// Main thread: stops a request; its callback is never called. Unknown or finished ids are ignored.
    virtual void cancel(Id id) = 0;

    /// Default limits of a bytes request (the picture cap).
    static HttpOptions BytesOptions();
    /// True when url starts with "http://" or "https://" (scheme in any case) and names a host.
    static bool IsAllowedUrl(const std::string& url);
    /// application/x-www-form-urlencoded text of vars ("a=1&b=x+y%26z").
    static std::string EncodeForm(const FormVars& vars);
};

} // namespace platform

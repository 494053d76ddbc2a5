/*
 * Runs HTTP transfers on one worker thread and delivers their results through the MainQueue. start
 * records a request in _live, passes it to the worker through _incoming under _mutex and wakes it.
 * run drives the transfers with a curl multi handle and posts an HttpResult for each one that
 * finishes uncancelled, and the queued closure calls the callback. Requests are held by shared
 * pointers, so one that has left _live stays alive while the worker or a closure still uses it.
 */
#include "platform/CurlHttpClient.h"

#include "platform/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace platform {

// One transfer from start to delivery. It is filled in before _incoming hands it over under the
// mutex; from then on the worker builds the body while the main thread keeps done and delivered.
// cancelled is atomic because the worker reads it while the main thread may be setting it.
struct CurlRequest {
    enum class Kind { Text, Bytes, Post };
    HttpClient::Id id = 0;
    Kind kind = Kind::Text;
    std::string url;
    std::string postBody;
    HttpOptions options;
    HttpClient::Callback done;  // main thread only
    std::atomic<bool> cancelled{false};
    bool delivered = false;  // main thread only

    // Worker only.
    CURL* easy = nullptr;
    std::string text;
    std::vector<uint8_t> bytes;
    bool overCap = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

// Several clients may be constructed, but curl's global setup has to come before their other curl
// calls and needs to run only once.
static void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) Log::error("http: curl_global_init failed");
    });
}

CurlHttpClient::CurlHttpClient(MainQueue& queue) : _queue(queue) { initCurlOnce(); }

// The order matters. Requests are marked cancelled first, so results already queued do not call
// back later. Then _stop is set and the worker is woken from its poll, and it is joined before the
// multi handle it uses is cleaned up.
CurlHttpClient::~CurlHttpClient() {
    for (auto& [id, request] : _live) request->cancelled = true;
    _live.clear();
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stop = true;
    }
    if (_multi) curl_multi_wakeup(static_cast<CURLM*>(_multi));
    if (_worker.joinable()) _worker.join();
    if (_multi) curl_multi_cleanup(static_cast<CURLM*>(_multi));
}

static std::shared_ptr<CurlRequest> makeRequest(CurlRequest::Kind kind, const std::string& url, std::string postBody,
                                               HttpClient::Callback done, const HttpOptions& options) {
    auto request = std::make_shared<CurlRequest>();
    request->kind = kind;
    request->url = url;
    request->postBody = std::move(postBody);
    request->options = options;
    request->done = std::move(done);
    return request;
}

HttpClient::Id CurlHttpClient::getText(const std::string& url, Callback done, const HttpOptions& options) {
    return start(makeRequest(CurlRequest::Kind::Text, url, {}, std::move(done), options));
}

HttpClient::Id CurlHttpClient::getBytes(const std::string& url, Callback done, const HttpOptions& options) {
    return start(makeRequest(CurlRequest::Kind::Bytes, url, {}, std::move(done), options));
}

HttpClient::Id CurlHttpClient::postForm(const std::string& url, const FormVars& vars, Callback done,
                                        const HttpOptions& options) {
    return start(makeRequest(CurlRequest::Kind::Post, url, EncodeForm(vars), std::move(done), options));
}

void CurlHttpClient::cancel(Id id) {
    auto it = _live.find(id);
    if (it == _live.end()) return;
    // The flag is set before the entry goes, as it is what stops both the transfer and a result
    // already waiting in the queue. An id that is no longer in _live does nothing.
    it->second->cancelled = true;
    _live.erase(it);
    // The worker drops the transfer on its next turn.
    if (_multi) curl_multi_wakeup(static_cast<CURLM*>(_multi));
}

// Delivery only marks a request, because the queued closure holds no pointer to the client; the
// marked entries are swept out here at the next start.
void CurlHttpClient::prune() {
    for (auto it = _live.begin(); it != _live.end();)
        it = it->second->delivered ? _live.erase(it) : std::next(it);
}

HttpClient::Id CurlHttpClient::start(std::shared_ptr<CurlRequest> request) {
    prune();
    request->id = ++_nextId;
    _live.emplace(request->id, request);

    if (!IsAllowedUrl(request->url)) {
        HttpResult result;
        result.status = HttpStatus::SecurityError;
        result.url = request->url;
        result.error = "only http and https addresses are fetched";
        // A refused address is reported through the queue like a finished transfer, and the caller
        // still gets an id it can cancel.
        post(request, std::move(result));
        return request->id;
    }
    if (!startWorker()) {
        HttpResult result;
        result.url = request->url;
        result.error = "could not start the HTTP worker";
        post(request, std::move(result));
        return request->id;
    }
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _incoming.push_back(request);
    }
    curl_multi_wakeup(static_cast<CURLM*>(_multi));
    return request->id;
}

// The thread starts with the first request that needs it. _multi is set before the thread exists,
// so run can read it without a lock. When curl_multi_init fails, the next request tries again.
bool CurlHttpClient::startWorker() {
    if (_worker.joinable()) return true;
    _multi = curl_multi_init();
    if (!_multi) {
        Log::error("http: curl_multi_init failed");
        return false;
    }
    _worker = std::thread([this] { run(); });
    return true;
}

void CurlHttpClient::post(const std::shared_ptr<CurlRequest>& request, HttpResult result) {
    // The closure captures the request and the result but not this, so it may run after the client
    // is gone. cancelled is checked at delivery, since a cancel can come after the result was
    // queued.
    _queue.post([request, result = std::move(result)] {
        if (request->cancelled || request->delivered) return;
        request->delivered = true;
        // The callback is moved out first, so that whatever it captured is released after this one
        // call and not kept until the next prune.
        Callback done = std::move(request->done);
        if (done) done(result);
    });
}

// The curl callbacks: body bytes (capped) and progress (aborts a cancelled transfer).
static size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<CurlRequest*>(user);
    size_t n = size * count;
    if (request->cancelled) return 0;
    size_t have = request->kind == CurlRequest::Kind::Bytes ? request->bytes.size() : request->text.size();
    // Compares with the room left instead of adding, so the sum cannot overflow. With a cap of
    // 1000 and 900 bytes held, a block of 200 exceeds the room of 100 and ends the transfer.
    if (n > request->options.maxBodyBytes - std::min(have, request->options.maxBodyBytes)) {
        request->overCap = true;
        return 0;  // aborts the transfer at once
    }
    if (request->kind == CurlRequest::Kind::Bytes)
        request->bytes.insert(request->bytes.end(), data, data + n);
    else
        request->text.append(data, n);
    return n;
}

// A nonzero return makes curl abort. curl calls this even while no body bytes arrive, so a stalled
// transfer can be cancelled too.
static int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<CurlRequest*>(user)->cancelled ? 1 : 0;
}

void CurlHttpClient::run() {
    CURLM* multi = static_cast<CURLM*>(_multi);
    std::vector<std::shared_ptr<CurlRequest>> active;

    // The handle leaves the multi handle before it is cleaned up, as curl requires. The request
    // must still be alive here, because the handle points into its buffers.
    auto drop = [&](const std::shared_ptr<CurlRequest>& request) {
        curl_multi_remove_handle(multi, request->easy);
        curl_easy_cleanup(request->easy);
        request->easy = nullptr;
    };

    // Each turn takes in new requests, moves the transfers on, reports the finished ones, drops
    // the cancelled ones and then sleeps until there is something to do.
    for (;;) {
        std::vector<std::shared_ptr<CurlRequest>> incoming;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (_stop) break;
            // Swapping the list out keeps the lock short, so start does not wait while transfers
            // are set up.
            incoming.swap(_incoming);
        }
        for (auto& request : incoming) {
            if (request->cancelled) continue;
            CURL* easy = curl_easy_init();
            if (!easy) {
                HttpResult result;
                result.url = request->url;
                result.error = "could not start the transfer";
                post(request, std::move(result));
                continue;
            }
            request->easy = easy;
            const HttpOptions& o = request->options;
            curl_easy_setopt(easy, CURLOPT_URL, request->url.c_str());
            // curl keeps plain pointers to the request; the shared pointer in active keeps them
            // valid until drop.
            curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
            curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->errorBuffer);
            // Without this, curl may use signals for timeouts, which does not suit a program with
            // several threads.
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
            curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, o.connectTimeoutMs);
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, o.totalTimeoutMs);
            // This refuses a body whose announced size is over the cap; onBody catches one that
            // grows past it unannounced.
            curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBodyBytes));
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &onBody);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
            curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &onProgress);
            curl_easy_setopt(easy, CURLOPT_XFERINFODATA, request.get());
            // Progress calls are off by default, and onProgress would not run without this.
            curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
            curl_easy_setopt(easy, CURLOPT_USERAGENT, "quadrel");
            if (request->kind == CurlRequest::Kind::Post) {
                curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request->postBody.size()));
                // curl does not copy the body, so it has to stay unchanged in the request until
                // the transfer is over.
                curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request->postBody.c_str());
            }
            curl_multi_add_handle(multi, easy);
            active.push_back(request);
        }

        int running = 0;
        curl_multi_perform(multi, &running);

        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CurlRequest* raw = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
            auto it = std::find_if(active.begin(), active.end(), [&](auto& r) { return r.get() == raw; });
            if (it == active.end()) continue;
            // This copy keeps the request alive once it is erased from active.
            std::shared_ptr<CurlRequest> request = *it;
            CURLcode code = msg->data.result;
            long httpCode = 0;
            // The response code has to be read before drop frees the handle; the result code was
            // copied above because the message does not outlive the handle's removal.
            curl_easy_getinfo(request->easy, CURLINFO_RESPONSE_CODE, &httpCode);
            drop(request);
            active.erase(it);
            if (request->cancelled) continue;

            HttpResult result;
            result.url = request->url;
            result.httpCode = static_cast<int>(httpCode);
            // This comes before the general error case, because curl reports a stop by onBody only
            // as a write error.
            if (request->overCap || code == CURLE_FILESIZE_EXCEEDED) {
                result.status = HttpStatus::IoError;
                result.error = "body over the cap of " + std::to_string(request->options.maxBodyBytes) + " bytes";
            } else if (code == CURLE_UNSUPPORTED_PROTOCOL) {
                // The address itself was checked before; only a redirect gets here.
                result.status = HttpStatus::SecurityError;
                result.error = std::string("redirect refused, only http and https addresses are fetched: ") +
                               (request->errorBuffer[0] ? request->errorBuffer : curl_easy_strerror(code));
            } else if (code != CURLE_OK) {
                result.status = HttpStatus::IoError;
                result.error = request->errorBuffer[0] ? request->errorBuffer : curl_easy_strerror(code);
            } else if (httpCode >= 400) {
                result.status = HttpStatus::IoError;
                result.error = "HTTP status " + std::to_string(httpCode);
            } else {
                result.status = HttpStatus::Ok;
                result.text = std::move(request->text);
                result.bytes = std::move(request->bytes);
            }
            post(request, std::move(result));
        }

        for (auto it = active.begin(); it != active.end();) {
            if ((*it)->cancelled) {
                drop(*it);
                it = active.erase(it);
            } else {
                ++it;
            }
        }
        // Sleeps until a socket is ready, a wakeup arrives or a second has passed. A wakeup sent
        // before this call is not lost: it makes the poll return at once.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Transfers still running at the stop end without a result; the destructor has already marked
    // their requests cancelled.
    for (auto& request : active) drop(request);
}

} // namespace platform

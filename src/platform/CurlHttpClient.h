#pragma once
// HttpClient on libcurl. All transfers run on one worker thread (a curl multi
// handle), started with the first request and joined when the client is
// destroyed; results are posted to the main thread's queue.
#include "platform/HttpClient.h"
#include "platform/MainQueue.h"

#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace platform {

struct CurlRequest;

class CurlHttpClient : public HttpClient {
public:
    /// Results are posted to queue, which must outlive the client.
    explicit CurlHttpClient(MainQueue& queue = MainQueue::Main());
    /// Stops every transfer (their callbacks never run) and joins the worker.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    /// GET of url for a text body.
    Id getText(const std::string& url, Callback done, const HttpOptions& options = {}) override;
    /// GET of url for raw bytes.
    Id getBytes(const std::string& url, Callback done, const HttpOptions& options = BytesOptions()) override;
    /// POST of url-encoded vars to url for a text answer.
    Id postForm(const std::string& url, const FormVars& vars, Callback done,
                const HttpOptions& options = {}) override;
    /// Main thread: aborts the transfer; its callback never runs.
    void cancel(Id id) override;

private:
    Id start(std::shared_ptr<CurlRequest> request);
    bool startWorker();
    void run();
    void post(const std::shared_ptr<CurlRequest>& request, HttpResult result);
    void prune();

    MainQueue& _queue;
    Id _nextId = 0;
    // Main thread only: requests whose result has not been delivered yet.
    std::unordered_map<Id, std::shared_ptr<CurlRequest>> _live;

    std::mutex _mutex;  // guards _incoming and _stop
    std::vector<std::shared_ptr<CurlRequest>> _incoming;
    bool _stop = false;
    void* _multi = nullptr;  // CURLM*, made with the worker
    std::thread _worker;
};

} // namespace platform

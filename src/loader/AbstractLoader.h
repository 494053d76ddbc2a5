#pragma once
// The base of the content loaders. A loader fetches one asset by its content
// address, answering from the copies built into the program first and going
// to the content server only for addresses no table lists. Completion is
// reported to a callback; a failure writes "error loading file " and the
// address to the on-screen error log and delivers nothing.
//
// The base keeps what every loader's requests share: the requests under way
// (cancelled when the loader goes), the client they were sent with, the
// failure message and the failure mark. A loader keeps only what it asks for
// and what it does with the answer.
#include "platform/HttpClient.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quadrel {

class AbstractLoader {
public:
    /// A loader of the asset at url.
    explicit AbstractLoader(std::string url) : _url(std::move(url)) {}
    /// Cancels the requests still under way; their callbacks never run.
    virtual ~AbstractLoader();
    AbstractLoader(const AbstractLoader&) = delete;
    AbstractLoader& operator=(const AbstractLoader&) = delete;

    /// Calls onLoaded once the asset is present (the base does nothing).
    virtual void load(const std::function<void()>& onLoaded);
    /// True once the asset is present (the base answers false).
    virtual bool loaded() const { return false; }
    /// The address the loader fetches.
    const std::string& url() const { return _url; }

    /// Asks every loader of the batch, in order, and calls callback once all of them have
    /// delivered (before returning when every asset was present). An empty batch never calls back.
    static void Load(const std::vector<std::shared_ptr<AbstractLoader>>& loaders, std::function<void()> callback);

    /// The client that fetches from the content server (not owning), or null for none.
    static void SetHttpClient(platform::HttpClient* client);
    /// The client set with SetHttpClient, or null.
    static platform::HttpClient* HttpClient();

protected:
    /// Starts one request on the client it is given and answers its id.
    using Send = std::function<platform::HttpClient::Id(platform::HttpClient&, platform::HttpClient::Callback)>;
    /// Takes a good answer of a request.
    using Answer = std::function<void(const platform::HttpResult&)>;

    /// Sends a request of its own through the content server's client: a good answer goes to
    /// onAnswer, a failed one (or no client at all) to fail. Nothing arrives after the loader is gone.
    void request(const Send& send, Answer onAnswer, std::function<void()> onFailed);
    /// Marks the load failed, writes the failure message with why and calls onFailed.
    void fail(const std::string& why, const std::function<void()>& onFailed);
    /// True when the last load failed and no asset is present.
    bool failed() const { return _failed && !loaded(); }
    /// Marks the load failed without a message (for a failure that was reported before).
    void markFailed() {
        if (!loaded()) _failed = true;
    }
    /// True while a request of this loader is under way.
    bool requesting() const { return !_requests.empty(); }
    /// Called by fail before the message is written, for what a loader notes of a failure
    /// (the base notes nothing).
    virtual void noteFailure() {}

    /// Writes "error loading file " and the address, then "\n" and eventText when given, to the error log.
    void onError(const std::string* eventText = nullptr) const;

    std::string _url;

private:
    void cancelRequests();

    bool _failed = false;
    std::vector<platform::HttpClient::Id> _requests;  // requests under way
    platform::HttpClient* _requestClient = nullptr;   // the client they were sent with

    struct State;  // the state of the run, kept in the current world
    static State& state();
};

} // namespace quadrel

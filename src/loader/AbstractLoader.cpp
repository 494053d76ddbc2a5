/*
 * Runs the requests of a loader and counts down batches of loaders. A request goes out through the
 * client set for the current world, and its answer ends either in the caller's onAnswer or in
 * fail, which marks, reports and then calls back. The list of open ids ties each request to the
 * loader's lifetime, because the callbacks use the loader itself.
 */
#include "loader/AbstractLoader.h"

#include "core/TraceSink.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace quadrel {

struct AbstractLoader::State {
    platform::HttpClient* httpClient = nullptr;
};

AbstractLoader::State& AbstractLoader::state() { return platform::World::Get<State>(); }

AbstractLoader::~AbstractLoader() { cancelRequests(); }

void AbstractLoader::load(const std::function<void()>&) {}

void AbstractLoader::Load(const std::vector<std::shared_ptr<AbstractLoader>>& loaders,
                          std::function<void()> callback) {
    // Shared by the loaders' callbacks, which may arrive after this call has returned.
    struct Batch {
        size_t left;
        std::function<void()> done;
    };
    auto batch = std::make_shared<Batch>(Batch{loaders.size(), std::move(callback)});
    for (const auto& loader : loaders) {
        loader->load([batch] {
            // With three loaders left goes 3, 2, 1, 0 and done runs on the last. A call after that
            // stops here, since lowering an unsigned 0 would wrap. A loader that never delivers
            // keeps done from running.
            if (batch->left == 0) return;
            if (--batch->left == 0 && batch->done) batch->done();
        });
    }
}

void AbstractLoader::SetHttpClient(platform::HttpClient* client) { state().httpClient = client; }

platform::HttpClient* AbstractLoader::HttpClient() { return state().httpClient; }

void AbstractLoader::request(const Send& send, Answer onAnswer, std::function<void()> onFailed) {
    platform::HttpClient* client = HttpClient();
    if (!client) {
        fail("no connection to the content server", onFailed);
        return;
    }
    // Only the last client is remembered, so requests sent with another one are ended now.
    if (_requestClient != client) cancelRequests();
    _requestClient = client;
    // The id is known only once send returns; the answer never comes inside the call.
    auto id = std::make_shared<platform::HttpClient::Id>(0);
    *id = send(*client, [this, id, onAnswer = std::move(onAnswer),
                         onFailed = std::move(onFailed)](const platform::HttpResult& result) {
        // The id goes first, so this request no longer counts as under way when onAnswer or
        // onFailed runs.
        std::erase(_requests, *id);
        if (!result.ok()) {
            fail(result.error, onFailed);
            return;
        }
        // Cleared before onAnswer, which may itself find the data unusable and set the mark again.
        _failed = false;
        onAnswer(result);
    });
    _requests.push_back(*id);
}

void AbstractLoader::fail(const std::string& why, const std::function<void()>& onFailed) {
    // onFailed comes last, so it already finds the failure noted, marked and reported.
    noteFailure();
    markFailed();
    onError(&why);
    if (onFailed) onFailed();
}

void AbstractLoader::cancelRequests() {
    // An id means something only to the client that issued it, so the remembered client is used,
    // not the current one.
    if (_requestClient)
        for (auto id : _requests) _requestClient->cancel(id);
    _requests.clear();
}

void AbstractLoader::onError(const std::string* eventText) const {
    std::string message = "error loading file " + _url;
    if (eventText) message += "\n" + *eventText;
    TraceSink::Write(message);
}

} // namespace quadrel

#include "loader/AbstractLoader.h"

#include "TraceSink.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace quadrel {

struct AbstractLoader::State {
    platform::HttpClient* httpClient = nullptr;
};

AbstractLoader::State& AbstractLoader::state() { return platform::World::Get<State>(); }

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
            if (batch->left == 0) return;
            if (--batch->left == 0 && batch->done) batch->done();
        });
    }
}

void AbstractLoader::SetHttpClient(platform::HttpClient* client) { state().httpClient = client; }

platform::HttpClient* AbstractLoader::HttpClient() { return state().httpClient; }

void AbstractLoader::onError(const std::string* eventText) const {
    std::string message = "error loading file " + _url;
    if (eventText) message += "\n" + *eventText;
    TraceSink::Write(message);
}

} // namespace quadrel

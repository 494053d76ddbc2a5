#pragma once
// The base of the content loaders. A loader fetches one asset by its content
// address, answering from the copies built into the program first and going
// to the content server only for addresses no table lists. Completion is
// reported to a callback; a failure writes "error loading file " and the
// address to the on-screen error log and delivers nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class HttpClient;
}

namespace quadrel {

class AbstractLoader {
public:
    /// A loader of the asset at url.
    explicit AbstractLoader(std::string url) : _url(std::move(url)) {}
    virtual ~AbstractLoader() = default;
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
    /// Writes "error loading file " and the address, then "\n" and eventText when given, to the error log.
    void onError(const std::string* eventText = nullptr) const;

    std::string _url;

private:
    struct State;  // the state of the run, kept in the current world
    static State& state();
};

} // namespace quadrel

#include "loader/StringLoader.h"

#include "loader/LoaderOptions.h"
#include "loader/OfflineContentTable.h"

#include <algorithm>
#include <memory>

namespace quadrel {

StringLoader::StringLoader(std::string url) : AbstractLoader(std::move(url)) {
    _content = OfflineContentTable::Instance().find(OfflineContentTable::LookupKey(_url));
}

StringLoader::~StringLoader() {
    if (_requestClient)
        for (auto id : _requests) _requestClient->cancel(id);
}

void StringLoader::load(const std::function<void()>& onLoaded) {
    post([onLoaded](const std::string&) {
        if (onLoaded) onLoaded();
    });
}

void StringLoader::load(TextCallback callback, std::function<void()> onFailed) {
    post(std::move(callback), nullptr, std::move(onFailed));
}

void StringLoader::post(TextCallback callback, const platform::FormVars* vars, std::function<void()> onFailed) {
    if (_content) {
        if (callback) callback(*_content);
        return;
    }
    platform::HttpClient* client = HttpClient();
    if (!client) {
        const std::string why = "no connection to the content server";
        _failed = true;
        onError(&why);
        if (onFailed) onFailed();
        return;
    }
    if (_requestClient && _requestClient != client) {
        for (auto id : _requests) _requestClient->cancel(id);
        _requests.clear();
    }
    _requestClient = client;
    // The id is known only once the call returns; the answer never comes inside it.
    auto id = std::make_shared<platform::HttpClient::Id>(0);
    auto done = [this, id, callback, onFailed](const platform::HttpResult& result) {
        onAnswer(*id, result, callback, onFailed);
    };
    *id = vars ? client->postForm(_url, *vars, done, LoaderOptions::text())
               : client->getText(_url, done, LoaderOptions::text());
    _requests.push_back(*id);
}

void StringLoader::onAnswer(platform::HttpClient::Id id, const platform::HttpResult& result,
                            const TextCallback& callback, const std::function<void()>& onFailed) {
    _requests.erase(std::remove(_requests.begin(), _requests.end(), id), _requests.end());
    if (!result.ok()) {
        if (!_content) _failed = true;
        onError(&result.error);
        if (onFailed) onFailed();
        return;
    }
    if (!_content) _content = result.text;  // a present text never changes
    _failed = false;
    if (callback) callback(*_content);
}

} // namespace quadrel

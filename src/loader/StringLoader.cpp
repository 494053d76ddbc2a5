#include "loader/StringLoader.h"

#include "loader/LoaderOptions.h"
#include "loader/OfflineContentTable.h"

namespace quadrel {

StringLoader::StringLoader(std::string url) : AbstractLoader(std::move(url)) {
    _content = OfflineContentTable::Instance().find(OfflineContentTable::LookupKey(_url));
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
    request([this, vars](platform::HttpClient& client, platform::HttpClient::Callback done) {
                return vars ? client.postForm(_url, *vars, std::move(done), LoaderOptions::text())
                            : client.getText(_url, std::move(done), LoaderOptions::text());
            },
            [this, callback](const platform::HttpResult& result) {
                if (!_content) _content = result.text;  // a present text never changes
                if (callback) callback(*_content);
            },
            std::move(onFailed));
}

} // namespace quadrel

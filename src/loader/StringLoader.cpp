/*
 * Supplies one text from the built-in table, a package file or the content server. The constructor
 * settles the text or notes its package path, and both load overloads go through post, which
 * answers from memory or sends a request.
 */
#include "loader/StringLoader.h"

#include "loader/LoaderOptions.h"
#include "loader/ContentPackage.h"
#include "loader/ContentServer.h"
#include "loader/OfflineContentTable.h"
#include "core/TraceSink.h"

namespace quadrel {

StringLoader::StringLoader(std::string url) : AbstractLoader(std::move(url)) {
    const OfflineContentTable& table = OfflineContentTable::Instance();
    const auto key = OfflineContentTable::LookupKey(_url);
    const std::string& base = ContentServer::ContentServerBase();
    if (key.starts_with(base)) {
        const auto it = table.entries().find(key.substr(base.size()));
        // For such an entry the text field holds the package path; if the file does not exist, the
        // plain table lookup below decides.
        if (it != table.entries().end() && it->second.embedded && ContentPackage::exists(it->second.text)) {
            _packagePath = it->second.text;
            return;
        }
    }
    _content = table.find(key);
}

void StringLoader::readPackaged() const {
    if (_packagePath.empty()) return;
    _content = ContentPackage::readText(_packagePath);
    if (!_content)
        TraceSink::Write("error loading file " + _url + "\nthe built-in file " + _packagePath + " is missing");
    // Clearing the path limits this to one read; after a missing file, loaded() turns false and
    // post goes to the server.
    _packagePath.clear();
}

const std::string* StringLoader::content() const {
    readPackaged();
    return _content ? &*_content : nullptr;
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
    // Must run before _content is tested, or an unread package text would be requested from the
    // server.
    readPackaged();
    if (_content) {
        if (callback) callback(*_content);
        return;
    }
    // Captures the pointer vars, not the form, so the form must outlive the sending.
    request([this, vars](platform::HttpClient& client, platform::HttpClient::Callback done) {
                return vars ? client.postForm(_url, *vars, std::move(done), LoaderOptions::text())
                            : client.getText(_url, std::move(done), LoaderOptions::text());
            },
            [this, callback](const platform::HttpResult& result) {
                // Of two overlapping requests the first answer stays, and both callbacks receive
                // it.
                if (!_content) _content = result.text;  // a present text never changes
                if (callback) callback(*_content);
            },
            std::move(onFailed));
}

} // namespace quadrel

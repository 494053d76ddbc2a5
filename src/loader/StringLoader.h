#pragma once
// The loader of one text: a folder list, an object list or an object text. A
// text that the built-in table lists (looked up by the address before its
// query) is present from construction; any other is fetched from the content
// server, query included, once per call until it has arrived. Texts are not
// shared between loaders. A built-in text that is a package file is read from
// the package when first asked for, so a catalogue of many objects does not
// hold every object's text.
#include "loader/AbstractLoader.h"
#include "platform/HttpClient.h"

#include <functional>
#include <optional>
#include <string>

namespace quadrel {

class StringLoader : public AbstractLoader {
public:
    using TextCallback = std::function<void(const std::string&)>;

    /// A loader of the text at url; present at once when the built-in table lists it.
    explicit StringLoader(std::string url);

    using AbstractLoader::load;
    /// Calls onLoaded once the text is present.
    void load(const std::function<void()>& onLoaded) override;
    /// post(callback) without form variables.
    void load(TextCallback callback, std::function<void()> onFailed = {});
    /// Hands the present text to callback at once; else sends a request of its own (a POST of
    /// vars when given, else a GET) and hands over the answer. A failed request is logged,
    /// delivers nothing and calls onFailed.
    void post(TextCallback callback, const platform::FormVars* vars = nullptr, std::function<void()> onFailed = {});
    /// True once the text is present.
    bool loaded() const override { return _content.has_value() || !_packagePath.empty(); }
    /// The present text, or null.
    const std::string* content() const;
    /// True when the last request failed and no text is present.
    using AbstractLoader::failed;

private:
    /// Reads the package file of a built-in text not read yet.
    void readPackaged() const;

    mutable std::optional<std::string> _content;
    mutable std::string _packagePath;  // the package file of a built-in text not read yet
};

} // namespace quadrel

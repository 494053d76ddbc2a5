#pragma once
// Points the content side at a test catalogue for the length of a test: the
// package reads a fixture folder, the built-in tables come from its index
// files, the picture cache starts empty, and the loaders reach the HTTP client
// and timers given. Everything goes back to the defaults on destruction.
#include "platform/HttpClient.h"
#include "platform/Timers.h"

#include <string>

namespace platform {
class LocalHttpServer;
}

namespace quadrel {

class ContentFixture {
public:
    /// The folder of the small test catalogue.
    static std::string CatalogueFolder();
    /// The bytes of the test catalogue's flat picture, a PNG (Object_/Fixture+Flat/sky.png).
    static std::string SkyPicture();

    /// Uses the catalogue under folder with built-in tables (withTables) or with empty ones.
    explicit ContentFixture(const std::string& folder = CatalogueFolder(), bool withTables = true);
    /// Back to the packed archive, the packed tables, no client, no timers, the default server base.
    ~ContentFixture();
    ContentFixture(const ContentFixture&) = delete;
    ContentFixture& operator=(const ContentFixture&) = delete;

    /// Loaders fetch through client and poll through timers (both may be null).
    void connect(platform::HttpClient* client, platform::Timers* timers);
    /// Adds a route to server for every text and picture of the catalogue's tables, at the
    /// server paths (the texts' bodies, the packaged pictures' bytes).
    void serve(platform::LocalHttpServer& server) const;

private:
    std::string _folder;
};

} // namespace quadrel

/*
 * Points the static loader services at a content folder for as long as the fixture lives, and puts
 * them back when it ends. The constructor installs the folder and its tables, connect adds a
 * client and timers, and serve offers the same content over a local server. As this state is
 * shared by the process, two fixtures alive at once would overwrite each other's.
 */
#include "support/ContentFixture.h"

#include "loader/AbstractLoader.h"
#include "loader/BitmapLoader.h"
#include "loader/BitmapLoaderHelper.h"
#include "loader/ContentPackage.h"
#include "loader/ContentServer.h"
#include "loader/LoaderOptions.h"
#include "loader/OfflineContentTable.h"
#include "platform/HttpClient.h"
#include "support/LocalHttpServer.h"
#include "support/TestFiles.h"

namespace quadrel {

using platform::TestFiles;

namespace {

// The file at relative under folder, whole.
std::string fileUnder(const std::string& folder, std::string_view relative) {
    return TestFiles::read(folder + "/" + std::string(relative));
}

} // namespace

std::string ContentFixture::CatalogueFolder() { return TestFiles::source("tests/fixtures/catalogue"); }

std::string ContentFixture::SkyPicture() { return fileUnder(CatalogueFolder(), "Object_/Fixture+Flat/sky.png"); }

ContentFixture::ContentFixture(const std::string& folder, bool withTables) : _folder(folder) {
    ContentPackage::useFolder(folder);
    ContentServer::setContentServerBase(ContentServer::DEFAULT_CONTENT_SERVER_BASE);
    // Without tables neither index file is read, so the folder need not have them; the tables in
    // use are then parsed from empty text.
    const std::string texts = withTables ? fileUnder(folder, OfflineContentTable::INDEX_PATH) : "";
    const std::string pictures = withTables ? fileUnder(folder, BitmapLoaderHelper::INDEX_PATH) : "";
    OfflineContentTable::use(OfflineContentTable::Parse(texts));
    BitmapLoaderHelper::use(BitmapLoaderHelper::Parse(pictures));
    // Pictures cached from an earlier folder must not answer for this one.
    BitmapLoader::ClearCache();
}

// Client and timers were handed over as plain pointers, so they are cleared here and must live
// until then.
ContentFixture::~ContentFixture() {
    BitmapLoader::ClearCache();
    BitmapLoader::SetTimers(nullptr);
    AbstractLoader::SetHttpClient(nullptr);
    OfflineContentTable::use(nullptr);
    BitmapLoaderHelper::use(nullptr);
    ContentPackage::useFolder("");
    ContentServer::setContentServerBase(ContentServer::DEFAULT_CONTENT_SERVER_BASE);
    // A default HttpOptions supplies the standard timeouts, undoing whatever a test has set.
    LoaderOptions::setTimeouts(platform::HttpOptions{}.connectTimeoutMs, platform::HttpOptions{}.totalTimeoutMs);
}

void ContentFixture::connect(platform::HttpClient* client, platform::Timers* timers) {
    AbstractLoader::SetHttpClient(client);
    BitmapLoader::SetTimers(timers);
}

// Parses the index files again instead of using the installed tables, so it also works on a
// fixture made without tables, provided the folder holds both files.
void ContentFixture::serve(platform::LocalHttpServer& server) const {
    const auto texts = OfflineContentTable::Parse(fileUnder(_folder, OfflineContentTable::INDEX_PATH));
    for (const auto& [path, entry] : texts->entries()) {
        platform::HttpRoute route;
        // For an embedded entry the text is a path under the folder and the file is the body;
        // otherwise the text itself is the body.
        route.body = entry.embedded ? fileUnder(_folder, entry.text) : entry.text;
        server.addRoute("/" + path, route);
    }
    const auto pictures = BitmapLoaderHelper::Parse(fileUnder(_folder, BitmapLoaderHelper::INDEX_PATH));
    for (const auto& [key, value] : pictures->Mapping()) {
        platform::HttpRoute route;
        // The route is named by the key a loader asks for, while the bytes come from the packaged
        // file its value leads to.
        route.body = fileUnder(_folder, *BitmapLoaderHelper::PackagedImagePath(value));
        server.addRoute("/" + key, route);
    }
}

} // namespace quadrel

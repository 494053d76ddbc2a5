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

#include <fstream>
#include <iterator>

namespace quadrel {

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

std::string ContentFixture::CatalogueFolder() { return std::string(QUADREL_SOURCE_DIR) + "/tests/fixtures/catalogue"; }

ContentFixture::ContentFixture(const std::string& folder, bool withTables) : _folder(folder) {
    ContentPackage::useFolder(folder);
    ContentServer::setContentServerBase(ContentServer::kDefaultContentServerBase);
    const std::string texts = withTables ? readFile(folder + "/" + std::string(OfflineContentTable::INDEX_PATH)) : "";
    const std::string pictures = withTables ? readFile(folder + "/" + std::string(BitmapLoaderHelper::INDEX_PATH)) : "";
    OfflineContentTable::use(OfflineContentTable::Parse(texts));
    BitmapLoaderHelper::use(BitmapLoaderHelper::Parse(pictures));
    BitmapLoader::ClearCache();
}

ContentFixture::~ContentFixture() {
    BitmapLoader::ClearCache();
    BitmapLoader::SetTimers(nullptr);
    AbstractLoader::SetHttpClient(nullptr);
    OfflineContentTable::use(nullptr);
    BitmapLoaderHelper::use(nullptr);
    ContentPackage::useFolder("");
    ContentServer::setContentServerBase(ContentServer::kDefaultContentServerBase);
    LoaderOptions::setTimeouts(platform::HttpOptions{}.connectTimeoutMs, platform::HttpOptions{}.totalTimeoutMs);
}

void ContentFixture::connect(platform::HttpClient* client, platform::Timers* timers) {
    AbstractLoader::SetHttpClient(client);
    BitmapLoader::SetTimers(timers);
}

void ContentFixture::serve(platform::LocalHttpServer& server) const {
    const auto texts = OfflineContentTable::Parse(readFile(_folder + "/" + std::string(OfflineContentTable::INDEX_PATH)));
    for (const auto& [path, entry] : texts->entries()) {
        platform::HttpRoute route;
        route.body = entry.embedded ? readFile(_folder + "/" + entry.text) : entry.text;
        server.addRoute("/" + path, route);
    }
    const auto pictures = BitmapLoaderHelper::Parse(readFile(_folder + "/" + std::string(BitmapLoaderHelper::INDEX_PATH)));
    for (const auto& [key, value] : pictures->Mapping()) {
        platform::HttpRoute route;
        route.body = readFile(_folder + "/" + *BitmapLoaderHelper::PackagedImagePath(value));
        server.addRoute("/" + key, route);
    }
}

} // namespace quadrel

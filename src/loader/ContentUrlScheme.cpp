#include "loader/ContentUrlScheme.h"

#include "loader/ContentServer.h"

namespace quadrel {

namespace {

std::string address(std::string_view path) {
    std::string out = ContentServer::ContentServerBase();
    out += path;
    return out;
}

std::string rnd(std::string_view stamp) { return "?rnd=" + std::string(stamp); }

} // namespace

std::string ContentUrlScheme::FolderList(std::string_view key) {
    return address("FolderList_/" + std::string(key) + "/");
}

std::string ContentUrlScheme::ObjectList(std::string_view key) {
    return address("ObjectList_/" + std::string(key) + "/");
}

std::string ContentUrlScheme::FolderIcon(std::string_view name, std::string_view path, std::string_view stamp) {
    const std::string_view parentKey = path.empty() ? path : path.substr(0, path.size() - 1);
    return address("Object_/" + std::string(name) + ".icon.png/" + std::string(parentKey) + "/") + rnd(stamp);
}

std::string ContentUrlScheme::FolderBackground(std::string_view extension, std::string_view key,
                                               std::string_view stamp) {
    return address("Object_/background." + std::string(extension) + "/" + std::string(key) + "/") + rnd(stamp);
}

std::string ContentUrlScheme::ScalaPicture(std::string_view key, std::string_view stamp) {
    return address("Object_/background_scala.png/" + std::string(key) + "/") + rnd(stamp);
}

std::string ContentUrlScheme::ObjectText(std::string_view listName, std::string_view path, std::string_view stamp) {
    std::string out = address("Object_/" + std::string(listName) + ".txt/" + std::string(path) + "/");
    if (stamp != "0") out += rnd(stamp);
    return out;
}

std::string ContentUrlScheme::ObjectPicture(std::string_view base, std::string_view type, std::string_view path,
                                            bool withQuery, std::string_view stamp) {
    std::string out = address("Object_/" + std::string(base) + "." + std::string(type) + "/" + std::string(path) + "/");
    if (withQuery) out += rnd(stamp);
    return out;
}

std::string ContentUrlScheme::ObjectIcon(std::string_view base, std::string_view path, std::string_view stamp) {
    return address("Object_/" + std::string(base) + ".icon.png/" + std::string(path) + "/") + rnd(stamp);
}

std::string ContentUrlScheme::PhotoIcon(std::string_view path, std::string_view stamp) {
    std::string out = address("Object_/photo.icon.png/" + std::string(path) + "/");
    if (stamp != "0") out += rnd(stamp);
    return out;
}

} // namespace quadrel

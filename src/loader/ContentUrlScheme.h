#pragma once
// The addresses of all content on the content server: ContentServerBase
// followed by one of the paths below, then the version query "?rnd=" and a
// stamp where the file takes one. K is a folder key (its path and name), P a
// folder path; the root's key is empty.
#include <string>
#include <string_view>

namespace quadrel {

class ContentUrlScheme {
public:
    /// "FolderList_/" + K + "/".
    static std::string FolderList(std::string_view key);
    /// "ObjectList_/" + K + "/".
    static std::string ObjectList(std::string_view key);
    /// "Object_/" + name + ".icon.png/" + P without its last character + "/", "?rnd=" + stamp.
    static std::string FolderIcon(std::string_view name, std::string_view path, std::string_view stamp);
    /// "Object_/background." + extension + "/" + K + "/", always with "?rnd=" + stamp.
    static std::string FolderBackground(std::string_view extension, std::string_view key, std::string_view stamp);
    /// "Object_/background_scala.png/" + K + "/", "?rnd=" + stamp.
    static std::string ScalaPicture(std::string_view key, std::string_view stamp);
    /// "Object_/" + list name + ".txt/" + P + "/", "?rnd=" + stamp unless the stamp is "0".
    static std::string ObjectText(std::string_view listName, std::string_view path, std::string_view stamp);
    /// "Object_/" + base + "." + type + "/" + P + "/", with "?rnd=" + stamp when withQuery.
    static std::string ObjectPicture(std::string_view base, std::string_view type, std::string_view path,
                                     bool withQuery, std::string_view stamp);
    /// "Object_/" + base + ".icon.png/" + P + "/", "?rnd=" + stamp.
    static std::string ObjectIcon(std::string_view base, std::string_view path, std::string_view stamp);
    /// "Object_/photo.icon.png/" + P + "/", "?rnd=" + stamp unless the stamp is "0".
    static std::string PhotoIcon(std::string_view path, std::string_view stamp);
};

} // namespace quadrel

#pragma once
// The addresses of all content on the content server: ContentServerBase
// followed by one of the paths below, then the version query "?rnd=" and a
// stamp where the file takes one.
//
// Names from the lists never enter an address as they are: every folder name,
// object name, picture type and stamp is percent-escaped (EscapeName), so a
// "?", "#", "%", "/", "+" or a control character inside a name stays part of
// that name. K is a folder key and P a folder path in address form: the
// escaped names joined by "+" (a path ends in "+"); the root's key is empty.
// Names of plain letters, digits, "-", ".", "_" and "~" read the same escaped,
// so the built-in keys keep their form.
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
    /// "Object_/" + base + "." + type + "/" + P + "/", with "?rnd=" + stamp when withQuery; a file
    /// "." or ".." (from an empty base or type) has its dots escaped, so it stays a file name.
    static std::string ObjectPicture(std::string_view base, std::string_view type, std::string_view path,
                                     bool withQuery, std::string_view stamp);
    /// "Object_/" + base + ".icon.png/" + P + "/", "?rnd=" + stamp.
    static std::string ObjectIcon(std::string_view base, std::string_view path, std::string_view stamp);
    /// "Object_/photo.icon.png/" + P + "/", "?rnd=" + stamp unless the stamp is "0".
    static std::string PhotoIcon(std::string_view path, std::string_view stamp);

    /// name percent-escaped: every byte but the letters, digits, "-", ".", "_" and "~" as "%XX".
    static std::string EscapeName(std::string_view name);
    /// A path or key of names joined by "+" in address form: each name escaped, the "+" kept.
    /// Only for texts whose names hold no "+" themselves (a folder made without its parent).
    static std::string EscapePath(std::string_view path);
    /// The address form of the key of a folder named name under the folder whose address key
    /// is parentKey: the escaped name alone below the root (empty parentKey), else parentKey + "+" + it.
    static std::string SubFolderKey(std::string_view parentKey, std::string_view name);
    /// False for the names that give no folder of its own in an address: the empty name (it would
    /// take its parent's key below the root and make the key ambiguous elsewhere), "." and "..".
    static bool FolderNameFormsAddress(std::string_view name);
};

} // namespace quadrel

/*
 * Builds content addresses by joining the server base, a path and, for some files, a stamp query.
 * Names, types, extensions and stamps are escaped here, while keys and paths are inserted as given
 * and must already be in address form, as SubFolderKey and EscapePath produce them. The base is
 * read on each call, so a changed base shows in the next address.
 */
#include "loader/ContentUrlScheme.h"

#include "loader/ContentServer.h"

namespace quadrel {

namespace {

std::string address(std::string_view path) {
    std::string out = ContentServer::ContentServerBase();
    out += path;
    return out;
}

std::string rnd(std::string_view stamp) { return "?rnd=" + ContentUrlScheme::EscapeName(stamp); }

std::string esc(std::string_view name) { return ContentUrlScheme::EscapeName(name); }

// A file segment made of escaped names; "." or ".." would be read as a step in the path, so
// their dots are escaped too.
std::string fileSegment(std::string segment) {
    // EscapeName leaves dots alone, so this runs on its result; done earlier, the new "%" would be
    // escaped again to "%25".
    if (segment == ".") return "%2E";
    if (segment == "..") return "%2E%2E";
    return segment;
}

bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

} // namespace

std::string ContentUrlScheme::EscapeName(std::string_view name) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(name.size());
    for (const char ch : name) {
        // Without the unsigned cast, a byte above 127 could be negative and index outside HEX.
        const auto c = static_cast<unsigned char>(ch);
        if (unreserved(c)) {
            out += ch;
        } else {
            out += '%';
            // The high four bits give the first digit and the low four the second: "+" is 0x2B and
            // becomes "%2B".
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

// Splits at "+" before escaping, since EscapeName would turn the joint itself into "%2B". "A b+C+"
// becomes "A%20b+C+"; the empty name after the last "+" adds nothing.
std::string ContentUrlScheme::EscapePath(std::string_view path) {
    std::string out;
    size_t start = 0;
    while (true) {
        const size_t plus = path.find('+', start);
        out += EscapeName(path.substr(start, plus == path.npos ? path.npos : plus - start));
        if (plus == path.npos) return out;
        out += '+';
        start = plus + 1;
    }
}

// Only the new name is escaped, as parentKey already is: "A%20b" and "c+d" give "A%20b+c%2Bd".
// Escaping the parent again would change its key.
std::string ContentUrlScheme::SubFolderKey(std::string_view parentKey, std::string_view name) {
    return parentKey.empty() ? EscapeName(name) : std::string(parentKey) + "+" + EscapeName(name);
}

bool ContentUrlScheme::FolderNameFormsAddress(std::string_view name) {
    return !name.empty() && name != "." && name != "..";
}

std::string ContentUrlScheme::FolderList(std::string_view key) {
    return address("FolderList_/" + std::string(key) + "/");
}

std::string ContentUrlScheme::ObjectList(std::string_view key) {
    return address("ObjectList_/" + std::string(key) + "/");
}

std::string ContentUrlScheme::FolderIcon(std::string_view name, std::string_view path, std::string_view stamp) {
    // Drops the "+" that ends a path, so "A+B+" gives the key "A+B"; the root's empty path stays
    // empty.
    const std::string_view parentKey = path.empty() ? path : path.substr(0, path.size() - 1);
    return address("Object_/" + esc(name) + ".icon.png/" + std::string(parentKey) + "/") + rnd(stamp);
}

std::string ContentUrlScheme::FolderBackground(std::string_view extension, std::string_view key,
                                               std::string_view stamp) {
    return address("Object_/background." + esc(extension) + "/" + std::string(key) + "/") + rnd(stamp);
}

std::string ContentUrlScheme::ScalaPicture(std::string_view key, std::string_view stamp) {
    return address("Object_/background_scala.png/" + std::string(key) + "/") + rnd(stamp);
}

std::string ContentUrlScheme::ObjectText(std::string_view listName, std::string_view path, std::string_view stamp) {
    std::string out = address("Object_/" + esc(listName) + ".txt/" + std::string(path) + "/");
    // Compares the raw stamp text, so only exactly "0" leaves the query out; an empty stamp still
    // adds "?rnd=".
    if (stamp != "0") out += rnd(stamp);
    return out;
}

std::string ContentUrlScheme::ObjectPicture(std::string_view base, std::string_view type, std::string_view path,
                                            bool withQuery, std::string_view stamp) {
    // The check needs the joined name, because the dot between base and type can complete the
    // segment: an empty base and type give ".", a base "." with an empty type gives "..".
    std::string out = address("Object_/" + fileSegment(esc(base) + "." + esc(type)) + "/" + std::string(path) + "/");
    if (withQuery) out += rnd(stamp);
    return out;
}

std::string ContentUrlScheme::ObjectIcon(std::string_view base, std::string_view path, std::string_view stamp) {
    return address("Object_/" + esc(base) + ".icon.png/" + std::string(path) + "/") + rnd(stamp);
}

std::string ContentUrlScheme::PhotoIcon(std::string_view path, std::string_view stamp) {
    std::string out = address("Object_/photo.icon.png/" + std::string(path) + "/");
    if (stamp != "0") out += rnd(stamp);
    return out;
}

} // namespace quadrel

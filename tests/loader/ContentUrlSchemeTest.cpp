// Content addresses: a name from a list stays one name in its address, whatever
// it holds, and the names of the built-in catalogue keep their form.
#include "loader/ContentServer.h"
#include "loader/ContentUrlScheme.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace quadrel;

namespace {

const std::string BASE = ContentServer::DEFAULT_CONTENT_SERVER_BASE;

// The segments of an address's path below the server base, split at "/", and its query.
struct Parts {
    std::vector<std::string> segments;
    std::string query;
    bool hasQuery = false;
};

Parts parts(const std::string& address) {
    Parts out;
    std::string rest = address.substr(BASE.size());
    const size_t q = rest.find('?');
    if (q != rest.npos) {
        out.query = rest.substr(q + 1);
        out.hasQuery = true;
        rest.resize(q);
    }
    size_t start = 0;
    while (true) {
        const size_t slash = rest.find('/', start);
        out.segments.push_back(rest.substr(start, slash == rest.npos ? rest.npos : slash - start));
        if (slash == rest.npos) return out;
        start = slash + 1;
    }
}

std::string decoded(const std::string& segment) {
    return platform::LocalHttpServer::DecodePath(segment).value_or("<bad escape in " + segment + ">");
}

// Names that would change an address if they went in as they are.
const std::vector<std::string> HOSTILE_NAMES = {
    "what?", "a#b", "50%", "%2F", "a+b", "..", ".", "", "sp ace", "line\nfeed", "ctl\x01\x7f", "\xC3\xA4\xE2\x82\xAC",
    "a&rnd=1", "back\\slash", "semi;colon", "<tag>",
};

TEST(ContentUrlScheme, PlainNamesKeepTheirFormAndEveryOtherByteIsEscaped) {
    const std::pair<std::string, std::string> cases[] = {
        {"cube-2-2-2-8", "cube-2-2-2-8"},
        {"levels.ini", "levels.ini"},
        {"Aa_Zz~09", "Aa_Zz~09"},
        {"a+b", "a%2Bb"},
        {"what?", "what%3F"},
        {"a#b", "a%23b"},
        {"50%", "50%25"},
        {"..", ".."},
        {"sp ace", "sp%20ace"},
        {"\n\x01\x7f", "%0A%01%7F"},
        {"\xC3\xA4", "%C3%A4"},
        {"", ""},
    };
    for (const auto& [name, escaped] : cases) EXPECT_EQ(ContentUrlScheme::EscapeName(name), escaped) << name;
    EXPECT_EQ(ContentUrlScheme::EscapePath("A+B+"), "A+B+");
    EXPECT_EQ(ContentUrlScheme::EscapePath("x y+z?"), "x%20y+z%3F");
}

TEST(ContentUrlScheme, AHostileNameStaysOneSegmentOfItsAddress) {
    for (const std::string& name : HOSTILE_NAMES) {
        SCOPED_TRACE("name \"" + ContentUrlScheme::EscapeName(name) + "\"");
        const std::string key = ContentUrlScheme::SubFolderKey("Top", name);
        const std::string path = key + "+";  // the path of the folder's sub-folders
        struct Address {
            std::string address;
            size_t segments;       // below the base, the empty one after the last "/" included
            size_t nameAt;         // the segment that holds the name
            std::string expected;  // that segment decoded
            std::string query;     // the query expected, "" for any
        } addresses[] = {
            {ContentUrlScheme::FolderList(key), 3, 1, "Top+" + name, ""},
            {ContentUrlScheme::ObjectText(name + "-1-1-1-1", key, "7"), 4, 1, name + "-1-1-1-1.txt", "rnd=7"},
            {ContentUrlScheme::ObjectPicture(name, "png", key, true, name), 4, 1, name + ".png", ""},
            {ContentUrlScheme::ObjectIcon(name, key, "9"), 4, 1, name + ".icon.png", "rnd=9"},
            {ContentUrlScheme::FolderIcon(name, path, "5"), 4, 1, name + ".icon.png", "rnd=5"},  // under Top+name
            {ContentUrlScheme::FolderBackground(name, key, "0"), 4, 1, "background." + name, "rnd=0"},
        };
        for (const auto& a : addresses) {
            SCOPED_TRACE(a.address);
            EXPECT_EQ(a.address.find('#'), std::string::npos);
            const Parts p = parts(a.address);
            ASSERT_EQ(p.segments.size(), a.segments);
            EXPECT_EQ(decoded(p.segments[a.nameAt]), a.expected);
            ASSERT_TRUE(p.hasQuery || a.query.empty());
            if (!a.query.empty()) {
                EXPECT_EQ(p.query, a.query);
            }
            EXPECT_EQ(p.query.find('&'), std::string::npos) << "the stamp stays the one value of rnd";
        }
        // The folder part of an object's address joins two names: one "+", whatever the name holds.
        const Parts text = parts(ContentUrlScheme::ObjectText("x-1-1-1-1", key, "0"));
        EXPECT_EQ(std::count(text.segments[2].begin(), text.segments[2].end(), '+'), 1) << text.segments[2];
        EXPECT_FALSE(text.hasQuery);
    }
}

TEST(ContentUrlScheme, APictureFileOfDotsAloneStaysAFileName) {
    const std::pair<std::pair<const char*, const char*>, const char*> cases[] = {
        {{"", ""}, "Object_/%2E/P/"},
        {{".", ""}, "Object_/%2E%2E/P/"},
        {{"", "."}, "Object_/%2E%2E/P/"},
        {{".", "."}, "Object_/.../P/"},
        {{"a", ""}, "Object_/a./P/"},
    };
    for (const auto& [baseAndType, path] : cases)
        EXPECT_EQ(ContentUrlScheme::ObjectPicture(baseAndType.first, baseAndType.second, "P", false, ""), BASE + path)
            << "base \"" << baseAndType.first << "\", type \"" << baseAndType.second << "\"";
}

TEST(ContentUrlScheme, FolderKeysOfDifferentNamePathsDiffer) {
    // Each path of names from the root down; "+" inside a name must not read as a joint.
    const std::vector<std::vector<std::string>> paths = {
        {"A"}, {"A", "B"}, {"A+B"}, {"A", "B", "C"}, {"A+B", "C"}, {"A", "B+C"}, {"A+B+C"},
        {"A", "+B"}, {"A+", "B"}, {"A%2BB"}, {"a"}, {"A", "A"}, {"A", "A", "A"},
    };
    std::set<std::string> keys;
    for (const auto& names : paths) {
        std::string key;
        for (const auto& name : names) key = ContentUrlScheme::SubFolderKey(key, name);
        EXPECT_TRUE(keys.insert(key).second) << key;
        EXPECT_NE(key, "") << "only the root has the empty key";
    }
}

TEST(ContentUrlScheme, OnlyTheEmptyAndTheDotNamesFormNoFolderAddress) {
    for (const char* name : {"", ".", ".."}) EXPECT_FALSE(ContentUrlScheme::FolderNameFormsAddress(name)) << name;
    for (const char* name : {"...", ".a", "a.", "a..b", " ", "+", "?", "modes.ini"})
        EXPECT_TRUE(ContentUrlScheme::FolderNameFormsAddress(name)) << name;
}

} // namespace

// The built-in tables are read from generated index texts: a faulty line is an
// error-log line and is skipped, the rest of the table stands.
#include "loader/BitmapLoaderHelper.h"
#include "loader/ContentServer.h"
#include "loader/OfflineContentTable.h"
#include "support/ContentFixture.h"
#include "support/ErrorLogCapture.h"

#include <gtest/gtest.h>

using namespace quadrel;

namespace {

// Lookups take whole addresses while table rows hold only the part below the server base, so the
// tests put this prefix in front of each key.
const std::string BASE = ContentServer::DEFAULT_CONTENT_SERVER_BASE;

class ContentTables : public ::testing::Test {
protected:
    // Members are built in declaration order, so the capture already exists while the content
    // fixture is set up, and it outlives the fixture on teardown.
    ErrorLogCapture log;
    ContentFixture fixture{ContentFixture::CatalogueFolder(), false};
};

TEST_F(ContentTables, TextIndexLines) {
    const struct {
        const char* line;
        const char* logged;  // empty: the line is an entry
    } cases[] = {
        {"A/\t=\tone\\r\\ntwo\\\\\\t", ""},
        {"B/\t=\t", ""},
        {"C/\t@\tObject_/Fixture+Flat/sky-3-2-1-6.txt", ""},
        {"# a comment", ""},
        {"D/\t=", "line 1: needs a path, a kind and a value separated by tabs"},
        {"E/\t?\tx", "line 1: the kind is neither \"=\" nor \"@\""},
        {"F/\t=\tbad \\q escape", "line 1: the inline text has a bad escape"},
        {"G/\t@\t../secret.txt", "line 1: the embedded file is no plain package path"},
        {"\t=\tx", "line 1: needs a path"},
    };
    for (const auto& c : cases) {
        // The log keeps growing over the cases, so the search starts at its old length; otherwise
        // a message from an earlier case could satisfy a later one.
        const size_t start = log.text().size();
        auto table = OfflineContentTable::Parse(c.line);
        // An empty message alone does not mean an entry: the "#" line logs nothing and yields no
        // entry either.
        const bool entry = std::string(c.logged).empty() && c.line[0] != '#';
        EXPECT_EQ(table->entries().size(), entry ? 1u : 0u) << c.line;
        if (*c.logged)
            EXPECT_NE(log.text().find(std::string("error in the built-in text table, ") + c.logged, start),
                      std::string::npos)
                << c.line << ": " << log.text().substr(start);
        else
            EXPECT_EQ(log.text().size(), start) << c.line;
    }
    // The first of two rows with the same path wins: the second is logged and dropped, so the
    // lookup still gives "1".
    auto twice = OfflineContentTable::Parse("A/\t=\t1\nA/\t=\t2\n");
    EXPECT_NE(log.text().find("line 2: the path is listed twice"), std::string::npos);
    EXPECT_EQ(twice->find(BASE + "A/"), "1");
}

TEST_F(ContentTables, TextLookupsAreByFullAddressUnderTheBase) {
    // The doubled backslashes put a literal \r\n escape into the index text, and parsing turns it
    // into the real line break expected below.
    auto table = OfflineContentTable::Parse("A/\t=\tone\\r\\ntwo\nC/\t@\tObject_/Fixture+Flat/sky-3-2-1-6.txt\n"
                                            "M/\t@\tObject_/missing.txt\n");
    EXPECT_EQ(table->find(BASE + "A/"), "one\r\ntwo");
    EXPECT_EQ(table->find(BASE + "C/"), "rectangle");
    EXPECT_EQ(table->find(BASE + "a/"), std::nullopt) << "case-sensitive";
    EXPECT_EQ(table->find("http://elsewhere/A/"), std::nullopt) << "another server";
    EXPECT_EQ(table->find("A/"), std::nullopt);
    // The log is still empty although the M/ row names a missing file: parsing accepts such a row,
    // and only looking it up reports the file.
    EXPECT_EQ(log.text(), "");
    EXPECT_EQ(table->find(BASE + "M/"), std::nullopt);
    EXPECT_NE(log.text().find("the built-in file Object_/missing.txt is missing"), std::string::npos);
}

TEST_F(ContentTables, PictureRowsEndAtASelfRow) {
    auto table = BitmapLoaderHelper::Parse(
        "Object_/a.png/F/\tObject_/a.png/F/\n"       // self row
        "Object_/b.png/G/\tObject_/a.png/F/\n"       // alias of a self row
        "Object_/c.png/G/\tObject_/b.png/G/\n"       // alias of an alias: refused
        "Object_/d.png/G/\tObject_/none.png/F/\n"    // alias of nothing: refused
        "Object_/e.png/G/\n"                         // no value
        "not-an-object\tnot-an-object\n");           // a self row that names no package file
    // Of the six rows only the self row a.png and its alias b.png stand. The c.png row is refused
    // even though b.png is valid, so an alias is resolved in a single step.
    EXPECT_EQ(table->Mapping().size(), 2u);
    EXPECT_EQ(table->map(BASE + "Object_/b.png/G/"), BASE + "Object_/a.png/F/");
    for (const char* logged : {"line 3: the alias points to no self row", "line 4: the alias points to no self row",
                               "line 5: needs a key and a value", "line 6: the address names no package file"})
        EXPECT_NE(log.text().find(std::string("error in the built-in picture table, ") + logged), std::string::npos)
            << logged;
}

TEST_F(ContentTables, PackagedImagePath) {
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {BASE + "Object_/cube.icon.png/Animals+Pets/", "Object_/Animals+Pets/cube.icon.png"},
        {BASE + "Object_/A.icon.png//", "Object_/A.icon.png"},
        {"http://host/sub/Object_/x.jpg/F/", "Object_/F/x.jpg"},
        {BASE + "Object_/x.png", std::nullopt},
        {BASE + "Media_/x.png/F/", std::nullopt},
        {BASE + "Object_/../F/", std::nullopt},
        {BASE + "Object_/x.png/../", std::nullopt},
    };
    for (const auto& [address, path] : cases)
        EXPECT_EQ(BitmapLoaderHelper::PackagedImagePath(address), path) << address;
}

} // namespace

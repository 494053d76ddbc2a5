// The catalogue generator's input and the tables it makes from a small description.
#include "catalogue/CatalogueBuilder.h"
#include "catalogue/CatalogueDescription.h"

#include <gtest/gtest.h>

#include <string>

using quadrel::tools::CatalogueBuilder;
using quadrel::tools::CatalogueDescription;

namespace {

const std::string kHead = "top Top 1 2\nfolder - A 10 20 inline\nfolder - B 30 40 inline unlock A:one A:two\n";

std::string fileText(const CatalogueBuilder& b, const std::string& path) {
    const auto& bytes = b.files().at(path);
    return std::string(bytes.begin(), bytes.end());
}

TEST(CatalogueDescription, ReadsFoldersObjectsAndSpecialLines) {
    std::string error;
    const auto d = CatalogueDescription::Parse(kHead +
                                                   "# a comment\n"
                                                   "flat A one valley rect:3x2 gameoverone simple true icon\n"
                                                   "flat A two valley circle:4:0.5 flytocenter hard prev none\n"
                                                   "solid B three cube relaxedsearch veryhard A:one\n"
                                                   "special modes.ini stack-1-1-1-0//8/31\n",
                                               error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->top, "Top");
    ASSERT_EQ(d->folders.size(), 2u);
    EXPECT_EQ(d->folders[1].unlock, (std::vector<std::string>{"A:one", "A:two"}));
    ASSERT_EQ(d->objects.size(), 3u);
    EXPECT_EQ(d->objects[0].form, "rect");
    EXPECT_EQ(d->objects[0].nx * 10 + d->objects[0].ny, 32u);
    EXPECT_EQ(d->objects[1].form, "circle");
    EXPECT_EQ(d->objects[1].thickness, "0.5");
    EXPECT_FALSE(d->objects[1].icon);
    EXPECT_TRUE(d->objects[2].solid);
    ASSERT_EQ(d->specials.size(), 1u);
    EXPECT_EQ(d->specials[0].line, "stack-1-1-1-0//8/31");
}

TEST(CatalogueDescription, RefusesFaultyEntriesNamingTheLine) {
    const struct {
        const char* entry;
        const char* why;
    } cases[] = {
        {"flat A x valley rect:3 gameoverone simple - icon", "CUT is"},
        {"flat A x valley circle:11:0 gameoverone simple - icon", "CUT is"},
        {"flat A x valley circle:4:-1 gameoverone simple - icon", "CUT is"},
        {"flat A x valley rect:3x2 jumping simple - icon", "unknown mode"},
        {"flat A x valley rect:3x2 gameoverone easyish - icon", "unknown level"},
        {"flat A x valley rect:3x2 gameoverone simple later icon", "CHAIN is"},
        {"flat A x valley rect:3x2 gameoverone simple - shown", "ICON is"},
        {"flat C x valley rect:3x2 gameoverone simple - icon", "holds no objects"},
        {"flat A x/y valley rect:3x2 gameoverone simple - icon", "bad base"},
        {"solid A x ../cube gameoverone simple -", "bad base or source"},
        {"folder Nowhere D 1 2 inline", "unknown parent"},
        {"folder - A 1 2 inline", "named twice"},
        {"folder - D 1 2 inline unlock A:one", "folder PARENT"},
        {"shelf A", "unknown entry"},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto d = CatalogueDescription::Parse(kHead + "folder - C 0 0 none\n" + c.entry + "\n", error);
        EXPECT_FALSE(d) << c.entry;
        EXPECT_TRUE(error.starts_with("line 5: ")) << c.entry << ": " << error;
        EXPECT_NE(error.find(c.why), error.npos) << c.entry << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(CatalogueDescription::Parse(kHead + "flat A x valley rect:2x2 gameoverone simple - icon\n"
                                                     "flat A x valley rect:3x3 gameoverone simple - icon\n",
                                             error));
    EXPECT_NE(error.find("x twice in A"), error.npos) << error;
}

TEST(CatalogueBuilder, NamesCountTheCutsPadsAndSharePictures) {
    std::string error;
    const auto d = CatalogueDescription::Parse(kHead +
                                                   "flat A one valley rect:3x2 gameoverone simple true icon\n"
                                                   "flat A two valley rect:3x2 flytocenter hard prev icon\n"
                                                   "flat B three valley rect:4x2 relaxedsearch normal A:one icon\n"
                                                   "flat B four valley rect:2x1 relaxedsearch auto auto icon\n",
                                               error);
    ASSERT_TRUE(d) << error;
    CatalogueBuilder b(*d, std::string(QUADREL_SOURCE_DIR) + "/assets", std::string(QUADREL_SOURCE_DIR) + "/content");
    ASSERT_TRUE(b.build(false, error)) << error;
    const std::string texts = fileText(b, "Catalogue/texts.txt");
    EXPECT_NE(texts.find("ObjectList_/Top+A/\t=\tone-3-2-1-6/png/0/2/1/0,0,1,0,1/"), texts.npos) << texts;
    EXPECT_NE(texts.find("/<true~>/<true~>/60/120/180/\\r\\ntwo-3-2-1-6/"), texts.npos) << texts;
    EXPECT_NE(texts.find("<ge><exp>Top+A+one<~exp><val>0<~val><~ge>/<ge><exp>Top+A+one<~exp><val>0<~val><~ge>/300/600/900/"),
              texts.npos)
        << "two waits for one, flytocenter scores five times higher: " << texts;
    EXPECT_NE(texts.find("B/30/40/1390000020/<or><ge><exp>Top+A+one<~exp>"), texts.npos) << texts;
    EXPECT_EQ(fileText(b, "Object_/Top+A/one-3-2-1-6.txt"), "rectangle");
    EXPECT_NE(texts.find("ObjectList_/Top+B/\t=\tfour-2-1-1-2/png/0/1/1/"), texts.npos)
        << "lists start with their fewest pads; an automatic level follows the order: " << texts;

    const std::string pictures = fileText(b, "Catalogue/pictures.txt");
    for (const char* row : {"Object_/A.icon.png/Top/\tObject_/A.icon.png/Top/\n",
                            "Object_/one.png/Top+A/\tObject_/one.png/Top+A/\n",
                            "Object_/two.png/Top+A/\tObject_/one.png/Top+A/\n",
                            "Object_/two.icon.png/Top+A/\tObject_/one.icon.png/Top+A/\n",
                            "Object_/three.png/Top+B/\tObject_/one.png/Top+A/\n",
                            "Object_/three.icon.png/Top+B/\tObject_/three.icon.png/Top+B/\n"})
        EXPECT_NE(pictures.find(row), pictures.npos) << row << " in\n" << pictures;
}

TEST(CatalogueBuilder, RefusesChainsThatNameNoObject) {
    for (const char* chain : {"prev", "A:nobody", "Z:one"}) {
        std::string error;
        const auto d = CatalogueDescription::Parse(
            kHead + "flat A one valley rect:2x1 gameoverone simple " + chain + " icon\nflat A two valley rect:2x2 gameoverone simple - icon\n",
            error);
        ASSERT_TRUE(d) << error;
        CatalogueBuilder b(*d, std::string(QUADREL_SOURCE_DIR) + "/assets", std::string(QUADREL_SOURCE_DIR) + "/content");
        EXPECT_FALSE(b.build(false, error)) << chain;
        EXPECT_NE(error.find("line 4: "), error.npos) << chain << ": " << error;
    }
}

// Only a one-player win stores stars: a chain passes over the objects that offer two-player modes only, and a chain
// that could only wait for such an object is refused.
TEST(CatalogueBuilder, ChainsPassOverObjectsThatOnlyTwoPlayersPlay) {
    std::string error;
    const auto d = CatalogueDescription::Parse(kHead +
                                                   "flat A one valley rect:2x1 gameoverone simple - icon\n"
                                                   "flat A two valley rect:2x2 dualrelaxed simple prev icon\n"
                                                   "flat A three valley rect:3x2 dualsearch simple prev icon\n"
                                                   "flat A four valley rect:4x2 flytocenter simple prev icon\n",
                                               error);
    ASSERT_TRUE(d) << error;
    CatalogueBuilder b(*d, std::string(QUADREL_SOURCE_DIR) + "/assets", std::string(QUADREL_SOURCE_DIR) + "/content");
    ASSERT_TRUE(b.build(false, error)) << error;
    const std::string texts = fileText(b, "Catalogue/texts.txt");
    const std::string afterOne = "/<ge><exp>Top+A+one<~exp><val>0<~val><~ge>/<ge><exp>Top+A+one<~exp><val>0<~val><~ge>/";
    for (const char* object : {"two-2-2-1-4/", "three-3-2-1-6/", "four-4-2-1-8/"}) {
        const size_t line = texts.find(object);
        ASSERT_NE(line, texts.npos) << object << " in " << texts;
        const size_t end = texts.find("\\r\\n", line);
        EXPECT_NE(texts.substr(line, end - line).find(afterOne), std::string::npos)
            << object << " waits for one, the last object before it that one player plays: " << texts;
    }

    struct Refused {
        const char* lines;
        const char* line;  // the line named
    };
    for (const Refused& r : {Refused{"flat A one valley rect:2x1 dualrelaxed simple - icon\n"
                                     "flat A two valley rect:2x2 gameoverone simple prev icon\n", "line 5: "},
                             Refused{"flat A one valley rect:2x1 dualsearch simple - icon\n"
                                     "flat B two valley rect:2x2 gameoverone simple A:one icon\n", "line 5: "}}) {
        const auto refused = CatalogueDescription::Parse(kHead + r.lines, error);
        ASSERT_TRUE(refused) << error;
        CatalogueBuilder builder(*refused, std::string(QUADREL_SOURCE_DIR) + "/assets",
                                 std::string(QUADREL_SOURCE_DIR) + "/content");
        EXPECT_FALSE(builder.build(false, error)) << r.lines;
        EXPECT_NE(error.find(r.line), error.npos) << r.lines << ": " << error;
    }
}

} // namespace

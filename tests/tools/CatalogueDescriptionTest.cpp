// The catalogue generator's input and the tables it makes from a small description.
#include "catalogue/CatalogueBuilder.h"
#include "catalogue/CatalogueDescription.h"
#include "catalogue/CutIcon.h"
#include "platform/Bitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

using quadrel::tools::CatalogueBuilder;
using quadrel::tools::CatalogueDescription;
using quadrel::tools::CutIcon;

namespace {

const std::string HEAD = "top Top 1 2\nfolder - A 10 20 inline\nfolder - B 30 40 inline unlock A:one A:two\n";

// The builder's files are held by path as bytes. Asking for a path that was not made throws from
// at() and fails the test, so build() has to succeed first.
std::string fileText(const CatalogueBuilder& b, const std::string& path) {
    const auto& bytes = b.files().at(path);
    return std::string(bytes.begin(), bytes.end());
}

TEST(CatalogueDescription, ReadsFoldersObjectsAndSpecialLines) {
    std::string error;
    // The three objects differ in as many fields as possible: two flat cuts of different form and
    // one solid, which takes a source name in place of picture and cut and has no icon word. The
    // comment line between them must yield no entry.
    const auto d = CatalogueDescription::Parse(HEAD +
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
    // Both counts are checked in one number: 3 * 10 + 2 is 32, while swapped counts would give 23.
    EXPECT_EQ(d->objects[0].nx * 10 + d->objects[0].ny, 32u);
    EXPECT_EQ(d->objects[1].form, "circle");
    // The thickness stays the text that was written, so it is compared as a string and not as a
    // number.
    EXPECT_EQ(d->objects[1].thickness, "0.5");
    EXPECT_FALSE(d->objects[1].icon);
    EXPECT_TRUE(d->objects[2].solid);
    ASSERT_EQ(d->specials.size(), 1u);
    EXPECT_EQ(d->specials[0].line, "stack-1-1-1-0//8/31");
}

TEST(CatalogueDescription, RefusesFaultyEntriesNamingTheLine) {
    // Each entry spoils one thing in a line that would otherwise be accepted, and why is a piece
    // of the message expected for it. For example, rect:3 lacks its second count, x/y puts a slash
    // into a base name, and the unlock of folder D names one object where two are needed.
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
        const auto d = CatalogueDescription::Parse(HEAD + "folder - C 0 0 none\n" + c.entry + "\n", error);
        EXPECT_FALSE(d) << c.entry;
        EXPECT_TRUE(error.starts_with("line 5: ")) << c.entry << ": " << error;
        EXPECT_NE(error.find(c.why), error.npos) << c.entry << ": " << error;
    }
    std::string error;
    // The two cuts differ, yet the entries clash: within a folder the base name alone has to be
    // unique.
    EXPECT_FALSE(CatalogueDescription::Parse(HEAD + "flat A x valley rect:2x2 gameoverone simple - icon\n"
                                                     "flat A x valley rect:3x3 gameoverone simple - icon\n",
                                             error));
    EXPECT_NE(error.find("x twice in A"), error.npos) << error;
}

TEST(CatalogueBuilder, NamesCountTheCutsPadsAndSharePictures) {
    std::string error;
    // One and two have the same picture and the same cut, three has the same picture with another
    // cut, and four leaves level and chain to the builder. The expectations below on shared
    // pictures and on order rest on these differences.
    const auto d = CatalogueDescription::Parse(HEAD +
                                                   "flat A one valley rect:3x2 gameoverone simple true icon\n"
                                                   "flat A two valley rect:3x2 flytocenter hard prev icon\n"
                                                   "flat B three valley rect:4x2 relaxedsearch normal A:one icon\n"
                                                   "flat B four valley rect:2x1 relaxedsearch auto auto icon\n",
                                               error);
    ASSERT_TRUE(d) << error;
    CatalogueBuilder b(*d, std::string(QUADREL_SOURCE_DIR) + "/assets", std::string(QUADREL_SOURCE_DIR) + "/content");
    ASSERT_TRUE(b.build(false, error)) << error;
    const std::string texts = fileText(b, "Catalogue/texts.txt");
    // The object's name carries its cut and its number of pads: 3 x 2 x 1 gives one-3-2-1-6.
    EXPECT_NE(texts.find("ObjectList_/Top+A/\t=\tone-3-2-1-6/png/0/2/1/0,0,1,0,1/"), texts.npos) << texts;
    // One waits for nothing, so both of its conditions are plain true, and its three score steps
    // stand right before the record of two.
    EXPECT_NE(texts.find("/<true~>/<true~>/60/120/180/\\r\\ntwo-3-2-1-6/"), texts.npos) << texts;
    // "prev" made two wait for one, with the condition written twice. Its steps 300/600/900 are
    // five times the 60/120/180 of one; both cuts have 6 pads, so their size does not account for
    // the difference.
    EXPECT_NE(texts.find("<ge><exp>Top+A+one<~exp><val>0<~val><~ge>/<ge><exp>Top+A+one<~exp><val>0<~val><~ge>/300/600/900/"),
              texts.npos)
        << "two waits for one, flytocenter scores five times higher: " << texts;
    EXPECT_NE(texts.find("B/30/40/1390000020/<or><ge><exp>Top+A+one<~exp>"), texts.npos) << texts;
    EXPECT_EQ(fileText(b, "Object_/Top+A/one-3-2-1-6.txt"), "rectangle");
    // Four has 2 pads and three has 8, so four leads the list of B although it is described later.
    EXPECT_NE(texts.find("ObjectList_/Top+B/\t=\tfour-2-1-1-2/png/0/1/1/"), texts.npos)
        << "lists start with their fewest pads; an automatic level follows the order: " << texts;

    const std::string pictures = fileText(b, "Catalogue/pictures.txt");
    // Each row holds the path asked for, a tab and the path that serves it. The full picture is
    // shared by one, two and three, across folders as well. An icon also depends on the cut: two
    // has the 3 x 2 cut of one and uses its icon, while three is cut 4 x 2 and keeps its own.
    for (const char* row : {"Object_/A.icon.png/Top/\tObject_/A.icon.png/Top/\n",
                            "Object_/one.png/Top+A/\tObject_/one.png/Top+A/\n",
                            "Object_/two.png/Top+A/\tObject_/one.png/Top+A/\n",
                            "Object_/two.icon.png/Top+A/\tObject_/one.icon.png/Top+A/\n",
                            "Object_/three.png/Top+B/\tObject_/one.png/Top+A/\n",
                            "Object_/three.icon.png/Top+B/\tObject_/three.icon.png/Top+B/\n"})
        EXPECT_NE(pictures.find(row), pictures.npos) << row << " in\n" << pictures;
}

TEST(CatalogueBuilder, RefusesChainsThatNameNoObject) {
    // The first object has nothing before it for "prev" to mean; the other two chains name an
    // unknown object and an unknown folder.
    for (const char* chain : {"prev", "A:nobody", "Z:one"}) {
        std::string error;
        const auto d = CatalogueDescription::Parse(
            HEAD + "flat A one valley rect:2x1 gameoverone simple " + chain + " icon\nflat A two valley rect:2x2 gameoverone simple - icon\n",
            error);
        // Parsing accepts these chains, since the names are resolved during the build.
        ASSERT_TRUE(d) << error;
        CatalogueBuilder b(*d, std::string(QUADREL_SOURCE_DIR) + "/assets", std::string(QUADREL_SOURCE_DIR) + "/content");
        EXPECT_FALSE(b.build(false, error)) << chain;
        EXPECT_NE(error.find("line 4: "), error.npos) << chain << ": " << error;
    }
}

TEST(CatalogueDescription, TopPageTakesAPictureOfThePackageAndAButtonScale) {
    std::string error;
    const auto d = CatalogueDescription::Parse("top Top 1 2 skin/backdrop-selection.jpg 0.75\n", error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->topPicture, "skin/backdrop-selection.jpg");
    // 0.75 has an exact binary form, so comparing for equality is sound here.
    EXPECT_EQ(d->topButtonScale, 0.75);
    const auto plain = CatalogueDescription::Parse("top Top 1 2\n", error);
    ASSERT_TRUE(plain) << error;
    EXPECT_EQ(plain->topPicture, "");
    EXPECT_EQ(plain->topButtonScale, 1);

    // The picture cases cover a wrong file type, a way out of the package, an absolute path and an
    // empty path segment. The scale cases cover zero, a negative number, one too large and a word;
    // the last line gives a picture without the scale that must come with it.
    const struct {
        const char* line;
        const char* why;
    } cases[] = {
        {"top Top 1 2 skin/backdrop.gif 1", "PICTURE is"},
        {"top Top 1 2 ../backdrop.jpg 1", "PICTURE is"},
        {"top Top 1 2 /backdrop.jpg 1", "PICTURE is"},
        {"top Top 1 2 skin//backdrop.jpg 1", "PICTURE is"},
        {"top Top 1 2 backdrop.jpg 0", "SCALE is"},
        {"top Top 1 2 backdrop.jpg -1", "SCALE is"},
        {"top Top 1 2 backdrop.jpg 5", "SCALE is"},
        {"top Top 1 2 backdrop.jpg big", "SCALE is"},
        {"top Top 1 2 backdrop.jpg", "top NAME X Y [PICTURE SCALE]"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(CatalogueDescription::Parse(std::string(c.line) + "\n", error)) << c.line;
        EXPECT_NE(error.find(c.why), error.npos) << c.line << ": " << error;
    }
}

TEST(CatalogueBuilder, TopPictureBecomesTheTopFoldersBackgroundWithItsButtonScale) {
    std::string error;
    const auto d = CatalogueDescription::Parse("top Top 1 2 skin/backdrop-selection.jpg 0.75\n"
                                               "folder - A 10 20 inline\n"
                                               "flat A one valley rect:2x1 gameoverone simple - icon\n",
                                               error);
    ASSERT_TRUE(d) << error;
    CatalogueBuilder b(*d, std::string(QUADREL_SOURCE_DIR) + "/assets", std::string(QUADREL_SOURCE_DIR) + "/content");
    // This test reads the picture itself from files(), not just the tables, and is the one that
    // passes true to build().
    ASSERT_TRUE(b.build(true, error)) << error;
    const std::string texts = fileText(b, "Catalogue/texts.txt");
    // The top folder is listed under an empty parent, with the picture's extension jpg and the
    // button scale 0.75 in its row. In the row of A below, the extension is empty and the scale is
    // 1.
    EXPECT_NE(texts.find("FolderList_//\t=\tTop/1/2/0//1390000001/jpg//zoom/50/50/0/0.75/0"), texts.npos) << texts;
    EXPECT_NE(texts.find("FolderList_/Top/\t=\tA/10/20/1390000010//0///zoom/50/50/0/1/0"), texts.npos)
        << "the folders below have no picture of their own: " << texts;
    const std::string pictures = fileText(b, "Catalogue/pictures.txt");
    EXPECT_NE(pictures.find("Object_/background.jpg/Top/\tObject_/background.jpg/Top/\n"), pictures.npos) << pictures;
    // The file lies under folder and then name, whereas the picture table writes the name before
    // the folder; the two paths are not interchangeable.
    const auto& copied = b.files().at("Object_/Top/background.jpg");
    std::string why;
    // Decoding the copy and checking its width shows that real picture data arrived, not merely an
    // entry of the right name.
    const auto picture = platform::Bitmap::decode(copied, platform::Bitmap::DEFAULT_MAX_PIXELS, false, &why);
    ASSERT_TRUE(picture) << why;
    EXPECT_EQ(picture->width(), 1920);

    // The parser judges the form of the path alone. That the file does not exist comes out when
    // the build looks for it, so the description is expected to parse.
    const auto missing = CatalogueDescription::Parse("top Top 1 2 skin/nothing-here.jpg 1\n", error);
    ASSERT_TRUE(missing) << error;
    CatalogueBuilder none(*missing, std::string(QUADREL_SOURCE_DIR) + "/assets", std::string(QUADREL_SOURCE_DIR) + "/content");
    EXPECT_FALSE(none.build(true, error));
    EXPECT_NE(error.find("skin/nothing-here.jpg is missing"), error.npos) << error;
}

TEST(CatalogueBuilder, EveryObjectHasAPlaceOfItsOwnAndAFullPageIsRefused) {
    // 24 objects fill a page, one of them without an icon; a 25th finds no place.
    std::string list = "top Top 1 2\nfolder - A 10 20 inline\n";
    // Objects o0 to o24 make 25 lines, and o5 is the one without an icon; it must get a place like
    // the others.
    for (int i = 0; i < 25; ++i)
        list += "flat A o" + std::to_string(i) + " valley rect:2x1 gameoverone simple - " + (i == 5 ? "none" : "icon") + "\n";
    std::string error;
    // Cutting the text at its last entry leaves o0 to o23, exactly a full page, so both halves of
    // the test share one description.
    const auto full = CatalogueDescription::Parse(list.substr(0, list.rfind("flat A o24")), error);
    ASSERT_TRUE(full) << error;
    CatalogueBuilder b(*full, std::string(QUADREL_SOURCE_DIR) + "/assets", std::string(QUADREL_SOURCE_DIR) + "/content");
    ASSERT_TRUE(b.build(false, error)) << error;
    const std::string texts = fileText(b, "Catalogue/texts.txt");
    // Starting at the list of folder A keeps the rows before it out of the search.
    const std::string lists = texts.substr(texts.find("ObjectList_/Top+A/"));
    std::set<std::string> places;
    // The repeated mode name marks one object's record. The text searched for is 25 characters
    // long, so at + 25 is where the level begins.
    for (size_t at = lists.find("/gameoverone/gameoverone/"); at != lists.npos;
         at = lists.find("/gameoverone/gameoverone/", at + 1)) {
        // level / 0 / x / y
        const size_t x = lists.find('/', lists.find('/', at + 25) + 1) + 1;
        const size_t y = lists.find('/', x) + 1;
        // The text from x to the slash after y is stored as one place: level/0/120/80/ would add
        // "120/80". Two objects on the same spot would collapse into one entry and bring the count
        // below 24.
        places.insert(lists.substr(x, lists.find('/', y) - x));
    }
    EXPECT_EQ(places.size(), 24u) << "24 objects at 24 places: " << lists;
    EXPECT_EQ(places.count("10000/0"), 0u) << "no object is put off the page";

    const auto over = CatalogueDescription::Parse(list, error);
    ASSERT_TRUE(over) << error;
    CatalogueBuilder c(*over, std::string(QUADREL_SOURCE_DIR) + "/assets", std::string(QUADREL_SOURCE_DIR) + "/content");
    EXPECT_FALSE(c.build(false, error));
    EXPECT_TRUE(error.starts_with("line 27: ")) << error;
    EXPECT_NE(error.find("places for 24"), error.npos) << error;
}

// A folder icon shows on a button half as high as wide, as a square as wide as the button and centred on it:
// whatever it paints outside the middle half of its height spills over the button.
TEST(CutIcon, FolderIconPaintsItsItemsInsideTheButtonSideBySide) {
    // One opaque colour for each icon lets a painted pixel be traced back to its icon by an exact
    // match; pixels blended at an edge match none and stay out of the boxes.
    const uint32_t colours[] = {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFFFF00FF, 0x00FFFFFF};
    const struct {
        const char* name;
        int count, width, height, size;
    } cases[] = {
        {"one square icon", 1, 256, 256, 256},   {"two square icons", 2, 256, 256, 256},
        {"four square icons", 4, 256, 256, 256}, {"five icons, four shown", 5, 256, 256, 256},
        {"wide icons", 3, 300, 100, 256},         {"tall icons", 4, 80, 240, 256},
        {"a small folder icon", 4, 256, 256, 170},
    };
    for (const auto& c : cases) {
        std::vector<platform::Bitmap> icons;
        for (int i = 0; i < c.count; ++i) icons.emplace_back(c.width, c.height, colours[i]);
        std::vector<const platform::Bitmap*> parts;
        // The pointers are collected after the last icon has been added, because a growing vector
        // may move its elements and leave earlier pointers dangling.
        for (const auto& icon : icons) parts.push_back(&icon);
        const auto out = CutIcon::collage(parts, c.size);
        ASSERT_EQ(out.width(), c.size) << c.name;
        ASSERT_EQ(out.height(), c.size) << c.name;
        // The button's frame is about a twentieth of its width wide.
        const int frame = c.size / 25;
        // A box starts inverted, with its minimum above any coordinate used here and its maximum
        // at -1, so the first matching pixel sets all four sides and x1 == -1 means that the icon
        // was not painted.
        struct Box {
            int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
        } boxes[5];
        int spilled = 0;
        for (int y = 0; y < c.size; ++y)
            for (int x = 0; x < c.size; ++x) {
                const uint32_t p = out.pixel(x, y);
                // For a size of 256 the frame is 10, so rows 74 to 181 and columns 10 to 245 count
                // as inside.
                const bool inside = y >= c.size / 4 + frame && y < c.size * 3 / 4 - frame && x >= frame && x < c.size - frame;
                // Even a faintly covered pixel outside counts as spilled, whatever its colour.
                if ((p & 255) != 0 && !inside) ++spilled;
                for (int i = 0; i < c.count; ++i)
                    if (p == colours[i]) {
                        Box& b = boxes[i];
                        b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y), b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
                    }
            }
        EXPECT_EQ(spilled, 0) << c.name << ": pixels painted outside the button's inside";
        const int shown = std::min(c.count, 4);
        for (int i = 0; i < c.count; ++i) {
            if (i >= shown) {
                EXPECT_EQ(boxes[i].x1, -1) << c.name << ": icon " << i << " is past the fourth";
                continue;
            }
            // Stopping here keeps the checks below from measuring a box that still holds its
            // starting values.
            ASSERT_GE(boxes[i].x1, 0) << c.name << ": icon " << i << " not painted";
            // Each shown icon is big enough to be seen: a fifth of the button's height at least.
            EXPECT_GE(std::max(boxes[i].x1 - boxes[i].x0, boxes[i].y1 - boxes[i].y0) + 1, c.size / 10) << c.name << " " << i;
            if (i > 0) {
                // The strict comparison means that neighbours share no column, and also that they
                // stand in the order given.
                EXPECT_LT(boxes[i - 1].x1, boxes[i].x0) << c.name << ": icons " << i - 1 << " and " << i << " side by side";
            }
        }
        // The row is centred on the button.
        const int left = boxes[0].x0, right = c.size - 1 - boxes[shown - 1].x1;
        // Both margins are counted in pixels; a difference of up to 2 is allowed for rounding to
        // whole pixels.
        EXPECT_NEAR(left, right, 2) << c.name;
    }
}

// Only a one-player win stores stars: a chain passes over the objects that offer two-player modes only, and a chain
// that could only wait for such an object is refused.
TEST(CatalogueBuilder, ChainsPassOverObjectsThatOnlyTwoPlayersPlay) {
    // B unlocks by nothing here: only the objects' own chains are at stake.
    const std::string head = "top Top 1 2\nfolder - A 10 20 inline\nfolder - B 30 40 inline\n";
    std::string error;
    // Each "prev" must lead to one: two follows it directly, three passes over two, and four
    // passes over both three and two.
    const auto d = CatalogueDescription::Parse(head +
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
        // The table writes the end of a record as the visible characters \r\n, not as a real line
        // break, so the search is for backslashes. Cutting there keeps the condition of a
        // neighbouring object from satisfying the check.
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
        const auto refused = CatalogueDescription::Parse(head + r.lines, error);
        ASSERT_TRUE(refused) << error;
        CatalogueBuilder builder(*refused, std::string(QUADREL_SOURCE_DIR) + "/assets",
                                 std::string(QUADREL_SOURCE_DIR) + "/content");
        EXPECT_FALSE(builder.build(false, error)) << r.lines;
        EXPECT_NE(error.find(r.line), error.npos) << r.lines << ": " << error;
    }
}

// A folder opens at a win of either of its two objects, and only a one-player win stores the stars its condition
// reads: an unlock that names an object offering two-player modes only is refused, naming the folder's line.
TEST(CatalogueBuilder, FolderUnlocksWaitOnlyForObjectsThatOnePlayerCanWin) {
    // One and four can be won by a single player, two and three cannot. Five lies in folder B, so
    // A:five is a name that does not resolve.
    const std::string objects = "flat A one valley rect:2x1 gameoverone simple - icon\n"
                                "flat A two valley rect:2x2 dualrelaxed simple - icon\n"
                                "flat A three valley rect:3x2 dualsearch simple - icon\n"
                                "flat A four valley rect:4x2 flytocenter simple - icon\n"
                                "flat B five valley rect:2x1 relaxedsearch simple - icon\n";
    // A single unsuitable name is enough for a refusal, in either position; where both are
    // unsuitable, the first is the one reported.
    const struct {
        const char* unlock;
        const char* refused;  // what the error says, or null when the catalogue builds
    } cases[] = {
        {"A:one A:four", nullptr},
        {"A:one A:two", "A:two offers two-player modes only (dualrelaxed)"},
        {"A:three A:four", "A:three offers two-player modes only (dualsearch)"},
        {"A:two A:three", "A:two offers two-player modes only"},
        {"A:one A:five", "no object A:five"},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto d = CatalogueDescription::Parse(
            "top Top 1 2\nfolder - A 10 20 inline\nfolder - B 30 40 inline unlock " + std::string(c.unlock) + "\n" + objects,
            error);
        // The description itself is accepted in every case; the unlock names are judged by the
        // build.
        ASSERT_TRUE(d) << c.unlock << ": " << error;
        CatalogueBuilder b(*d, std::string(QUADREL_SOURCE_DIR) + "/assets", std::string(QUADREL_SOURCE_DIR) + "/content");
        const bool built = b.build(false, error);
        if (c.refused) {
            EXPECT_FALSE(built) << c.unlock;
            EXPECT_TRUE(error.starts_with("line 3: ")) << c.unlock << ": " << error;
            EXPECT_NE(error.find(c.refused), error.npos) << c.unlock << ": " << error;
            continue;
        }
        ASSERT_TRUE(built) << c.unlock << ": " << error;
        // The expected condition joins the two wins with "or", in the order of the unlock words,
        // and must appear twice in the row of B.
        const std::string either = "<or><ge><exp>Top+A+one<~exp><val>0<~val><~ge><ge><exp>Top+A+four<~exp><val>0<~val><~ge><~or>";
        const std::string texts = fileText(b, "Catalogue/texts.txt");
        EXPECT_NE(texts.find("B/30/40/1390000020/" + either + "/0//" + either + "/zoom/"), texts.npos)
            << "B is enabled and shown by a win of either: " << texts;
    }
}

} // namespace

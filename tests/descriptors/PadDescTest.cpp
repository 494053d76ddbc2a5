// Object descriptors: the list name read from the end, complete names (store
// keys), addresses with their stamps, cuts, and the three object-text forms.
#include "loader/BitmapLoader.h"
#include "loader/BitmapLoaderHelper.h"
#include "loader/ContentList.h"
#include "loader/ContentServer.h"
#include "loader/OfflineContentTable.h"
#include "loader/StringLoader.h"
#include "descriptors/PadDesc.h"
#include "figure/PaddedObject.h"
#include "platform/Bitmap.h"
#include "support/ContentFixture.h"
#include "support/ErrorLogCapture.h"
#include "support/ScratchDir.h"
#include "support/HostOf.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

using namespace quadrel;

namespace {

// Tables below hold addresses without this base; the tests either join it to them or cut it off
// the loader's address before comparing.
const std::string BASE = ContentServer::DEFAULT_CONTENT_SERVER_BASE;

// An object line: name, picture types, rotation, stamps (text, pictures, icon), cuts (field 20, or none).
std::vector<std::string> line(const std::string& name, const std::string& types = "png",
                              const std::string& rotation = "1,0,0,0.5,2", const std::string& textStamp = "11",
                              const std::string& pictureStamps = "12", const std::string& iconStamp = "13",
                              const std::optional<std::string>& cuts = std::nullopt) {
    // Fields are found by position: 0 name, 1 picture types, 5 rotation, 6 to 8 the stamps, 9
    // modes, 10 default mode, 11 default level, 12 rotation speed, 13 and 14 the icon position, 17
    // to 19 the star scores. The empty fields 15 and 16 must stay, or the scores would move.
    std::string text = name + "/" + types + "/64/21/5/" + rotation + "/" + textStamp + "/" + pictureStamps + "/" +
                       iconStamp + "/gameover,stack/stack/3/12.5/-7/8//" + "/100/200/300";
    // Without a value the line ends at index 19; an empty string still adds an empty field at
    // index 20. The cuts test uses this to tell a missing field from an empty one.
    if (cuts) text += "/" + *cuts;
    return ContentList::Split(text, '/');
}

// The log is declared first, so it is ready before the fixture is set up and stays until the
// fixture is gone.
class PadDescTest : public ::testing::Test {
protected:
    ErrorLogCapture log;
    ContentFixture fixture;  // the test catalogue's tables: sky.png, ring.png and their texts
};

TEST_F(PadDescTest, ListNameReadFromTheEnd) {
    // The last four parts are the cut in x, y and z and the pad count; whatever stands before them
    // is the base name, which may itself hold a dash, as a-b does. Objects with a z cut of 1 are
    // flat. The box cases are those whose cuts multiply to the pad count: 2 x 3 x 1 is 6, but 3 x
    // 4 x 4 is 48 and not 38.
    const struct {
        const char* listName;
        const char* display;
        const char* pure;
        int32_t pads;
        bool flat, box;
    } cases[] = {
        {"hard-1-1-1-0", "hard 0", "hard", 0, true, false},
        {"x-3-4-4-38", "x 38", "x", 38, false, false},
        {"x-2-3-1-6", "x 6", "x", 6, true, true},
        {"a-b-2-3-1-6", "a-b 6", "a-b", 6, true, true},
        {"cube-2-2-2-8", "cube 8", "cube", 8, false, true},
    };
    for (const auto& c : cases) {
        PadDesc object(nullptr, "P", line(c.listName));
        EXPECT_EQ(object.name(), c.display) << c.listName;
        EXPECT_EQ(object.toString(), c.display);
        EXPECT_EQ(object.pureName(), c.pure);
        EXPECT_EQ(object.pads(), c.pads);
        EXPECT_EQ(object.possiblePads(), std::vector<int32_t>{c.pads});
        EXPECT_EQ(object.flatObject(), c.flat) << c.listName;
        EXPECT_EQ(object.boxObject(), c.box) << c.listName;
    }
}

TEST_F(PadDescTest, CompleteNamesAndConditionContexts) {
    // An object outside any folder has no plus in its complete name, but its condition context
    // does begin with one.
    const struct {
        const char* path;
        const char* complete;
        const char* context;
    } cases[] = {
        {"", "cube-2-2-2-8", "+cube-2-2-2-8: "},
        {"A", "A+cube-2-2-2-8", "A+cube-2-2-2-8: "},
        {"A+B", "A+B+cube-2-2-2-8", "A+B+cube-2-2-2-8: "},
    };
    for (const auto& c : cases) {
        auto fields = line("cube-2-2-2-8");
        // The broken condition makes the constructor log a message, which is how the context
        // becomes visible to the test.
        fields[PadDesc::ENABLED] = "<broken";
        const size_t start = log.text().size();
        PadDesc object(nullptr, c.path, fields);
        EXPECT_EQ(object.completeName(), c.complete);
        EXPECT_EQ(log.text().find(c.context, start), start) << log.text().substr(start);
    }
}

TEST_F(PadDescTest, FieldsOfTheLine) {
    // The rotation field holds five numbers: the first four make up the start rotation and the
    // fifth is the scale.
    PadDesc object(nullptr, "P", line("cube-2-2-2-8", "png", "1,-1,0,0.5,2"));
    EXPECT_EQ(object.gameFlags(), 64u);
    EXPECT_EQ(object.gameAvailableDiffLevels(), 21u);
    EXPECT_EQ(object.gamePadColors(), 5u);
    EXPECT_EQ(object.gameAvailableModes(), (std::vector<std::string>{"gameover", "stack"}));
    EXPECT_EQ(object.gameDefaultMode(), "stack");
    EXPECT_EQ(object.gameDefaultDiffLevel(), 3);
    EXPECT_EQ(object.rotationSpeed(), 12.5);
    EXPECT_EQ(object.iconX(), -7);
    EXPECT_EQ(object.iconY(), 8);
    EXPECT_EQ(object.score1stStar(), 100);
    EXPECT_EQ(object.score3rdStar(), 300);
    EXPECT_EQ(object.startRotation(), glm::dvec4(1, -1, 0, 0.5));
    EXPECT_EQ(object.scale(), 2);
    PadDesc flat(nullptr, "P", line("x-2-3-1-6", "png", "1,-1,0,0.5,2"));
    // The angle 0.5 becomes 0 while the axis and the scale are kept.
    EXPECT_EQ(flat.startRotation(), glm::dvec4(1, -1, 0, 0)) << "a flat object starts unturned";
    EXPECT_EQ(flat.scale(), 2);
}

TEST_F(PadDescTest, AddressesAndStamps) {
    // Picture types and picture stamps are separated by bars and paired by position. A missing
    // second stamp gives an address without rnd, whereas an empty stamp field counts as one empty
    // stamp and gives "?rnd=" with nothing after it. Text stamp 0 drops the rnd part, icon stamp 0
    // drops the icon, and without types there are no pictures whatever the stamps say.
    const struct {
        std::vector<std::string> fields;
        std::string text;
        std::vector<std::string> pictures;
        std::string icon;  // "" for none
    } cases[] = {
        {line("cube-2-2-2-8", "png|jpg", "1,0,0,0,1", "11", "12|13", "14"), "Object_/cube-2-2-2-8.txt/A+B/?rnd=11",
         {"Object_/cube.png/A+B/?rnd=12", "Object_/cube.jpg/A+B/?rnd=13"}, "Object_/cube.icon.png/A+B/?rnd=14"},
        {line("cube-2-2-2-8", "png|jpg", "1,0,0,0,1", "0", "12", "0"), "Object_/cube-2-2-2-8.txt/A+B/",
         {"Object_/cube.png/A+B/?rnd=12", "Object_/cube.jpg/A+B/"}, ""},
        {line("cube-2-2-2-8", "png", "1,0,0,0,1", "5", "", "0"), "Object_/cube-2-2-2-8.txt/A+B/?rnd=5",
         {"Object_/cube.png/A+B/?rnd="}, ""},
        {line("cube-2-2-2-8", "", "1,0,0,0,1", "5", "", "0"), "Object_/cube-2-2-2-8.txt/A+B/?rnd=5", {}, ""},
    };
    for (const auto& c : cases) {
        PadDesc object(nullptr, "A+B", c.fields);
        // The text address carries the whole list name with its cuts, while pictures and icon use
        // the base name, so objects that differ just in their cuts share them.
        EXPECT_EQ(object.loader()->url(), BASE + c.text);
        std::vector<std::string> pictures;
        for (const auto& l : object.pictureLoaders()) pictures.push_back(l->url().substr(BASE.size()));
        EXPECT_EQ(pictures, c.pictures);
        EXPECT_EQ(object.iconLoader() ? object.iconLoader()->url() : "", c.icon.empty() ? "" : BASE + c.icon);
        if (c.icon.empty()) {
            EXPECT_TRUE(object.iconLoaded()) << "no icon counts as arrived";
            EXPECT_FALSE(object.icon());
        }
    }
}

// A packaged icon is decoded at construction to learn whether it arrives, and let go: the catalogue holds no icon
// until it is asked for, and then the icon is the package file's picture. A package file that is no picture
// leaves the icon failed, also when asked for.
TEST_F(PadDescTest, APackagedIconIsHeldOnlyOnceAskedFor) {
    PadDesc object(nullptr, "Fixture+Flat", line("sky-3-2-1-6", "png", "0,0,1,0,1", "1", "2", "1383650013"));
    ASSERT_TRUE(object.iconLoader());
    EXPECT_TRUE(object.iconLoader()->local());
    EXPECT_TRUE(object.iconLoaded()) << "the icon arrived";
    EXPECT_FALSE(object.iconLoader()->loaded()) << "but nobody holds its picture";
    // A second loader for the same address would find the picture if the cache had kept it.
    EXPECT_FALSE(BitmapLoader(object.iconLoader()->url()).loaded()) << "nor the cache";

    // On disk the folder comes before the file name, the other way round from the address.
    std::ifstream in(ContentFixture::CatalogueFolder() + "/Object_/Fixture+Flat/sky.icon.png", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto expected = platform::Bitmap::decode(bytes, platform::Bitmap::DEFAULT_MAX_PIXELS, true);
    ASSERT_TRUE(expected);
    const auto icon = object.icon();
    ASSERT_TRUE(icon);
    // Both sizes must agree before the bytes are compared, since memcmp reads width x height x 4
    // bytes from each picture.
    ASSERT_EQ(icon->width(), expected->width());
    ASSERT_EQ(icon->height(), expected->height());
    EXPECT_EQ(std::memcmp(icon->data(), expected->data(), size_t(icon->width()) * size_t(icon->height()) * 4), 0);
    // The local variable still holds the picture here, so the second call can hand out the same
    // one instead of decoding again.
    EXPECT_EQ(object.icon(), icon) << "asked again, the same picture";
    EXPECT_TRUE(object.iconLoaded());
    EXPECT_EQ(log.text(), "");
}

// This test brings its own content folder and therefore does without the class above. The files
// are written before the fixture is built on that folder.
TEST(PadDescIcons, APackagedIconThatIsNoPictureStaysFailed) {
    ErrorLogCapture log;
    platform::ScratchDir dir;
    dir.write("Catalogue/pictures.txt", "Object_/bad.icon.png/F/\tObject_/bad.icon.png/F/\n");
    dir.write("Catalogue/texts.txt", "");
    dir.write("Object_/F/bad.icon.png", "not a picture");
    ContentFixture fixture(dir.path());
    PadDesc object(nullptr, "F", line("bad-1-1-1-1", "png", "0,0,1,0,1", "1", "2", "3"));
    ASSERT_TRUE(object.iconLoader());
    EXPECT_TRUE(object.iconLoader()->local());
    EXPECT_FALSE(object.iconLoaded());
    EXPECT_TRUE(object.iconLoader()->failed());
    // Asking for the icon must neither produce a picture nor turn the failure into an arrival, so
    // the state is checked again afterwards.
    EXPECT_FALSE(object.icon());
    EXPECT_FALSE(object.iconLoaded());
    EXPECT_NE(log.text().find("is no picture"), std::string::npos) << log.text();
}

TEST_F(PadDescTest, ReservedCharactersAreEscapedInAddressesOnly) {
    // The object "a?b#c" in the folder "x+y" below Top: the folder's address key escapes its "+".
    auto fields = line("a?b#c-2-2-2-8", "p%g", "1,0,0,0,1", "1&2", "12", "13");
    fields[PadDesc::ENABLED] = "<broken";
    const size_t start = log.text().size();
    // The folder is handed over twice, as plain path for names and in address form. The plain path
    // alone could not tell the folder "x+y" from a folder y inside x.
    PadDesc object(nullptr, "Top+x+y", "Top+x%2By", fields);
    EXPECT_EQ(object.completeName(), "Top+x+y+a?b#c-2-2-2-8") << "store keys keep the names as they are";
    EXPECT_EQ(log.text().find("Top+x+y+a?b#c-2-2-2-8: ", start), start) << log.text().substr(start);
    // Stamps are escaped as well: the "&" in "1&2" becomes %26, as it would otherwise start a new
    // query parameter.
    EXPECT_EQ(object.loader()->url(), BASE + "Object_/a%3Fb%23c-2-2-2-8.txt/Top+x%2By/?rnd=1%262");
    ASSERT_EQ(object.pictureLoaders().size(), 1u);
    EXPECT_EQ(object.pictureLoaders()[0]->url(), BASE + "Object_/a%3Fb%23c.p%25g/Top+x%2By/?rnd=12");
    ASSERT_TRUE(object.iconLoader());
    EXPECT_EQ(object.iconLoader()->url(), BASE + "Object_/a%3Fb%23c.icon.png/Top+x%2By/?rnd=13");
    // Here the pluses of the path are taken as separators and kept, and just the names between
    // them are escaped.
    PadDesc byPath(nullptr, "Top+x y", line("q?-1-1-1-1"));
    EXPECT_EQ(byPath.loader()->url(), BASE + "Object_/q%3F-1-1-1-1.txt/Top+x%20y/?rnd=11")
        << "without an address form, the path's names are escaped one by one";
}

TEST_F(PadDescTest, AvailableCuts) {
    // A cut code holds x in the upper 16 bits and y in the lower, so 3x3 is 3 * 65536 + 3 =
    // 196611. Codes therefore sort by x first and then by y.
    const auto cut = [](uint32_t x, uint32_t y) { return (x << 16) | y; };
    // The object's own cut, 6x6 from its name, is added unless the field lists it already, and the
    // result is in ascending order. Entries that are not two numbers, or are out of range like
    // 21x2 and 0x5, are dropped without affecting their neighbours. Repeated entries stay: 3x3
    // given twice appears twice.
    const struct {
        std::optional<std::string> field;
        std::vector<CutCode> cuts;
    } cases[] = {
        {"3x3,4x4", {cut(3, 3), cut(4, 4), cut(6, 6)}},
        {"6x6", {cut(6, 6)}},
        {"21x2,3,7x7,2x2x2,0x5", {cut(6, 6), cut(7, 7)}},
        {"", {cut(6, 6)}},
        {std::nullopt, {cut(6, 6)}},
        {"8x8,3x3,3x3", {cut(3, 3), cut(3, 3), cut(6, 6), cut(8, 8)}},
    };
    for (const auto& c : cases) {
        PadDesc object(nullptr, "P", line("x-6-6-1-36", "png", "1,0,0,0,1", "1", "1", "0", c.field));
        EXPECT_EQ(object.gameAvailableCuts(), c.cuts) << c.field.value_or("(none)");
        EXPECT_EQ(object.defaultCutX(), 6);
    }
}

// Loads an object of the test catalogue's Flat folder and initialises it.
std::shared_ptr<PaddedObject> initialized(IGameView& game, PadDesc& object, bool expectOk = true) {
    bool loaded = false;
    // The flag is checked right after the call with no queue to drain, so this helper suits
    // objects whose text and pictures come from the package.
    object.load([&] { loaded = true; });
    EXPECT_TRUE(loaded);
    std::shared_ptr<PaddedObject> figure;
    // The figure arrives through the callback while initialize() runs; if the callback is not
    // called, the helper returns an empty pointer.
    EXPECT_EQ(object.initialize(HostOf(game), 1, 0x20, [&](std::shared_ptr<PaddedObject> f) { figure = f; }), expectOk);
    return figure;
}

TEST_F(PadDescTest, FlatFormsDoubleASinglePictureForGood) {
    for (const char* name : {"sky-3-2-1-6", "ring-4-4-1-12"}) {
        PadDesc object(nullptr, "Fixture+Flat", line(name, "png", "0,0,1,0,1", "0", "1", "0"));
        ASSERT_EQ(object.pictureLoaders().size(), 1u);
        auto figure = initialized(log.view(), object);
        ASSERT_TRUE(figure) << name;
        // A flat object needs a picture for each of its two surfaces, M0 and M1, so the single
        // loader is entered a second time. The repeated call below must find two and add no more.
        EXPECT_EQ(object.pictureLoaders().size(), 2u);
        EXPECT_EQ(object.getImage(1), object.getImage(0));
        EXPECT_EQ(figure->surfaces(), (std::vector<std::string>{"M0", "M1"}));
        initialized(log.view(), object);
        EXPECT_EQ(object.pictureLoaders().size(), 2u) << "still two after the second call";
    }
    PadDesc sky(nullptr, "Fixture+Flat", line("sky-3-2-1-6", "png", "0,0,1,0,1", "0", "1", "0"));
    sky.load([] {});
    // The record can be made straight after loading, without initialize().
    auto record = sky.createMeshData();
    ASSERT_TRUE(record);
    const auto& m = *record;
    EXPECT_EQ(m.partition, (std::array<uint32_t, 4>{3, 2, 1, 48}));
    // The 8 x 4 picture makes a rectangle 60 wide and 30 high.
    EXPECT_EQ((*m.vertices)[0], -30);
    // The picture is twice as wide as high, so width 60 gives height 30. The rectangle is centred
    // on the origin, which puts its first corner at -60/2 and -30/2.
    EXPECT_EQ((*m.vertices)[1], -15);
}

TEST_F(PadDescTest, ObjectsThatGiveNoRecordFailTheirInitialize) {
    OfflineContentTable::use(OfflineContentTable::Parse("Object_/big-99-2-1-198.txt/Fixture+Flat/\t=\trectangle\n"
                                                        "Object_/zero-0-2-1-0.txt/Fixture+Flat/\t=\trectangle\n"
                                                        "Object_/nopic-2-2-1-4.txt/Fixture+Flat/\t=\tcircle,1\n"));
    // The first two rows have text and picture but a cut that is out of range, the third has a
    // text but no picture types, and the last has no entry in the text table.
    const struct {
        const char* name;
        const char* types;
        const char* logged;
    } cases[] = {
        {"big-99-2-1-198", "png", "the rectangle cut 99 x 2 is out of range"},
        {"zero-0-2-1-0", "png", "the rectangle cut 0 x 2 is out of range"},
        {"nopic-2-2-1-4", "", "a flat object needs its picture loaded"},
        {"missing-2-2-1-4", "", "the text has not arrived"},
    };
    for (const auto& c : cases) {
        // The pictures of the first two come from sky.png through an entry of the picture table.
        BitmapLoaderHelper::use(BitmapLoaderHelper::Parse(
            std::string("Object_/sky.png/Fixture+Flat/\tObject_/sky.png/Fixture+Flat/\n") + "Object_/" +
            ObjectName::Parse(c.name).base + ".png/Fixture+Flat/\tObject_/sky.png/Fixture+Flat/\n"));
        // The descriptor is made after the picture table is in place, so that its address, such as
        // big.png, leads to the picture of sky.png. An object without types has no loaders, and
        // the loop below does nothing for it.
        PadDesc fresh(nullptr, "Fixture+Flat", line(c.name, c.types, "0,0,1,0,1", "0", "1", "0"));
        for (const auto& l : fresh.pictureLoaders()) l->load([](const BitmapLoader::Picture&) {});
        const size_t start = log.text().size();
        bool called = false;
        // Failure shows in two ways that must agree: the call returns false and the callback is
        // not run, so a caller waiting for the figure has to look at the result.
        EXPECT_FALSE(
            fresh.initialize(HostOf(log.view()), 1, 0, [&](std::shared_ptr<PaddedObject>) { called = true; }))
            << c.name;
        EXPECT_FALSE(called);
        const std::string expected =
            "error reading object text " + fresh.loader()->url() + ": " + c.logged;
        // The message must be the first thing logged after start, so an earlier complaint about
        // the same object would fail the test.
        EXPECT_EQ(log.text().find(expected, start), start) << log.text().substr(start);
    }
}

} // namespace

// Folders: their addresses, complete names and condition contexts (store keys
// for good), the special folders, content and background registration.
#include "shell/Quadrel.h"
#include "hud/Background.h"
#include "loader/BitmapLoader.h"
#include "loader/ContentServer.h"
#include "loader/OfflineContentTable.h"
#include "loader/StringLoader.h"
#include "descriptors/FolderDesc.h"
#include "descriptors/PadGenerated2DDesc.h"
#include "platform/Bitmap.h"
#include "platform/Clock.h"
#include "platform/MainQueue.h"
#include "platform/Timers.h"
#include "support/ContentFixture.h"
#include "support/ErrorLogCapture.h"
#include "support/FakeHttpClient.h"

#include <gtest/gtest.h>
#include "view/Quadrel3DSetup.h"

using namespace quadrel;

namespace {

// Expected addresses below are written without this prefix and joined to it. The log messages in
// the failed-lists test spell the prefix out in full, so they must follow if the constant changes.
const std::string BASE = ContentServer::DEFAULT_CONTENT_SERVER_BASE;

// Splits at each slash and keeps empty fields, because a field is known by its position:
// "A/1/2/0//5/" gives seven fields, with an empty one at index 4 and another after the last slash.
// A line without a slash comes back as one field.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t at = line.find('/', start);
        out.push_back(line.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

// Lists come from the built-in text table when a test puts them there, and otherwise through the
// fake client, whose answers wait in the queue until drain() delivers them. Members are built in
// the order they are declared, so the queue must stay above the client and the clock above the
// timers that are handed them.
class FolderDescTest : public ::testing::Test {
protected:
    FolderDescTest() : http(queue), timers(clock) { fixture.connect(&http, &timers); }
    // Uses texts as the built-in text table (tab-separated index lines).
    static void useTexts(const std::string& index) { OfflineContentTable::use(OfflineContentTable::Parse(index)); }
    ErrorLogCapture log;
    ContentFixture fixture{ContentFixture::CatalogueFolder(), false};
    platform::MainQueue queue;
    platform::FakeHttpClient http;
    platform::ManualClock clock;
    platform::Timers timers;
};

TEST_F(FolderDescTest, AddressesNamesAndContextsByDepth) {
    // The path is the parent's key with a closing plus. The folder key is path and name joined (A+
    // and B give A+B), the complete name puts one more plus between them (A++B), and the icon
    // address drops the closing plus and puts the folder's own name first. With an empty path no
    // plus is added.
    const struct {
        std::string path, name;
        std::string folderList, objectList, icon, completeName, key;
    } cases[] = {
        {"", "A", "FolderList_/A/", "ObjectList_/A/", "Object_/A.icon.png//?rnd=7", "A", "A"},
        {"A+", "B", "FolderList_/A+B/", "ObjectList_/A+B/", "Object_/B.icon.png/A/?rnd=7", "A++B", "A+B"},
        {"A+B+", "C", "FolderList_/A+B+C/", "ObjectList_/A+B+C/", "Object_/C.icon.png/A+B/?rnd=7", "A+B++C", "A+B+C"},
        // Addresses escape every name; complete names and condition contexts keep them as they are.
        {"A b+", "c?d", "FolderList_/A%20b+c%3Fd/", "ObjectList_/A%20b+c%3Fd/", "Object_/c%3Fd.icon.png/A%20b/?rnd=7",
         "A b++c?d", "A b+c?d"},
    };
    for (const auto& c : cases) {
        const size_t start = log.text().size();
        // Index 3 is the icon stamp, hence rnd=7, and index 4 is a condition that cannot be
        // parsed, which makes the constructor write to the log.
        FolderDesc folder(nullptr, false, c.path, fields(c.name + "/1/2/7/<bad/0/"));
        EXPECT_EQ(folder.folderListLoader()->url(), BASE + c.folderList);
        EXPECT_EQ(folder.objectListLoader()->url(), BASE + c.objectList);
        ASSERT_TRUE(folder.iconLoader());
        EXPECT_EQ(folder.iconLoader()->url(), BASE + c.icon);
        EXPECT_EQ(folder.completeName(), c.completeName);
        EXPECT_EQ(folder.folderKey(), c.key);
        // Comparing the position with start demands that the new log text begins with the key; a
        // plain search would also accept the key further on.
        EXPECT_EQ(log.text().find(c.key + ": ", start), start) << "the faulty condition names the folder key";
    }
    auto root = FolderDesc::CreateRoot(&log.view());
    EXPECT_EQ(root->folderListLoader()->url(), BASE + "FolderList_//");
    EXPECT_EQ(root->objectListLoader()->url(), BASE + "ObjectList_//");
    EXPECT_FALSE(root->iconLoader());
    EXPECT_FALSE(root->backgroundLoader());
    EXPECT_FALSE(root->scalaLoader());
}

TEST_F(FolderDescTest, SubFoldersTakeTheirParentsAddressForm) {
    // Top "x+y" holds B: B's lists hang below the escaped key of its parent, its store key is plain.
    useTexts("FolderList_//\t=\tx+y/1/2/0//0/\n"
             "ObjectList_//\t=\t\nFolderList_/x%2By/\t=\tB/1/2/3//0/png\nObjectList_/x%2By/\t=\t\n"
             "FolderList_/x%2By+B/\t=\t\nObjectList_/x%2By+B/\t=\t\n");
    auto root = FolderDesc::CreateRoot(&log.view());
    root->loadContent();
    // The lookup takes the plain name, although the table lists this folder's contents under
    // x%2By. In an address a bare plus separates a folder from its parent, so a plus inside a name
    // has to be escaped there.
    auto top = std::dynamic_pointer_cast<FolderDesc>(root->getSpecialFolder("x+y"));
    ASSERT_TRUE(top);
    auto b = std::dynamic_pointer_cast<FolderDesc>(top->getSpecialFolder("B"));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->folderListLoader()->url(), BASE + "FolderList_/x%2By+B/");
    // The icon hangs below the parent's address key and the background below B's own. Their stamps
    // are B's fields at index 3 and 5.
    EXPECT_EQ(b->iconLoader()->url(), BASE + "Object_/B.icon.png/x%2By/?rnd=3");
    EXPECT_EQ(b->backgroundLoader()->url(), BASE + "Object_/background.png/x%2By+B/?rnd=0");
    EXPECT_EQ(b->completeName(), "x+y++B");
    EXPECT_EQ(b->folderKey(), "x+y+B");
    EXPECT_EQ(b->depth(), 2u);
    EXPECT_EQ(log.text().find("error in folder list"), std::string::npos) << log.text();
}

TEST_F(FolderDescTest, OptionalPicturesByTheirFields) {
    // The icon depends on its stamp at index 3, where 0 means none. The background depends on the
    // picture type at index 6: stamp 5 without a type gives none, while stamp 0 with png gives an
    // address ending in rnd=0. The scala stamp sits at index 13, just past the end of a line with
    // 13 fields.
    const struct {
        const char* line;
        const char* background;  // "" for none
        const char* scala;
        bool icon;
    } cases[] = {
        {"A/1/2/0//5/", "", "", false},
        {"A/1/2/0//0/png", "Object_/background.png/A/?rnd=0", "", false},
        {"A/1/2/3//4/jpg//zoom/50/50/0/1", "Object_/background.jpg/A/?rnd=4", "", true},  // 13 fields: no scala
        {"A/1/2/3//4///zoom/50/50/0/1/0", "", "", true},
        {"A/1/2/3//4///zoom/50/50/2/1/9", "", "Object_/background_scala.png/A/?rnd=9", true},
    };
    for (const auto& c : cases) {
        FolderDesc folder(nullptr, false, "", fields(c.line));
        // An empty expectation stands for a missing loader, so the base is joined only to a real
        // address.
        EXPECT_EQ(folder.backgroundLoader() ? folder.backgroundLoader()->url() : "",
                  *c.background ? BASE + c.background : "")
            << c.line;
        EXPECT_EQ(folder.scalaLoader() ? folder.scalaLoader()->url() : "", *c.scala ? BASE + c.scala : "") << c.line;
        EXPECT_EQ(bool(folder.iconLoader()), c.icon) << c.line;
    }
}

TEST_F(FolderDescTest, SpecialFoldersStayOutOfContent) {
    const std::string object = "gameover-1-1-1-0//8/31/12/-1,0,0,1.57,1/1//0/gameover//-1/0/660/590///200/400/600/";
    // The doubled backslashes put a written-out \r\n into the table, which stands for a line break
    // inside one entry, while the real line feed ends the entry.
    useTexts("FolderList_//\t=\tTop/1/2/0//0/\\r\\nmodes.ini/0/0/0//0/\\r\\nlevels.ini/0/0/0//0/\\r\\n\n"
             "ObjectList_//\t=\t\nFolderList_/Top/\t=\t\nObjectList_/Top/\t=\t\n"
             "FolderList_/modes.ini/\t=\t\nObjectList_/modes.ini/\t=\t" + object + "\n"
             "FolderList_/levels.ini/\t=\t\nObjectList_/levels.ini/\t=\t\n");
    auto root = FolderDesc::CreateRoot(&log.view());
    root->loadContent();
    EXPECT_EQ(root->folders().size(), 3u) << "a trailing line break gives no extra folder";
    ASSERT_EQ(root->content().size(), 1u);
    EXPECT_EQ(root->content()[0]->name(), "Top");
    auto modes = root->getSpecialFolder("modes.ini");
    ASSERT_TRUE(modes);
    EXPECT_TRUE(modes->isSpecial());
    EXPECT_FALSE(root->getSpecialFolder("modes"));
    // Special objects are found by their base name, so the cut and pad numbers are left off, while
    // special folders need their full name with the ending.
    ASSERT_TRUE(modes->getSpecialObject("gameover"));
    EXPECT_EQ(modes->getSpecialObject("gameover")->iconX(), 660);
    EXPECT_FALSE(modes->getSpecialObject("gameover-1-1-1-0"));
    // getContent() reaches into special folders although content() leaves them out, and the
    // beginning of a complete name is enough for a match. It returns objects, so asking for Top,
    // which holds none, gives an empty result.
    auto found = root->getContent("modes.ini+game");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->completeName(), "modes.ini+gameover-1-1-1-0");
    EXPECT_TRUE(root->getContent("Top").empty());
    EXPECT_TRUE(root->contentLoaded());
    EXPECT_EQ(log.text(), "");
}

TEST_F(FolderDescTest, ContentListsDeeperObjectsFirstAndMakesThePhotoObject) {
    const std::string line = "/png/0/1/1/0,0,1,0,1/0/1/0/gameover//0/0/1/2///1/2/3/";
    useTexts("FolderList_//\t=\tA/1/2/0//0/\n"
             "ObjectList_//\t=\ttop-1-1-1-1" + line + "\n"
             "FolderList_/A/\t=\t\n"
             "ObjectList_/A/\t=\tphoto-1-1-1-0" + line + "\\r\\nx-2-2-1-4" + line + "\n");
    // The photo line has icon stamp 0, yet its icon is fetched, from an address without a stamp.
    http.answer(BASE + "Object_/photo.icon.png/A/", ContentFixture::SkyPicture());
    auto root = FolderDesc::CreateRoot(&log.view());
    root->loadContent();
    const auto all = root->getContent("");
    ASSERT_EQ(all.size(), 3u);
    // The photo line turns up as Generated2D, without its folder's name. It and x come from A and
    // so precede the root's own object.
    EXPECT_EQ(all[0]->completeName(), "Generated2D");
    EXPECT_EQ(all[1]->completeName(), "A+x-2-2-1-4");
    EXPECT_EQ(all[2]->completeName(), "top-1-1-1-1");
    auto a = root->getSpecialFolder("A");
    ASSERT_TRUE(a);
    auto photo = std::dynamic_pointer_cast<PadGenerated2DDesc>(a->objects().at(0));
    ASSERT_TRUE(photo);
    EXPECT_FALSE(root->contentLoaded()) << "the photo object's icon is still on its way";
    queue.drain();
    EXPECT_TRUE(root->contentLoaded());

    photo->setPads(16);
    root->reset();
    EXPECT_EQ(photo->pads(), 0) << "reset reaches the photo object through the content";
}

TEST_F(FolderDescTest, FailedListsAndPicturesStillCompleteTheContentCheck) {
    useTexts("FolderList_//\t=\tA/1/2/5//0/png\n");  // the root's object list and A's lists are unlisted
    http.fail(BASE + "ObjectList_//", platform::HttpStatus::IoError, "HTTP status 404");
    http.fail(BASE + "FolderList_/A/", platform::HttpStatus::IoError, "HTTP status 404");
    // This list arrives but its one line has too few fields for an object, so A ends up without
    // objects and the log names the entry by its number.
    http.answer(BASE + "ObjectList_/A/", "short/line");
    http.fail(BASE + "Object_/A.icon.png//?rnd=5", platform::HttpStatus::IoError, "HTTP status 404");
    http.fail(BASE + "Object_/background.png/A/?rnd=0", platform::HttpStatus::IoError, "timed out");
    auto root = FolderDesc::CreateRoot(&log.view());
    root->loadContent();
    // A failed load has to count as finished, or contentLoaded() would stay false for good.
    queue.drain();
    EXPECT_TRUE(root->contentLoaded());
    auto a = root->getSpecialFolder("A");
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->objects().empty());
    EXPECT_TRUE(a->folders().empty());
    EXPECT_EQ(root->content().size(), 1u) << "the content is built with the failed list as empty";
    for (const char* logged : {"error loading file http://127.0.0.1:9/ObjectList_//\nHTTP status 404",
                               "error loading file http://127.0.0.1:9/Object_/A.icon.png//?rnd=5",
                               "error loading file http://127.0.0.1:9/Object_/background.png/A/?rnd=0\ntimed out",
                               "error in object list http://127.0.0.1:9/ObjectList_/A/, entry 1: 2 fields"})
        EXPECT_NE(log.text().find(logged), std::string::npos) << logged << "\n" << log.text();
}

TEST_F(FolderDescTest, BackgroundsAreRegisteredAndShown) {
    // From index 8 on, A's line gives the fill mode, the left and top gaps, the flags and the
    // button scale: fit, 20, 80, 3 and 1.5. B's line stops earlier and names no picture, so B
    // takes over A's loader and has no flags.
    useTexts("FolderList_//\t=\tA/1/2/0//3/png//fit/20/80/3/1.5\n"
             "ObjectList_//\t=\t\nFolderList_/A/\t=\tB/1/2/0//0/\nObjectList_/A/\t=\t\n"
             "FolderList_/A+B/\t=\t\nObjectList_/A+B/\t=\t\n");
    http.answer(BASE + "Object_/background.png/A/?rnd=3", ContentFixture::SkyPicture());
    Background& comp = log.view().setup().gameScreen()->quadrel()->background();
    auto root = FolderDesc::CreateRoot(&log.view());
    root->loadContent();
    auto a = std::dynamic_pointer_cast<FolderDesc>(root->getSpecialFolder("A"));
    ASSERT_TRUE(a);
    auto b = std::dynamic_pointer_cast<FolderDesc>(a->getSpecialFolder("B"));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->backgroundLoader(), a->backgroundLoader()) << "B shares A's background loader";
    EXPECT_EQ(http.requests().size(), 1u) << "one fetch for both";
    // With -1 the choice is left to the folder, and the root, having neither a picture nor a next
    // folder, falls back on the standard background. The 0 passed below is shown as it is.
    root->setBackground(comp, nullptr, -1);
    EXPECT_EQ(comp.shown(), std::vector<uint32_t>{Background::STANDARD_BACKGROUND});
    root->setBackground(comp, nullptr, 0);
    EXPECT_EQ(comp.shown(), std::vector<uint32_t>{0});

    // The order matters: the drain delivers the picture, then the clock moves on by one polling
    // interval so that update() finds the poll due.
    queue.drain();
    clock.advance(BitmapLoader::POLL_MS);
    timers.update();
    ASSERT_TRUE(a->backgroundIndex() && b->backgroundIndex());
    EXPECT_NE(*a->backgroundIndex(), *b->backgroundIndex()) << "each folder registers the picture itself";
    const uint32_t index = *a->backgroundIndex();
    EXPECT_EQ(comp.picture(index), a->background());
    EXPECT_EQ(comp.fillMode(index), "fit");
    EXPECT_EQ(comp.gapLeft(index), 20);
    EXPECT_EQ(comp.gapTop(index), 80);
    EXPECT_EQ(comp.buttonScale(index), 1.5);
    EXPECT_TRUE(root->contentLoaded());

    // Flags 3: the standard background under A's picture and the standard scala over it.
    a->setBackground(comp, nullptr, -1);
    EXPECT_EQ(comp.shown(), (std::vector<uint32_t>{Background::STANDARD_BACKGROUND, Background::STANDARD_SCALA,
                                                   *a->backgroundIndex()}));
    // B's picture is the one it shares with A, but the index shown is B's own registration. As B
    // has no flags, neither standard layer joins it.
    root->setBackground(comp, b.get(), -1);
    EXPECT_EQ(comp.shown(), std::vector<uint32_t>{*b->backgroundIndex()}) << "the root has none: next's, by B's flags";
}

} // namespace

// What a crafted content list still does: folders that would contain
// themselves, names that map two folders to one address, names full of
// reserved characters, and lists that try to grow the tree without end. The
// first three come once from built-in tables and once from a content server
// on this machine; the caps are tried with built-in lists and with a server
// that answers every list alike. The catalogue must settle with its error-log
// lines and a bounded tree, and every object must load what its own name
// addresses.
#include "view/Quadrel3D.h"
#include "view/Quadrel3DSetup.h"
#include "loader/ContentServer.h"
#include "loader/LoaderOptions.h"
#include "loader/OfflineContentTable.h"
#include "loader/StringLoader.h"
#include "descriptors/FolderDesc.h"
#include "descriptors/PadDesc.h"
#include "figure/PaddedObject.h"
#include "platform/Clock.h"
#include "platform/CurlHttpClient.h"
#include "platform/MainQueue.h"
#include "platform/Stores.h"
#include "platform/Timers.h"
#include "support/ContentFixture.h"
#include "support/DrainUntil.h"
#include "support/ErrorLogCapture.h"
#include "support/LocalHttpServer.h"
#include "support/ScratchDir.h"
#include "support/HostOf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <sstream>

using namespace quadrel;

namespace {

const std::string BUILT_IN_BASE = ContentServer::DEFAULT_CONTENT_SERVER_BASE;

// The line splits into 7 fields, the fewest a folder line may have. The 0 after 1/2 is the icon
// stamp, so no folder icon is asked for.
std::string folderLine(const std::string& name) { return name + "/1/2/0//0/"; }

// An object line: one png picture (stamp 8), an icon (stamp 9) unless without, the text stamp 7.
std::string objectLine(const std::string& name, bool icon = true) {
    return name + "/png/0/1/1/0,0,1,0,1/7/8/" + (icon ? "9" : "0") + "/gameover/gameover/0/0/10/20///100/200/300/";
}

// A one-triangle mesh text whose depth z tells the objects apart.
std::string meshText(int z) {
    // All three vertices get the same z, so the triangle stays valid while texts for different z
    // never compare equal.
    const std::string d = std::to_string(z);
    return "1,1,1\r\n3\r\n0,0," + d + ",0,0,-1,0,0\r\n1,0," + d + ",0,0,-1,1,0\r\n0,1," + d +
           ",0,0,-1,0,1\r\nM:0,2,1\r\n:a:0,1,2,0\r\n-";
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\r\n" : "") + lines[i];
    return out;
}

std::vector<std::string> sortedLines(const std::string& text) {
    // Lines are sorted because lists from a server may arrive, and be refused, in any order; the
    // comparison is about which lines exist and how often.
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.ends_with('\r')) line.pop_back();
        out.push_back(line);
    }
    std::sort(out.begin(), out.end());
    return out;
}

size_t occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != text.npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Folders, objects and the deepest level of a loaded tree.
struct TreeSize {
    // The order of the fields matters: the test cases fill them by position, as in {4, maxObjects,
    // 1} for 4 folders, 4096 objects and depth 1.
    size_t folders = 0, objects = 0, depth = 0;
};

void measure(const IFolderDesc& folder, size_t depth, TreeSize& size) {
    // The root counts as a folder at depth 0, so a chain that goes as deep as the limit allows has
    // MAX_DEPTH + 1 folders.
    ++size.folders;
    size.objects += folder.objects().size();
    size.depth = std::max(size.depth, depth);
    for (const auto& sub : folder.folders()) measure(*sub, depth + 1, size);
}

TreeSize measure(const IFolderDesc& root) {
    TreeSize size;
    measure(root, 0, size);
    return size;
}

// The crafted catalogue, written as a built-in package into a scratch folder: the keys are
// written out literally in address form, the form the game must ask for.
//   root:          A, "A+B", an unnamed folder, A again, "..", and "Q?#%& ä"
//   A:             B, an unnamed folder, "."; the object a
//   A's B:         the object b        (folder key A+B, as the top folder "A+B" would have unescaped)
//   top "A+B":     the object c
//   "Q?#%& ä":     objects whose names hold reserved characters, each with its picture and icon
const char* const ODD = "Q?#%& \xC3\xA4";
// What escaping must make of ODD: each reserved character and the space become their byte in hex,
// and the two UTF-8 bytes of the last letter become %C3%A4.
const char* const ODD_KEY = "Q%3F%23%25%26%20%C3%A4";
// Unescaped, these names would change the address itself: ? starts the query, # cuts the rest off,
// % begins an escape, + joins folder names, and a&rnd=1 would look like another query value. The
// dots stay as they are, because ..-1-1-1-1.txt is an ordinary file name and not a step up.
const std::vector<std::pair<std::string, std::string>> ODD_OBJECTS = {
    // list name, its escaped form
    {"what?-1-1-1-1", "what%3F-1-1-1-1"},   {"a#b-1-1-1-1", "a%23b-1-1-1-1"},
    {"50%-1-1-1-1", "50%25-1-1-1-1"},       {"x+y-1-1-1-1", "x%2By-1-1-1-1"},
    {"..-1-1-1-1", "..-1-1-1-1"},           {"tab\tin-1-1-1-1", "tab%09in-1-1-1-1"},
    {"ctl\x01-1-1-1-1", "ctl%01-1-1-1-1"},  {"\xC3\xA4\xE2\x82\xAC-1-1-1-1", "%C3%A4%E2%82%AC-1-1-1-1"},
    {"sp ace-1-1-1-1", "sp%20ace-1-1-1-1"}, {"a&rnd=1-1-1-1-1", "a%26rnd%3D1-1-1-1-1"},
};

class Crafted {
public:
    // The calls collect rows in _texts and _pictures, and the two index files are written at the
    // end, so whatever adds a row must come before them. Each folder that gets into the tree has
    // both lists here, even empty ones, because a missing list would be logged as an error and
    // upset the expected log.
    Crafted() {
        text("FolderList_//", joinLines({folderLine("A"), folderLine("A+B"), folderLine(""), folderLine("A"),
                                          folderLine(".."), folderLine(ODD)}));
        text("ObjectList_//", "");
        text("FolderList_/A/", joinLines({folderLine("B"), folderLine(""), folderLine(".")}));
        object("A", "A", "a-1-1-1-1", "a-1-1-1-1", {"a-1-1-1-1"});
        text("FolderList_/A+B/", "");
        // The key A+B is folder B inside A, while A%2BB further down is the top folder really
        // named "A+B". Both have the path "A+B" in complete names, and only b and c tell their
        // objects apart.
        object("A+B", "A+B", "b-1-1-1-1", "b-1-1-1-1", {"b-1-1-1-1"});
        text("FolderList_/A%2BB/", "");
        object("A%2BB", "A+B", "c-1-1-1-1", "c-1-1-1-1", {"c-1-1-1-1"});
        text("FolderList_/" + std::string(ODD_KEY) + "/", "");
        std::vector<std::string> lines;
        for (const auto& [name, escaped] : ODD_OBJECTS) lines.push_back(name);
        for (const auto& [name, escaped] : ODD_OBJECTS) object(ODD_KEY, ODD, name, escaped, lines);
        _dir.write("Catalogue/texts.txt", _texts);
        _dir.write("Catalogue/pictures.txt", _pictures);
    }

    /// The package folder.
    const std::string& folder() const { return _dir.path(); }
    /// The text each object's own address holds, by complete name.
    const std::map<std::string, std::string>& texts() const { return _objectTexts; }

private:
    // One row per text: key, tab, equals sign, tab, value. EscapeInline is needed as the lists and
    // meshes hold line breaks, which would end the row.
    void text(const std::string& key, const std::string& value) { _texts += key + "\t=\t" + OfflineContentTable::EscapeInline(value) + "\n"; }

    // The object listName of the folder at folderKey (address form) and folderPath (as named),
    // listed in that folder's object list of lines when it is the list's first object.
    void object(const std::string& folderKey, const std::string& folderPath, const std::string& listName,
                const std::string& escaped, const std::vector<std::string>& lines) {
        // Only the call for the first name writes the list; later calls for the same folder add
        // just their own text and pictures. A folder whose first object gets no call would have no
        // object list.
        if (lines.front() == listName) {
            std::vector<std::string> full;
            for (const auto& line : lines) full.push_back(objectLine(line));
            text("ObjectList_/" + folderKey + "/", joinLines(full));
        }
        // The count before insertion gives each object its own depth: a gets 1, b 2, c 3 and the
        // first odd name 4. A text delivered to the wrong object thus shows in the comparison.
        const int z = int(_objectTexts.size()) + 1;
        text("Object_/" + escaped + ".txt/" + folderKey + "/", meshText(z));
        // This key has to equal the object's completeName(), by which snapshot looks the text up;
        // the name is unescaped here, unlike in the address.
        _objectTexts[folderPath + "+" + listName] = meshText(z);
        // The suffix has 8 characters, so what%3F-1-1-1-1 gives what%3F. Every list name used here
        // has to end in exactly this suffix.
        const std::string base = escaped.substr(0, escaped.size() - 8);  // without "-1-1-1-1"
        for (const std::string& file : {base + ".png", base + ".icon.png"}) {
            const std::string key = "Object_/" + file + "/" + folderKey + "/";
            // The first picture, Object_/a.png/A/, is the one real file and its row points to
            // itself; every later row is an alias of it.
            if (_self.empty()) {
                _self = key;
                _dir.write("Object_/" + folderKey + "/" + file, ContentFixture::SkyPicture());
            }
            _pictures += key + "\t" + _self + "\n";
        }
    }

    platform::ScratchDir _dir;
    std::string _texts = "# a crafted catalogue\n", _pictures = "# its pictures, all one file\n";
    std::string _self;
    std::map<std::string, std::string> _objectTexts;
};

// The error-log lines the crafted catalogue gives, below the server base.
std::vector<std::string> craftedLog(const std::string& base) {
    // Entries are counted from 1 over the list as written, refused ones included: in A, A+B, "",
    // A, "..", ODD the refused are 3, 4 and 5. noAddress starts with the closing quote of an empty
    // name.
    const std::string root = "error in folder list " + base + "FolderList_//, entry ";
    const std::string a = "error in folder list " + base + "FolderList_/A/, entry ";
    const std::string noAddress = "\" gives the folder no address of its own";
    std::vector<std::string> lines = {
        root + "3: the folder name \"" + noAddress,
        root + "4: a folder at " + base + "FolderList_/A/ is already in the catalogue",
        root + "5: the folder name \"..\" gives the folder no address of its own",
        a + "2: the folder name \"" + noAddress,
        a + "3: the folder name \".\" gives the folder no address of its own",
    };
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The content numbers show what was refused: the root keeps 3 of 6 entries, and A keeps B and its
// object a. B's complete name has two pluses, which sets it apart from the top folder A+B.
const char* const CRAFTED_FOLDERS =
    "folder '' complete '' content 3\n"
    "  folder 'A' complete 'A' content 2\n"
    "    folder 'B' complete 'A++B' content 1\n"
    "  folder 'A+B' complete 'A+B' content 1\n"
    "  folder 'Q?#%& \xC3\xA4' complete 'Q?#%& \xC3\xA4' content 10\n";

// The tree as text; each object is loaded (text, picture) and initialised, and shows its text
// address below the server base and whether it received the text its own name addresses.
void snapshot(const IFolderDesc& folder, const std::map<std::string, std::string>& texts,
              const std::function<bool(IPadDesc&)>& load, std::ostringstream& out, const std::string& indent = "") {
    out << indent << "folder '" << folder.name() << "' complete '" << folder.completeName() << "' content "
        << folder.content().size() << "\n";
    for (const auto& sub : folder.folders()) snapshot(*sub, texts, load, out, indent + "  ");
    for (const auto& object : folder.objects()) {
        auto* desc = dynamic_cast<PadDesc*>(object.get());
        ASSERT_TRUE(desc);
        out << indent << "  object '" << object->completeName() << "' at "
            << desc->loader()->url().substr(ContentServer::ContentServerBase().size())
            << (object->icon() ? " icon" : " no icon");
        // Failure is written into the text instead of ending the walk, so one bad object shows up
        // in the comparison with its name and the rest are still tried.
        const bool loaded = load(*object);
        const auto expected = texts.find(object->completeName());
        const std::string* text = desc->loader()->content();
        out << (loaded ? " loaded" : " not loaded") << (object->image() ? " picture" : " no picture")
            << (expected != texts.end() && text && *text == expected->second ? " its own text" : " a wrong text");
        std::shared_ptr<PaddedObject> figure;
        Quadrel3D::Instance()->setup().setFlatObject(object->flatObject());  // as the game view's load does
        Quadrel3D::Instance()->setup().setBoxObject(object->boxObject());
        if (loaded)
            object->initialize(HostOf(*Quadrel3D::Instance()), 1, 0,
                               [&](std::shared_ptr<PaddedObject> f) { figure = f; });
        out << (figure ? " built" : " not built") << "\n";
    }
}

class CraftedCatalogueTest : public ::testing::Test {
protected:
    CraftedCatalogueTest() { platform::Stores::useMemory(); }
    ErrorLogCapture log;
};

TEST_F(CraftedCatalogueTest, BuiltInAndServedSettleTheSameBoundedTree) {
    // crafted is declared before both blocks because its folder feeds the built-in fixture and the
    // server alike.
    const Crafted crafted;
    std::string builtIn, served;
    {
        SCOPED_TRACE("built in");
        ContentFixture fixture(crafted.folder());
        auto root = FolderDesc::CreateRoot(&log.view());
        root->loadContent();
        ASSERT_TRUE(root->contentLoaded()) << "the built-in lists and pictures arrive within loadContent";
        std::ostringstream out;
        snapshot(*root, crafted.texts(), [](IPadDesc& o) {
            bool done = false;
            o.load([&] { done = true; });
            return done;
        }, out);
        builtIn = out.str();
        EXPECT_EQ(sortedLines(log.text()), craftedLog(BUILT_IN_BASE));
    }
    {
        SCOPED_TRACE("served");
        platform::LocalHttpServer server;
        ASSERT_TRUE(server.start());
        ContentFixture fixture(crafted.folder(), false);
        fixture.serve(server);
        ContentServer::setContentServerBase(server.url("/"));
        platform::MainQueue queue;
        platform::CurlHttpClient client(queue);
        platform::SystemClock clock;
        platform::Timers timers(clock);
        fixture.connect(&client, &timers);
        auto pump = [&](const std::function<bool()>& done) {
            return platform::drainUntil(queue, [&] {
                timers.update();
                return done();
            });
        };
        // The log still holds the built-in run's lines, so the served run is judged from this
        // point on.
        const size_t logStart = log.text().size();
        auto root = FolderDesc::CreateRoot(&log.view());
        root->loadContent();
        ASSERT_TRUE(pump([&] { return root->contentLoaded(); }));
        std::ostringstream out;
        snapshot(*root, crafted.texts(), [&](IPadDesc& o) {
            bool done = false;
            o.load([&] { done = true; });
            return pump([&] { return done; });
        }, out);
        served = out.str();
        EXPECT_EQ(sortedLines(log.text().substr(logStart)), craftedLog(server.url("/")))
            << "no address the game asked for was missing on the server";

        std::map<std::string, size_t> asked;  // by the path as sent
        // The raw target is used, cut at the query, because the escapes must stay visible: A+B and
        // A%2BB are two addresses here and have to be counted apart. With no query, find gives
        // npos and the whole target is kept.
        for (const auto& r : server.requests()) ++asked[r.target.substr(0, r.target.find('?'))];
        for (const char* path : {"/FolderList_//", "/FolderList_/A/", "/FolderList_/A+B/", "/FolderList_/A%2BB/",
                                 "/ObjectList_/A+B/", "/ObjectList_/A%2BB/"})
            EXPECT_EQ(asked[path], 1u) << path << ": each list once, none of them by two folders";
        for (const auto& [name, escaped] : ODD_OBJECTS)
            EXPECT_EQ(asked["/Object_/" + escaped + ".txt/" + ODD_KEY + "/"], 1u) << escaped;
        // asked has one entry per distinct path, so equal sizes mean that no path was requested
        // twice, pictures and icons included.
        EXPECT_EQ(server.requests().size(), asked.size()) << "no address was asked twice";
    }
    EXPECT_EQ(builtIn, served);

    std::istringstream lines(builtIn);
    std::string folders, line;
    while (std::getline(lines, line))
        if (line.find("object") == std::string::npos) folders += line + "\n";
    EXPECT_EQ(folders, CRAFTED_FOLDERS);
    EXPECT_EQ(occurrences(builtIn, " icon loaded picture its own text built\n"), 3 + ODD_OBJECTS.size()) << builtIn;
    for (const char* object : {"object 'A+B+b-1-1-1-1' at Object_/b-1-1-1-1.txt/A+B/?rnd=7",
                               "object 'A+B+c-1-1-1-1' at Object_/c-1-1-1-1.txt/A%2BB/?rnd=7",
                               "object 'Q?#%& \xC3\xA4+what?-1-1-1-1' at "
                               "Object_/what%3F-1-1-1-1.txt/Q%3F%23%25%26%20%C3%A4/?rnd=7"})
        EXPECT_NE(builtIn.find(object), std::string::npos) << object << "\n" << builtIn;
}

// Lists that try to pass the caps, written as built-in tables.
struct CapCase {
    const char* name;
    std::function<std::string()> table;  // the index text
    TreeSize expected;
    const char* logged;  // once in the error log
};

std::string entry(const std::string& key, const std::string& text) { return key + "\t=\t" + OfflineContentTable::EscapeInline(text) + "\n"; }

std::string emptyFolder(const std::string& key) {
    return entry("FolderList_/" + key + "/", "") + entry("ObjectList_/" + key + "/", "");
}

// Folder key -> the folder list's lines, for folders without objects.
std::string folders(const std::vector<std::pair<std::string, std::vector<std::string>>>& tree) {
    std::string out;
    for (const auto& [key, lines] : tree) {
        out += entry("FolderList_/" + key + "/", joinLines(lines));
        out += entry("ObjectList_/" + key + "/", "");
    }
    return out;
}

std::vector<std::string> numbered(const std::string& prefix, size_t n,
                                  const std::function<std::string(const std::string&)>& line) {
    std::vector<std::string> out;
    for (size_t i = 0; i < n; ++i) out.push_back(line(prefix + std::to_string(i)));
    return out;
}

std::string objectLines(const std::string& prefix, size_t n) {
    return joinLines(numbered(prefix, n, [](const std::string& name) { return objectLine(name + "-1-1-1-1", false); }));
}

TEST_F(CraftedCatalogueTest, CapsHoldAgainstBuiltInListsThatTryToPassThem) {
    const size_t maxFolders = FolderDesc::MAX_FOLDERS, maxObjects = FolderDesc::MAX_OBJECTS;
    // The root counts towards the 512 folders, so one list of 600 is cut at entry 512, after 511
    // folders. It takes no place among the objects: of 5000, 4096 fit and entry 4097 is the first
    // refused. In the last case the 511 nameless entries use up the folder cap although none of
    // them enters the tree, which is why the tree has 1 folder and entry 512 still meets the cap.
    const std::vector<CapCase> cases = {
        {"a chain of folders 40 deep",
         [] {
             std::string out, key;
             // key grows from "" to L0, L0+L1 and so on, the address form of each nested folder.
             // The tree stops asking at level 16; the deeper rows are there so that nothing but
             // the cap can stop the chain.
             for (int i = 0; i < 40; ++i) {
                 const std::string name = "L" + std::to_string(i);
                 out += entry("FolderList_/" + key + "/", folderLine(name)) + entry("ObjectList_/" + key + "/", "");
                 key += (key.empty() ? "" : "+") + name;
             }
             return out + emptyFolder(key);
         },
         {FolderDesc::MAX_DEPTH + 1, 0, FolderDesc::MAX_DEPTH}, "folders stand at most 16 levels deep"},
        {"600 folders in one list",
         [] {
             std::string out = folders({{"", numbered("F", 600, folderLine)}});
             for (int i = 0; i < 600; ++i) out += emptyFolder("F" + std::to_string(i));
             return out;
         },
         {maxFolders, 0, 1}, "FolderList_//: the catalogue holds at most 512 folders; entry 512 and every later"},
        {"two lists of 300 folders",
         [] {
             // Root, P and Q make 3, P's 300 bring it to 303, and 209 places remain: Q's entry 210
             // is the first refused. This relies on built-in lists being read in order, P before
             // Q.
             std::string out = folders({{"", {folderLine("P"), folderLine("Q")}},
                                        {"P", numbered("F", 300, folderLine)},
                                        {"Q", numbered("F", 300, folderLine)}});
             for (int i = 0; i < 300; ++i)
                 out += emptyFolder("P+F" + std::to_string(i)) + emptyFolder("Q+F" + std::to_string(i));
             return out;
         },
         {maxFolders, 0, 2}, "FolderList_/Q/: the catalogue holds at most 512 folders; entry 210 and every later"},
        {"5000 objects in one list",
         [] { return entry("FolderList_//", "") + entry("ObjectList_//", objectLines("o", 5000)); },
         {1, maxObjects, 0}, "ObjectList_//: the catalogue holds at most 4096 objects; entry 4097 and every later"},
        {"three lists of 2000 objects",
         [] {
             // X and Y take 2000 objects each, which leaves 4096 - 4000 = 96 for Z; its entry 97
             // is refused. Equal object names in different folders do not clash.
             std::string out = entry("FolderList_//", joinLines({folderLine("X"), folderLine("Y"), folderLine("Z")})) +
                               entry("ObjectList_//", "");
             for (const char* key : {"X", "Y", "Z"})
                 out += entry("FolderList_/" + std::string(key) + "/", "") +
                        entry("ObjectList_/" + std::string(key) + "/", objectLines("o", 2000));
             return out;
         },
         {4, maxObjects, 1}, "ObjectList_/Z/: the catalogue holds at most 4096 objects; entry 97 and every later"},
        // Last: its 511 refusals fill the error log, which keeps only its end.
        {"1000 folders without a name",
         [] { return folders({{"", std::vector<std::string>(1000, folderLine(""))}}); },
         {1, 0, 0}, "FolderList_//: the catalogue holds at most 512 folders; entry 512 and every later"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ContentFixture fixture(ContentFixture::CatalogueFolder(), false);
        // The case's table takes the place of the built-in one, and must do so before loadContent
        // asks for the first list.
        OfflineContentTable::use(OfflineContentTable::Parse(c.table()));
        const size_t logStart = log.text().size();
        auto root = FolderDesc::CreateRoot(&log.view());
        root->loadContent();
        EXPECT_TRUE(root->contentLoaded());
        const TreeSize size = measure(*root);
        EXPECT_EQ(size.folders, c.expected.folders);
        EXPECT_EQ(size.objects, c.expected.objects);
        EXPECT_EQ(size.depth, c.expected.depth);
        const std::string logged = log.text().substr(logStart);
        // One line per passed cap: the refusal covers the entry and every later one, so hundreds
        // of extra entries do not each add a line. The min keeps the subtraction from wrapping
        // when the log is shorter than 600 characters.
        EXPECT_EQ(occurrences(logged, c.logged), 1u) 
            << logged.substr(logged.size() - std::min<size_t>(logged.size(), 600));
        // A row missing from the test's own table would also keep the tree small; this check rules
        // that out.
        EXPECT_EQ(logged.find("error loading file"), std::string::npos) << "every list the tree asked for is built in";
    }
}

// A content server that answers every folder list, and every object list, with one text.
constexpr size_t ANY_DEPTH = SIZE_MAX;  // the lists arrive in any order, so the tree's shape varies

struct EndlessCase {
    const char* name;
    std::string folderList, objectList;
    TreeSize expected;
    std::vector<std::string> logged;  // each once in the error log
};

TEST_F(CraftedCatalogueTest, AnEndlessServedTreeStopsAtTheCaps) {
    // The first case stops at the root, as a nameless folder is refused. The second nests A in A
    // down to level 16, 17 folders with the root. The third meets both caps: 13 lists of 300 give
    // 3900 objects, the next is cut after 196, and folders keep branching in two until there are
    // 512.
    const std::vector<EndlessCase> cases = {
        {"every folder holds one unnamed folder", folderLine(""), "", {1, 0, 0},
         {"FolderList_//, entry 1: the folder name \"\" gives the folder no address of its own"}},
        {"every folder holds one folder A", folderLine("A"), "", {FolderDesc::MAX_DEPTH + 1, 0, FolderDesc::MAX_DEPTH},
         {"folders stand at most 16 levels deep"}},
        {"every folder holds two folders and 300 objects", joinLines({folderLine("A"), folderLine("B")}),
         objectLines("o", 300), {FolderDesc::MAX_FOLDERS, FolderDesc::MAX_OBJECTS, ANY_DEPTH},
         {"the catalogue holds at most 512 folders", "the catalogue holds at most 4096 objects"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::LocalHttpServer server;
        ASSERT_TRUE(server.start());
        platform::HttpRoute folders, objects;
        folders.body = c.folderList;
        objects.body = c.objectList;
        // The prefix matches the lists of folders at any depth, so the served tree has no end of
        // its own.
        server.addPrefixRoute("/FolderList_/", folders);
        server.addPrefixRoute("/ObjectList_/", objects);
        ContentFixture fixture(ContentFixture::CatalogueFolder(), false);
        ContentServer::setContentServerBase(server.url("/"));
        platform::MainQueue queue;
        platform::CurlHttpClient client(queue);
        fixture.connect(&client, nullptr);
        const size_t logStart = log.text().size();

        auto root = FolderDesc::CreateRoot(&log.view());
        root->loadContent();
        ASSERT_TRUE(platform::drainUntil(queue, [&] { return root->contentLoaded(); }));
        const TreeSize size = measure(*root);
        EXPECT_EQ(size.folders, c.expected.folders);
        EXPECT_EQ(size.objects, c.expected.objects);
        // Which branch fills up first depends on the order of the replies, so the third case has
        // no fixed depth; the limit checked below holds for all three.
        if (c.expected.depth != ANY_DEPTH) {
            EXPECT_EQ(size.depth, c.expected.depth);
        }
        EXPECT_LE(size.depth, FolderDesc::MAX_DEPTH);
        // A refused folder is not asked for its lists: 17 folders make 34 requests and 512 make
        // 1024.
        EXPECT_EQ(server.requests().size(), 2 * size.folders) << "two lists a folder, and nothing asked twice";
        const std::string logged = log.text().substr(logStart);
        for (const auto& line : c.logged) EXPECT_EQ(occurrences(logged, line), 1u) << line << "\n" << logged;
    }
}

} // namespace

// The built-in catalogue as the game carries it: loaded offline from the
// packed tables through the real loaders and descriptors, and checked for its
// shape, its list lines, its conditions, its pictures, and that every object
// can be played to its last pad. The generated files must also be what the
// catalogue description gives today.
#include "core/PadFlags.h"
#include "catalogue/CatalogueBuilder.h"
#include "catalogue/CatalogueDescription.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DSetup.h"
#include "conditions/ConditionTrue.h"
#include "conditions/Conditions.h"
#include "loader/BitmapLoader.h"
#include "loader/BitmapLoaderHelper.h"
#include "loader/ContentList.h"
#include "loader/ContentPackage.h"
#include "loader/ContentServer.h"
#include "loader/OfflineContentTable.h"
#include "loader/OfflineSoundTable.h"
#include "descriptors/FolderDesc.h"
#include "content/MeshData.h"
#include "descriptors/PadDesc.h"
#include "figure/PadObj.h"
#include "figure/PaddedObject.h"
#include "shell/ChoiceOffer.h"
#include "platform/Bitmap.h"
#include "support/ErrorLogCapture.h"
#include "support/SharedWorld.h"
#include "support/TestFiles.h"
#include "support/HostOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <unordered_map>

using namespace quadrel;

namespace {

// Checks the built-in catalogue, loaded once for the suite: table sizes, tree and lines,
// conditions, figures, and the packed files against a rebuild. SetUpTestSuite resets the content
// sources, loads the root and has collect() flatten the tree into the lists that the tests walk.
// The tests share that one catalogue and its log, so a test that wants a quiet log compares from
// the length it found at its start. List texts come through text(), which answers a missing path
// with a marker naming it, so a failed comparison shows the path.
std::string text(const std::string& path) {
    auto t = OfflineContentTable::Instance().find(ContentServer::ContentServerBase() + path);
    return t ? *t : std::string("<missing " + path + ">");
}

// The lines of a built-in list exactly as stored: CR LF between lines, none at the end.
std::vector<std::string> storedLines(const std::string& listText) {
    // An empty text means no lines at all, where the loop below would give one empty line.
    if (listText.empty()) return {};
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t end = listText.find("\r\n", start);
        // For the text a, CR LF, b the first turn cuts at 1 and goes on at 3; the second finds no
        // break and returns with the rest. A CR LF at the very end would leave an empty last line,
        // so a comparison notices it.
        out.push_back(listText.substr(start, end == listText.npos ? listText.npos : end - start));
        if (end == listText.npos) return out;
        start = end + 2;
    }
}

// The exp prefixes of a condition text of the catalogue's forms.
std::vector<std::string> expPrefixes(const std::string& condition) {
    std::vector<std::string> out;
    for (size_t at = condition.find("<exp>"); at != condition.npos; at = condition.find("<exp>", at + 1)) {
        // With four characters before the opening tag and a prefix abc, at is 4 and end is 12: the
        // cut starts at 9, past the five characters of the tag, and takes 3. The closing tag
        // carries a ~ and so is not found as an opening one.
        const size_t end = condition.find("<~exp>", at);
        out.push_back(condition.substr(at + 5, end - at - 5));
    }
    return out;
}

// What the suite's tests share. log comes first so that it is built before anything is loaded and
// goes last, after the descriptors.
struct Catalogue {
    ErrorLogCapture log;
    std::shared_ptr<FolderDesc> root;
    std::vector<std::shared_ptr<IFolderDesc>> folders;  // every folder below the root, depth first
    std::vector<std::shared_ptr<IPadDesc>> objects;     // every catalogue object (special folders left out)
    std::map<std::string, std::string> folderLines;     // folder key -> its line in its parent's list
};

Catalogue* sCatalogue = nullptr;

// Fills folders and objects in the same walk, a parent before its sub-folders, but the
// sub-folders' objects before the folder's own. The root itself is not recorded, hence the + 1
// where folders are counted. Special folders are recorded but their objects are not.
void collect(Catalogue& c, const std::shared_ptr<IFolderDesc>& folder) {
    for (const auto& sub : folder->folders()) {
        c.folders.push_back(sub);
        collect(c, sub);
    }
    if (!folder->isSpecial())
        for (const auto& o : folder->objects()) c.objects.push_back(o);
}

// The cast is unchecked: it holds as long as the folders of this tree are FolderDesc objects.
std::string keyOf(const IFolderDesc& f) { return static_cast<const FolderDesc&>(f).folderKey(); }

class BuiltInCatalogue : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SharedWorld::ForThisSuite();
        // The sources are set before the root is created, because loadContent() reads through
        // them: what an earlier suite in the process put in their place would otherwise be loaded
        // here.
        ContentPackage::useFolder("");
        ContentServer::setContentServerBase(ContentServer::DEFAULT_CONTENT_SERVER_BASE);
        OfflineContentTable::use(nullptr);
        BitmapLoaderHelper::use(nullptr);
        BitmapLoader::ClearCache();
        sCatalogue = new Catalogue;
        sCatalogue->root = FolderDesc::CreateRoot(nullptr);  // no game view stands yet
        sCatalogue->root->loadContent();
        collect(*sCatalogue, sCatalogue->root);
    }
    static void TearDownTestSuite() {
        delete sCatalogue;
        sCatalogue = nullptr;
        BitmapLoader::ClearCache();
    }
    Catalogue& c = *sCatalogue;
};

TEST_F(BuiltInCatalogue, TablesHaveTheirShape) {
    // Texts: per key kind, inline with lines, inline empty, embedded.
    std::map<std::string, std::array<int, 3>> kinds;
    for (const auto& [path, entry] : OfflineContentTable::Instance().entries()) {
        const std::string kind = path.substr(0, path.find('/'));
        // Column 2 counts embedded texts, 1 inline texts that are empty, 0 inline texts with
        // lines. Embedded is asked first, since the text of such an entry is the name of a
        // packaged file.
        ++kinds[kind][entry.embedded ? 2 : entry.text.empty() ? 1 : 0];
        EXPECT_TRUE(path.ends_with("/")) << path;
        if (entry.embedded) {
            EXPECT_TRUE(ContentPackage::read(entry.text)) << "missing " << entry.text;
        }
    }
    // The counts below add up to it: 15 folder lists and 15 object lists, one of each per folder
    // with the root, and 136 objects.
    EXPECT_EQ(OfflineContentTable::Instance().entries().size(), 166u);
    EXPECT_EQ(kinds["FolderList_"], (std::array<int, 3>{3, 12, 0}));
    EXPECT_EQ(kinds["ObjectList_"], (std::array<int, 3>{10, 3, 2}));
    EXPECT_EQ(kinds["Object_"], (std::array<int, 3>{0, 0, 136}));
    EXPECT_EQ(OfflineSoundTable::Files().size(), 40u);

    // Pictures: rows, self rows and aliases per file kind; files shared by how many rows.
    const auto& mapping = BitmapLoaderHelper::Instance().Mapping();
    EXPECT_EQ(mapping.size(), 278u);
    std::map<std::string, std::array<int, 2>> rows;  // kind -> self, alias
    std::map<std::string, int> uses;
    int sameFolder = 0, otherFolder = 0;
    // Keys read "Object_/" + file + "/" + FolderPath + "/"; file names hold no "/".
    auto folderOf = [](const std::string& key) { return key.substr(key.find('/', 8)); };
    // The last dot before the slash counts: a file a.icon.png gives .png, and dots in the folder
    // path behind it are not seen.
    auto extensionOf = [](const std::string& key) {
        const size_t slash = key.find('/', 8), dot = key.rfind('.', slash);
        return key.substr(dot, slash - dot);
    };
    for (const auto& [key, value] : mapping) {
        // The icon test comes first because an icon's key contains .png/ as well.
        const std::string kind = key.find(".icon.png/") != key.npos ? "icon" : key.find(".png/") != key.npos ? "png" : "jpg";
        ++rows[kind][key == value ? 0 : 1];
        ++uses[value];
        ASSERT_TRUE(mapping.count(value)) << key << " aliases " << value << ", which is no row";
        EXPECT_EQ(mapping.at(value), value) << key << " aliases an alias";
        EXPECT_EQ(extensionOf(key), extensionOf(value)) << "an alias keeps its extension: " << key;
        if (key != value) ++(folderOf(key) == folderOf(value) ? sameFolder : otherFolder);
    }
    // Self rows and aliases sum to the 278 rows: 141 icons, 91 png and 46 jpg. The aliases alone,
    // 36 + 84 + 44 = 164, split into the 38 and 126 below.
    EXPECT_EQ(rows["icon"], (std::array<int, 2>{105, 36}));
    EXPECT_EQ(rows["png"], (std::array<int, 2>{7, 84}));
    EXPECT_EQ(rows["jpg"], (std::array<int, 2>{2, 44})) << "the solids' texture and the top page's picture";
    EXPECT_EQ(sameFolder, 38);
    EXPECT_EQ(otherFolder, 126);
    std::map<std::string, std::map<int, int>> shared;  // kind -> rows per file -> files
    for (const auto& [file, n] : uses)
        ++shared[file.find(".icon.png/") != file.npos ? "icon" : file.find(".png/") != file.npos ? "png" : "jpg"][n];
    // The same rows seen from the files: 96 icons used once and 9 used by five rows make 105 files
    // and 141 rows, 7 png files with 13 rows each make 91, and one jpg serves 45 rows, the other a
    // single one.
    EXPECT_EQ(shared["icon"], (std::map<int, int>{{1, 96}, {5, 9}}));
    EXPECT_EQ(shared["png"], (std::map<int, int>{{13, 7}}));
    EXPECT_EQ(shared["jpg"], (std::map<int, int>{{1, 1}, {45, 1}}));

    // Every self row's packaged file is there and decodes.
    int decoded = 0;
    for (const auto& [key, value] : mapping) {
        // Aliases are passed over, their targets being self rows; 105 + 7 + 2 files remain, the
        // 114 expected at the end.
        if (key != value) continue;
        const auto path = BitmapLoaderHelper::PackagedImagePath(value);
        ASSERT_TRUE(path) << value;
        EXPECT_NE(path->find("Object_/"), path->npos);
        const auto bytes = ContentPackage::read(*path);
        ASSERT_TRUE(bytes) << "no packaged file " << *path;
        std::string why;
        const auto picture = platform::Bitmap::decode(*bytes, platform::Bitmap::DEFAULT_MAX_PIXELS, false, &why);
        EXPECT_TRUE(picture && !picture->empty()) << *path << ": " << why;
        decoded += picture.has_value();
    }
    EXPECT_EQ(decoded, 114);
}

TEST_F(BuiltInCatalogue, TreeHasItsFoldersListsAndLines) {
    ASSERT_TRUE(c.root->contentLoaded()) << "the built-in catalogue and its icons load at once";
    EXPECT_EQ(c.folders.size() + 1, 15u);
    ASSERT_EQ(c.objects.size(), 136u);

    // Root: the content folder and the two special folders, verbatim.
    const auto rootLines = storedLines(text("FolderList_//"));
    ASSERT_EQ(rootLines.size(), 3u);
    std::set<std::string> root(rootLines.begin(), rootLines.end());
    EXPECT_TRUE(root.count("levels.ini/0/0/0//0///zoom/50/50/0/1/0"));
    EXPECT_TRUE(root.count("modes.ini/0/0/0//0///zoom/50/50/0/1/0"));
    const auto top = c.root->content();
    ASSERT_EQ(top.size(), 1u);
    // The top page has a picture of its own, and with it the scale of the buttons on that page.
    EXPECT_TRUE(root.count(top[0]->name() + "/1550/500/0//1390000001/jpg//zoom/50/50/0/0.75/0"));
    EXPECT_TRUE(BitmapLoaderHelper::Instance().Mapping().count("Object_/background.jpg/" + top[0]->name() + "/"));

    // Which folders hold what.
    const auto content = std::dynamic_pointer_cast<IFolderDesc>(top[0]);
    ASSERT_TRUE(content);
    ASSERT_TRUE(content->background()) << "the top page's picture loads with the catalogue";
    EXPECT_EQ(content->background()->width(), 1920);
    EXPECT_EQ(content->background()->height(), 1080);
    ASSERT_EQ(content->folders().size(), 5u);
    EXPECT_TRUE(content->objects().empty());
    // Multisets keep equal sizes apart and forget the folder order. Four of the five sub-folders
    // hold objects themselves and one holds six folders instead, which gives ten lists with 136
    // objects together.
    std::multiset<size_t> listSizes, folderCounts;
    for (const auto& sub : content->folders()) {
        folderCounts.insert(sub->folders().size());
        if (!sub->objects().empty()) listSizes.insert(sub->objects().size());
        for (const auto& subsub : sub->folders()) {
            EXPECT_TRUE(subsub->folders().empty());
            listSizes.insert(subsub->objects().size());
        }
    }
    EXPECT_EQ(folderCounts, (std::multiset<size_t>{0, 0, 0, 0, 6}));
    EXPECT_EQ(listSizes, (std::multiset<size_t>{9, 12, 12, 12, 12, 12, 12, 18, 18, 19}));
    for (const auto& f : c.folders)
        for (size_t i = 1; !f->isSpecial() && i < f->objects().size(); ++i)
            EXPECT_LE(f->objects()[i - 1]->pads(), f->objects()[i]->pads()) << "easiest first: " << f->objects()[i]->completeName();

    // Folder lines: 14 fields; no background (the top page's picture shows through), scala or flags; icons
    // below the root only.
    int conditioned = 0;
    for (const auto& f : c.folders) {
        const std::string parentKey = keyOf(*f->parent());
        const auto siblings = storedLines(text("FolderList_/" + parentKey + "/"));
        std::vector<std::string> fields;
        // The slash after the name keeps a folder from matching a sibling whose name merely begins
        // the same. Without a match fields stays empty and the count of 14 fails.
        for (const auto& line : siblings)
            if (line.starts_with(f->name() + "/")) fields = ContentList::Split(line, '/');
        ASSERT_EQ(fields.size(), 14u) << f->name();
        const bool topFolder = f.get() == content.get();
        EXPECT_EQ(std::vector<std::string>(fields.begin() + 8, fields.end()),
                  (std::vector<std::string>{"zoom", "50", "50", "0", topFolder ? "0.75" : "1", "0"}));
        EXPECT_EQ(fields[5], topFolder ? "1390000001" : "0");
        EXPECT_EQ(fields[6], topFolder ? "jpg" : "");
        EXPECT_EQ(fields[4], fields[7]) << "enabled and visible alike: " << f->name();
        // The root's key is empty, so this asks for a stamp exactly where the parent is not the
        // root.
        EXPECT_EQ(fields[3] != "0", !parentKey.empty()) << "icon stamps below the root only: " << f->name();
        if (!parentKey.empty()) {
            EXPECT_TRUE(f->icon()) << f->name();
            EXPECT_TRUE(BitmapLoaderHelper::Instance().Mapping().count("Object_/" + f->name() + ".icon.png/" + parentKey + "/"))
                << "icon row of " << f->name();
        }
        conditioned += !fields[4].empty();
        if (!fields[4].empty()) {
            EXPECT_EQ(f->parent(), content.get()) << "only the content folder's sub-folders have conditions";
            EXPECT_EQ(expPrefixes(fields[4]).size(), 2u);
            EXPECT_TRUE(fields[4].starts_with("<or><ge><exp>")) << fields[4];
        }
        // The stored list and the loaded tree must agree: a folder's own list is empty exactly
        // when it has no sub-folders.
        EXPECT_EQ(text("FolderList_/" + keyOf(*f) + "/").empty(), f->folders().empty());
    }
    EXPECT_EQ(conditioned, 2);

    // Object lines: 21 fields, the last empty; one picture type, one mode, one level.
    int iconless = 0;
    std::set<std::string> places;  // folder key and icon position
    const auto& mapping = BitmapLoaderHelper::Instance().Mapping();
    for (const auto& o : c.objects) {
        const auto* d = dynamic_cast<PadDesc*>(o.get());
        ASSERT_TRUE(d);
        const auto& f = d->args();
        ASSERT_EQ(f.size(), 21u) << o->completeName();
        EXPECT_EQ(f[20], "");
        EXPECT_EQ(f[1], o->flatObject() ? "png" : "jpg") << o->completeName();
        EXPECT_EQ(f[9], f[10]);
        EXPECT_EQ(o->gameAvailableModes().size(), 1u);
        EXPECT_TRUE(std::set<std::string>({"flytocenter", "gameoverone", "relaxedsearch", "dualrelaxed"}).count(f[9]));
        ASSERT_GE(o->gameDefaultDiffLevel(), 0);
        ASSERT_LT(o->gameDefaultDiffLevel(), 5);
        // Levels are a bit set: a default level of 3 asks for the mask 8, so a second level on
        // offer would fail.
        EXPECT_EQ(o->gameAvailableDiffLevels(), 1u << o->gameDefaultDiffLevel()) << o->completeName();
        EXPECT_EQ(f[15], f[16]);
        EXPECT_NE(f[6], "0");
        EXPECT_NE(f[7], "");
        EXPECT_TRUE(mapping.count("Object_/" + o->pureName() + "." + f[1] + "/" + d->path() + "/"))
            << "picture row of " << o->completeName();
        EXPECT_LT(o->score1stStar(), o->score2ndStar());
        EXPECT_LT(o->score2ndStar(), o->score3rdStar());
        // Every object has a place of its own on its folder's page, inside the middle of the picture that
        // a 4:3 screen shows and right of the buttons down its left edge; also one without an icon.
        EXPECT_GE(o->iconX(), 500) << o->completeName();
        EXPECT_LE(o->iconX(), 1580) << o->completeName();
        EXPECT_GE(o->iconY(), 150) << o->completeName();
        EXPECT_LE(o->iconY(), 930) << o->completeName();
        // insert() reports whether the key was new. The folder path is part of the key, so equal
        // positions on different pages are no clash.
        EXPECT_TRUE(places.insert(d->path() + " " + std::to_string(o->iconX()) + "," + std::to_string(o->iconY())).second)
            << "two objects at one place: " << o->completeName();
        if (f[8] == "0") {
            ++iconless;
        } else {
            EXPECT_TRUE(o->icon()) << o->completeName();
            EXPECT_TRUE(mapping.count("Object_/" + o->pureName() + ".icon.png/" + d->path() + "/")) << "icon row of " << o->completeName();
        }
    }
    EXPECT_EQ(iconless, 6);
    size_t flat = 0;
    for (const auto& o : c.objects) flat += o->flatObject();
    // Matches the mapping: 91 png rows for the flat objects, and 45 rows on one jpg for the
    // remaining solids.
    EXPECT_EQ(flat, 91u);

    // The special folders' buttons.
    const std::string shared = "//8/31/12/-1,0,0,1.57,1/%//0/gameover,gameoverone,stacksearch,dualsearch//-1/0/@///200/400/600/";
    const std::vector<std::array<std::string, 3>> buttons = {
        {"levels.ini", "hard", "1383659754/1030/440"},       {"levels.ini", "normal", "1383659700/840/510"},
        {"levels.ini", "simple", "1383659705/660/590"},      {"levels.ini", "veryhard", "1383659751/1230/420"},
        {"levels.ini", "verysimple", "1383659710/500/680"},  {"modes.ini", "conveyor", "1383652710/760/970"},
        {"modes.ini", "dualrelaxed", "1385637897/1710/210"}, {"modes.ini", "dualsearch", "1383652809/1660/410"},
        {"modes.ini", "flytocenter", ""},                    {"modes.ini", "gameover", "1383652761/660/590"},
        {"modes.ini", "gameoverone", "1383652766/840/510"},  {"modes.ini", "relaxedsearch", "1385637906/1230/420"},
        {"modes.ini", "stack", "1383652757/640/810"},        {"modes.ini", "stacksearch", "1383652813/1030/440"},
        {"modes.ini", "tablesearch", "1383652819/1440/400"}};
    std::map<std::string, std::vector<std::string>> expected;
    for (const auto& [folder, id, where] : buttons) {
        std::string line = id + "-1-1-1-0" + shared;
        // An empty third column marks the one button whose line does not follow the pattern and is
        // written out whole.
        if (where.empty()) {
            line = "flytocenter-1-1-1-0//8/31/12/1,-1,0,0,1/1396265556//0/gameover,gameoverone,relaxedsearch,dualrelaxed"
                   "//-1/0/1030/640///1000/2000/3000/";
        } else {
            const size_t slash = where.find('/');
            line.replace(line.find('%'), 1, where.substr(0, slash));
            line.replace(line.find('@'), 1, where.substr(slash + 1));
        }
        expected[folder].push_back(line);
    }
    for (const auto& [folder, lines] : expected) {
        EXPECT_EQ(storedLines(text("ObjectList_/" + folder + "/")), lines) << folder;
        EXPECT_EQ(text("FolderList_/" + folder + "/"), "");
    }
}

TEST_F(BuiltInCatalogue, ConditionsParseAndEveryObjectCanBeUnlocked) {
    // Every condition parses: the parser logs nothing and keeps its tree.
    const size_t logStart = c.log.text().size();
    std::map<std::string, std::vector<std::string>> needs;  // complete name or folder key -> what it waits for
    std::map<std::string, std::string> listOf;               // object -> its folder key
    int chained = 0, trueLines = 0, inlineLines = 0;
    auto prefixTarget = [&](const std::string& prefix) {
        // The dash closes the prefix, so an object whose name only starts alike is not taken. The
        // result is empty when nothing matches; EXPECT is used because ASSERT cannot stand in a
        // lambda that returns a value.
        std::vector<std::string> hits;
        for (const auto& o : c.objects)
            if (o->completeName().starts_with(prefix + "-")) hits.push_back(o->completeName());
        EXPECT_EQ(hits.size(), 1u) << "the prefix " << prefix << " names exactly one object";
        return hits.empty() ? std::string() : hits[0];
    };
    for (const auto& o : c.objects) {
        const auto& f = static_cast<PadDesc&>(*o).args();
        const std::string key = keyOf(*o->parent());
        listOf[o->completeName()] = key;
        const bool isInline = OfflineContentTable::Instance().entries().at("ObjectList_/" + key + "/").embedded == false;
        inlineLines += isInline;
        // An object without a condition gets no entry in needs and counts as open from the start.
        if (f[15].empty()) continue;
        const auto parsed = Conditions::ParseCondition(f[15], key + "+" + f[0]);
        if (f[15] == "<true~>") {
            ++trueLines;
            continue;
        }
        EXPECT_FALSE(std::dynamic_pointer_cast<ConditionTrue>(parsed)) << f[15];
        const auto prefixes = expPrefixes(f[15]);
        ASSERT_EQ(prefixes.size(), 1u) << f[15];
        // Rebuilding the text from its one prefix pins the whole form, so nothing else can stand
        // in the condition unseen by the play-through below.
        EXPECT_EQ(f[15], "<ge><exp>" + prefixes[0] + "<~exp><val>0<~val><~ge>");
        const std::string target = prefixTarget(prefixes[0]);
        EXPECT_NE(target, o->completeName()) << "an object waits for itself";
        needs[o->completeName()].push_back(target);
        chained += isInline;
    }
    // Only a one-player win stores the stars a condition reads (a game of two only marks the object played by two).
    auto onePlayer = [&](const IDesc& o) {
        // One offered mode for one player is enough; an id that the offer does not list counts for
        // nothing.
        for (const auto& id : ContentList::Split(static_cast<const PadDesc&>(o).args()[9], ','))
            for (const auto& mode : ChoiceOffer::Modes())
                if (mode.id == id && mode.players == 1) return true;
        return false;
    };
    for (const auto& f : c.folders) {
        const auto siblings = storedLines(text("FolderList_/" + keyOf(*f->parent()) + "/"));
        for (const auto& line : siblings) {
            const auto fields = ContentList::Split(line, '/');
            if (fields[0] != f->name() || fields[4].empty()) continue;
            EXPECT_FALSE(std::dynamic_pointer_cast<ConditionTrue>(Conditions::ParseCondition(fields[4], keyOf(*f))));
            for (const auto& p : expPrefixes(fields[4])) {
                const std::string target = prefixTarget(p);
                // Keys of sub-folders begin with the key of the folder above, so the prefix test
                // also catches an object deeper inside the waiting folder.
                EXPECT_FALSE(listOf[target].starts_with(keyOf(*f))) << "a folder waits for its own object";
                for (const auto& o : c.objects) {
                    if (o->completeName() != target) continue;
                    EXPECT_TRUE(onePlayer(*o)) << keyOf(*f) << " waits for " << target
                                               << ", which only two players play: that half never opens it";
                }
                needs[keyOf(*f)].push_back(target);
            }
        }
    }
    EXPECT_EQ(c.log.text().substr(logStart), "");
    EXPECT_EQ(trueLines, 1);
    // The other 36 objects stand in the two embedded lists.
    EXPECT_EQ(inlineLines, 100);
    // With 100 inline lines the right side is 115, so 58 chained objects pass and 57 do not.
    EXPECT_GT(chained * 2, inlineLines + 15) << "over half of the inline lines chain their objects";

    // Play what is open until nothing new opens: every object must be won in the end.
    // An object waits for its own condition (one object) and for every folder above it
    // (either of two objects). Only a one-player win stores the stars that the conditions
    // read (a game of two stores none, and a device without touch offers no two-player
    // mode at all): an object that offers two-player modes only opens nothing.
    std::set<std::string> unlocked, won;
    // One loop serves both rules. With anyOf the first won target ends it with true, and none won
    // gives false; without it the first target not yet won ends it with false, and all won gives
    // true. A name without needs is open.
    auto open = [&](const std::string& name, bool anyOf) {
        const auto it = needs.find(name);
        if (it == needs.end()) return true;
        for (const auto& n : it->second)
            if (won.count(n) == anyOf) return anyOf;
        return !anyOf;
    };
    // Repeats until a whole pass unlocks nothing. A pass that asks for another has added a name to
    // unlocked, so there is at most one pass more than there are objects; won only grows, so the
    // order of the objects does not change the outcome.
    for (bool progress = true; progress;) {
        progress = false;
        for (const auto& o : c.objects) {
            const std::string name = o->completeName();
            if (unlocked.count(name) || !open(name, false)) continue;
            bool foldersOpen = true;
            // Walks from the object's folder upwards: A+B+C, then A+B, then A, where the break
            // ends it. Without the break a key with no + would be cut to itself and the loop would
            // not end.
            for (std::string key = listOf[name]; !key.empty(); key = key.substr(0, std::max<size_t>(key.rfind('+'), 0)))
            {
                foldersOpen &= open(key, true);
                if (key.find('+') == key.npos) break;
            }
            if (!foldersOpen) continue;
            unlocked.insert(name);
            // Unlocked and won are kept apart: an object offering modes for two alone is reached
            // but opens nothing further.
            if (onePlayer(*o)) won.insert(name);
            progress = true;
        }
    }
    std::string locked;
    for (const auto& o : c.objects)
        if (!unlocked.count(o->completeName())) locked += " " + o->completeName();
    EXPECT_EQ(locked, "") << "objects that can never be unlocked";
}

// The mesh record's invariants, and inner faces paired in both cells; "" when it keeps them.
std::string recordFault(const MeshData& m) {
    // Widened before multiplying: 2048 x 2048 x 2048 is 2 to the 33 and would not fit 32 bits.
    const uint64_t cells = uint64_t(m.partition[0]) * m.partition[1] * m.partition[2];
    const size_t v = m.partition[3];
    if (!m.partition[0] || !m.partition[1] || !m.partition[2]) return "a partition side is 0";
    // Positions and normals take three numbers per vertex, uvs two; the fourth partition entry is
    // the vertex count. Null lists are refused before their sizes are read.
    if (!m.vertices || !m.normals || !m.uvs || m.vertices->size() != 3 * v || m.normals->size() != 3 * v ||
        m.uvs->size() != 2 * v)
        return "vertex lists do not match the vertex count";
    if (m.padFacesSurfaces.size() != cells || m.padFacesIndices.size() != cells || m.padLinesVertices.size() != cells ||
        m.padLinesIndices.size() != cells)
        return "per-cell lists do not match the cell count";
    // Triangles per (cell, facing cell).
    std::map<std::pair<size_t, size_t>, size_t> facing;
    for (size_t c = 0; c < cells; ++c) {
        const auto& codes = m.padFacesSurfaces[c];
        const auto& lists = m.padFacesIndices[c];
        const std::string at = "cell " + std::to_string(c) + ": ";
        // A cell has both lists or neither, and one index list per code; the loop below relies on
        // this when it uses the position g in both.
        if (bool(codes) != bool(lists) || (codes && codes->size() != lists->size()))
            return at + "codes and index lists differ";
        if (bool(m.padLinesVertices[c]) != bool(m.padLinesIndices[c])) return at + "wire lists differ";
        // A segment takes 6 indices and 28 vertex values: two segments need 12 and 56.
        const size_t segments = m.padLinesIndices[c] ? m.padLinesIndices[c]->size() / 6 : 0;
        if (m.padLinesIndices[c] && (m.padLinesIndices[c]->size() % 6 || m.padLinesVertices[c]->size() != 28 * segments))
            return at + "wire lists of the wrong length";
        size_t triangles = 0;
        for (size_t g = 0; codes && g < codes->size(); ++g) {
            const FaceGroupCode code = (*codes)[g];
            // From 0 up a code is the number of the facing cell; below 0 it may go down to
            // FACE_LOWEST and names no cell. A cell facing itself is refused.
            if (code < MeshData::FACE_LOWEST || (code >= 0 && uint64_t(code) >= cells) || code == FaceGroupCode(c))
                return at + "bad code " + std::to_string(code);
            const auto& list = (*lists)[g];
            // A code may stand without triangles; it still counts as facing in the second pass.
            if (!list) continue;
            if (list->size() % 3) return at + "a triangle list of " + std::to_string(list->size()) + " indices";
            for (uint32_t i : *list)
                if (i >= v) return at + "triangle index " + std::to_string(i) + " beyond the vertices";
            triangles += list->size() / 3;
            if (code >= 0) facing[{c, size_t(code)}] += list->size() / 3;
            else facing.try_emplace({c, c}, 0);
            if (code >= 0) facing.try_emplace({size_t(code), c}, 0);
        }
        if (triangles && !segments) return at + "triangles without a wire";
        if (codes && codes->empty()) return at + "an empty code list instead of none";
    }
    // A second pass, because the facing cell may have a higher number, and its triangles are all
    // counted only once the first pass is through.
    for (size_t c = 0; c < cells; ++c)
        for (size_t g = 0; m.padFacesSurfaces[c] && g < m.padFacesSurfaces[c]->size(); ++g) {
            const FaceGroupCode n = (*m.padFacesSurfaces[c])[g];
            if (n < 0) continue;
            bool back = false;
            for (size_t h = 0; m.padFacesSurfaces[n] && h < m.padFacesSurfaces[n]->size(); ++h)
                back |= (*m.padFacesSurfaces[n])[h] == FaceGroupCode(c);
            if (!back) return "cell " + std::to_string(c) + " faces cell " + std::to_string(n) + ", which does not face it";
            // Compares presence, not number: 2 triangles against 4 pass, 2 against none are a
            // fault.
            if ((facing[{c, size_t(n)}] > 0) != (facing[{size_t(n), c}] > 0))
                return "the faces between cells " + std::to_string(c) + " and " + std::to_string(n) + " stand on one side only";
        }
    return "";
}

TEST_F(BuiltInCatalogue, EveryObjectIsPlayableToItsLastPad) {
    const size_t logStart = c.log.text().size();
    size_t allPads = 0, figures = 0;
    for (const auto& o : c.objects) {
        SCOPED_TRACE(o->completeName());
        bool loaded = false;
        o->load([&] { loaded = true; });
        ASSERT_TRUE(loaded) << "a built-in object loads at once";
        ASSERT_TRUE(o->getImage(0)) << "its picture";
        const auto masks = PadFlags::MasksOf(o->gameDefaultMode());
        ASSERT_TRUE(masks);
        const uint32_t flags = PadFlags::ApplyMode(PadFlags::ApplyLoadMask(o->gameFlags(), PadFlags::ALL_FLAGS),
                                                   masks->orFlags, masks->andFlags, o->flatObject());
        const bool ignoreInner = flags & PadFlags::FLAG_SET_INNER_PADS;
        // The Quadrel3D instance is shared by all objects of the loop, so both settings are given
        // anew before initialize(); those of the previous object would still stand.
        Quadrel3D::Instance()->setup().setFlatObject(o->flatObject());  // as the game view's load does
        Quadrel3D::Instance()->setup().setBoxObject(o->boxObject());
        std::shared_ptr<PaddedObject> figure;
        ASSERT_TRUE(o->initialize(HostOf(*Quadrel3D::Instance()), o->flatObject() ? 1 : o->scale(), flags,
                                  [&](auto f) { figure = f; }));
        ASSERT_TRUE(figure);
        ++figures;
        const MeshData& m = *figure->meshData();
        EXPECT_EQ(recordFault(m), "");
        const auto part = figure->getPartition();
        const auto name = static_cast<PadDesc&>(*o).args()[0];
        // A grid of 2, 3, 4 with 20 pads must end the name with -2-3-4-20; the leading dash keeps
        // 12 from passing for 2.
        EXPECT_TRUE(name.ends_with("-" + std::to_string(part[0]) + "-" + std::to_string(part[1]) + "-" +
                                   std::to_string(part[2]) + "-" + std::to_string(o->pads())))
            << "the name gives the grid";

        // The pads the figure counts, and that they all open from any start cell.
        const auto& cells = figure->cells();
        // Neighbours are raw pointers, while reached is kept by index. at() throws on a neighbour
        // that is no cell of this figure, and the test fails.
        std::unordered_map<const PadObj*, size_t> indexOf;
        for (size_t i = 0; i < cells.size(); ++i) indexOf[cells[i].get()] = i;
        // Inner and empty cells are neither counted nor walked through.
        auto counted = [&](const PadObj& cell) { return !cell.empty && !cell.inner; };
        std::vector<size_t> pads;
        for (size_t i = 0; i < cells.size(); ++i)
            if (counted(*cells[i])) pads.push_back(i);
        EXPECT_EQ(int32_t(pads.size()), o->pads()) << "the pad count of the name";
        ASSERT_FALSE(pads.empty());
        std::vector<bool> reached(cells.size(), false);
        std::vector<size_t> todo = {pads[0]};
        reached[pads[0]] = true;
        while (!todo.empty()) {
            const size_t at = todo.back();
            todo.pop_back();
            for (const PadObj* n : cells[at]->neighbours)
                if (counted(*n) && !reached[indexOf.at(n)]) {
                    reached[indexOf.at(n)] = true;
                    todo.push_back(indexOf.at(n));
                }
        }
        size_t unreached = 0;
        for (size_t i : pads) unreached += !reached[i];
        EXPECT_EQ(unreached, 0u) << "pads that no placed pad ever opens" << (ignoreInner ? " (inner cells open nothing)" : "");
        allPads += pads.size();
    }
    EXPECT_EQ(c.log.text().substr(logStart), "");
    std::printf("built-in catalogue: %zu folders, %zu objects, %zu figures with %zu pads, all playable to the last pad; "
                "%zu texts, %zu picture rows\n",
                c.folders.size() + 1, c.objects.size(), figures, allPads, OfflineContentTable::Instance().entries().size(),
                BitmapLoaderHelper::Instance().Mapping().size());
}

TEST_F(BuiltInCatalogue, GeneratedFilesAreUpToDate) {
    const std::string source = QUADREL_SOURCE_DIR;
    const std::string descriptionText = platform::TestFiles::read(source + "/tools/catalogue/catalogue.txt");
    std::string error;
    const auto description = tools::CatalogueDescription::Parse(descriptionText, error);
    ASSERT_TRUE(description) << error;
    tools::CatalogueBuilder builder(*description, source + "/assets", source + "/content");
    ASSERT_TRUE(builder.build(false, error)) << error;
    // Each built file is looked up in the package by the same path and compared byte for byte, so
    // a change of the description or the builder shows here until the files are written again.
    for (const auto& [path, bytes] : builder.files()) {
        const auto packed = ContentPackage::read(path);
        EXPECT_TRUE(packed && *packed == bytes) << path << " differs from what tools/catalogue writes: run build/catalogue";
    }
}

} // namespace

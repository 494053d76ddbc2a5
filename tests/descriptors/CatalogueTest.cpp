// The catalogue end to end: the small test catalogue loaded through the real
// loaders and descriptors, once from the built-in tables and once from a
// content server on this machine, and hostile content that must end in an
// error-log line, never in a crash or a catalogue that waits for ever.
#include "view/Quadrel3D.h"
#include "view/Quadrel3DSetup.h"
#include "stores/Results.h"
#include "loader/ContentList.h"
#include "loader/ContentServer.h"
#include "loader/LoaderOptions.h"
#include "loader/StringLoader.h"
#include "descriptors/FolderDesc.h"
#include "descriptors/PadDesc.h"
#include "figure/PaddedObject.h"
#include "platform/Bitmap.h"
#include "platform/Clock.h"
#include "platform/CurlHttpClient.h"
#include "platform/MainQueue.h"
#include "platform/Stores.h"
#include "platform/Timers.h"
#include "support/ContentFixture.h"
#include "support/DrainUntil.h"
#include "support/ErrorLogCapture.h"
#include "support/LocalHttpServer.h"
#include "support/HostOf.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

using namespace quadrel;

namespace {

// The mesh record as text: what the figure would be built from.
std::string describe(const MeshData& m) {
    std::ostringstream out;
    out << "partition " << m.partition[0] << "," << m.partition[1] << "," << m.partition[2] << "," << m.partition[3];
    out << " uv";
    for (double v : *m.uvs) out << " " << v;
    // The three per-cell vectors run in parallel: c picks the same cell in padFacesSurfaces,
    // padFacesIndices and padLinesIndices. The length is taken from the first alone, so the other
    // two must be at least as long.
    for (size_t c = 0; c < m.padFacesSurfaces.size(); ++c) {
        out << " | cell " << c << " codes";
        if (m.padFacesSurfaces[c])
            for (auto code : *m.padFacesSurfaces[c]) out << " " << code;
        out << " tris";
        if (m.padFacesIndices[c])
            for (const auto& list : *m.padFacesIndices[c]) {
                // One bracket pair is written per triangle list, even for a null one, so the n-th
                // bracket still belongs to the n-th code of the cell.
                out << " [";
                if (list)
                    for (auto i : *list) out << " " << i;
                out << " ]";
            }
        out << " wires " << (m.padLinesIndices[c] ? m.padLinesIndices[c]->size() / MeshData::WIRE_SEGMENT_INDICES : 0);
    }
    return out.str();
}

// The whole tree as text: names, keys, icon positions, and per object its settings, its
// text address below the server base and, once loaded and initialised, its mesh record.
void snapshot(const IFolderDesc& folder, const std::function<void(IPadDesc&)>& load, std::ostringstream& out,
              const std::string& indent = "") {
    // evaluate() is written as the raw number, not as yes or no: the expected texts show -1 for
    // content that is open and 0 for content that is still closed.
    out << indent << "folder '" << folder.name() << "' complete '" << folder.completeName() << "' at "
        << folder.iconX() << "," << folder.iconY() << (folder.icon() ? " icon" : "")
        << (folder.isSpecial() ? " special" : "") << " content " << folder.content().size() << " enabled "
        << folder.enabledCondition()->evaluate(Results::Instance()) << " visible " << folder.visibleCondition()->evaluate(Results::Instance()) << "\n";
    for (const auto& sub : folder.folders()) snapshot(*sub, load, out, indent + "  ");
    for (const auto& object : folder.objects()) {
        out << indent << "  object '" << object->name() << "' complete '" << object->completeName() << "' pure '"
            << object->pureName() << "' pads " << object->pads() << (object->flatObject() ? " flat" : "")
            << (object->boxObject() ? " box" : "") << " at " << object->iconX() << "," << object->iconY()
            << (object->icon() ? " icon" : "") << " modes";
        for (const auto& mode : object->gameAvailableModes()) out << " " << mode;
        out << " stars " << object->score1stStar() << "/" << object->score2ndStar() << "/" << object->score3rdStar()
            << " enabled " << object->enabledCondition()->evaluate(Results::Instance()) << " visible "
            << object->visibleCondition()->evaluate(Results::Instance());
        auto* desc = dynamic_cast<PadDesc*>(object.get());
        // Objects of a special folder are listed but not loaded or built, so their line ends after
        // the visible value.
        if (desc && !folder.isSpecial()) {
            // The server base is cut off by its length, because the built-in and the served run
            // have different bases and the two texts must come out equal.
            out << " text " << desc->loader()->url().substr(ContentServer::ContentServerBase().size());
            load(*object);
            std::shared_ptr<PaddedObject> figure;
            // The setup belongs to the one Quadrel3D instance, so flags left by the object before
            // would still hold; both are set again ahead of each initialize.
            Quadrel3D::Instance()->setup().setFlatObject(object->flatObject()); // as the game view's load does
            Quadrel3D::Instance()->setup().setBoxObject(object->boxObject());
            EXPECT_TRUE(object->initialize(HostOf(*Quadrel3D::Instance()), 1, 0,
                                           [&](std::shared_ptr<PaddedObject> f) { figure = f; }))
                << object->completeName();
            if (figure) {
                out << " surfaces";
                for (const auto& s : figure->surfaces()) out << " " << s;
                out << " pictures " << figure->images().size() << " " << describe(*figure->meshData());
            }
        }
        out << "\n";
    }
}

// The root's content is 1 although two folders are listed below it, as the special folder
// modes.ini does not count. Fixture's 2 are its two folders, Flat's 2 are its objects sky and
// ring. Flat shows 0 for enabled and visible because no result is stored yet.
const char* const EXPECTED_TREE =
    "folder '' complete '' at 0,0 content 1 enabled -1 visible -1\n"
    "  folder 'Fixture' complete 'Fixture' at 1550,500 content 2 enabled -1 visible -1\n"
    "    folder 'Shapes' complete 'Fixture++Shapes' at 100,200 icon content 1 enabled -1 visible -1\n"
    "    folder 'Flat' complete 'Fixture++Flat' at 300,200 icon content 2 enabled 0 visible 0\n"
    "  folder 'modes.ini' complete 'modes.ini' at 0,0 special content 1 enabled -1 visible -1\n";

// Every test starts with no stored results.
class Catalogue : public ::testing::Test {
protected:
    Catalogue() { platform::Stores::useMemory(); }
    ErrorLogCapture log;
};

TEST_F(Catalogue, BuiltInAndServedCataloguesGiveTheSameTree) {
    std::string builtIn, served;
    {
        ContentFixture fixture;
        auto root = FolderDesc::CreateRoot(&log.view());
        root->loadContent();
        // Built-in lists and packaged pictures arrive within loadContent.
        ASSERT_TRUE(root->contentLoaded());
        std::ostringstream out;
        snapshot(*root, [](IPadDesc& o) {
            bool done = false;
            o.load([&] { done = true; });
            EXPECT_TRUE(done) << "a built-in object loads at once: " << o.completeName();
        }, out);
        builtIn = out.str();
        EXPECT_EQ(log.text(), "") << "the built-in catalogue loads without a single error";
    }
    {
        // Destruction runs in reverse order of declaration: the timers go before their clock, the
        // client before the queue it was given, and the server last.
        platform::LocalHttpServer server;
        ASSERT_TRUE(server.start());
        ContentFixture fixture(ContentFixture::CatalogueFolder(), false);
        fixture.serve(server);
        ContentServer::setContentServerBase(server.url("/"));
        platform::MainQueue queue;
        platform::CurlHttpClient client(queue);
        platform::SystemClock clock;
        platform::Timers timers(clock);
        fixture.connect(&client, &timers);
        // Replies come through the queue and time limits through the timers. The predicate updates
        // the timers on each check, so both move on while the test waits; the result tells whether
        // done became true in time.
        auto pump = [&](const std::function<bool()>& done) {
            return platform::drainUntil(queue, [&] {
                timers.update();
                return done();
            });
        };
        auto root = FolderDesc::CreateRoot(&log.view());
        root->loadContent();
        ASSERT_TRUE(pump([&] { return root->contentLoaded(); }));
        std::ostringstream out;
        snapshot(*root, [&](IPadDesc& o) {
            bool done = false;
            o.load([&] { done = true; });
            EXPECT_TRUE(pump([&] { return done; })) << o.completeName();
        }, out);
        served = out.str();
        EXPECT_EQ(log.text(), "");

        // Stamped addresses carry their version query; a text stamp "0" sends none.
        std::map<std::string, std::string> queries;
        for (const auto& r : server.requests()) queries[r.path] = r.query;
        EXPECT_EQ(queries["/Object_/cube.png/Fixture+Shapes/"], "rnd=1383650002");
        EXPECT_EQ(queries["/Object_/cube-2-1-1-2.txt/Fixture+Shapes/"], "rnd=1383650001");
        EXPECT_EQ(queries["/Object_/Flat.icon.png/Fixture/"], "rnd=1383659755");
        // count() comes before operator[], which would insert an empty query for a path that was
        // not asked for. With 1 here, the "" below means asked without a query, not missing.
        EXPECT_EQ(queries.count("/Object_/ring-4-4-1-12.txt/Fixture+Flat/"), 1u);
        EXPECT_EQ(queries["/Object_/ring-4-4-1-12.txt/Fixture+Flat/"], "");
        EXPECT_EQ(queries.count("/Object_/ring.icon.png/Fixture+Flat/"), 0u) << "icon stamp 0: no icon";
    }
    EXPECT_EQ(builtIn, served);

    // The tree's shape and the store keys, literally.
    std::istringstream lines(builtIn);
    // Lines with "object" in them are dropped, which leaves the folder lines; this works as long
    // as no folder name contains that word.
    std::string folders, line;
    while (std::getline(lines, line))
        if (line.find("object") == std::string::npos) folders += line + "\n";
    EXPECT_EQ(folders, EXPECTED_TREE);
    // The name's 2,1,1 gives two cells, and the last partition number, 6, matches the 6 uv pairs.
    // In both cells the second bracket, for codes 1 and 0, holds the first bracket's corners in
    // the opposite turn: 0 2 1 against 0 1 2.
    EXPECT_NE(builtIn.find("object 'cube 2' complete 'Fixture+Shapes+cube-2-1-1-2' pure 'cube' pads 2 flat box at "
                           "100,120 icon modes flytocenter stars 200/400/600 enabled -1 visible -1 text "
                           "Object_/cube-2-1-1-2.txt/Fixture+Shapes/?rnd=1383650001 surfaces M pictures 1 "
                           "partition 2,1,1,6 uv 0 1 1 1 0 0 0 1 1 1 0 0 | cell 0 codes -1000 1 tris [ 0 2 1 ] [ 0 1 2 ] "
                           "wires 3 | cell 1 codes -1000 0 tris [ 3 5 4 ] [ 3 4 5 ] wires 3"),
              std::string::npos)
        << builtIn;
    EXPECT_NE(builtIn.find("object 'sky 6' complete 'Fixture+Flat+sky-3-2-1-6' pure 'sky' pads 6 flat box at 300,120 "
                           "icon modes gameoverone stars 100/200/300 enabled -1 visible -1 text Object_/sky-3-2-1-6.txt/Fixture+Flat/"
                           "?rnd=1383650011 surfaces M0 M1 pictures 2 partition 3,2,1,48"),
              std::string::npos)
        << builtIn;
    // ring's pad count is the last number of its name: 12, not 4 x 4 x 1 = 16. Its text stamp 0
    // leaves the address without a query, and its icon stamp 0 leaves out the word icon.
    EXPECT_NE(builtIn.find("object 'ring 12' complete 'Fixture+Flat+ring-4-4-1-12' pure 'ring' pads 12 flat at "
                           "10000,0 modes relaxedsearch stars 100/200/300 enabled 0 visible 0 text Object_/ring-4-4-1-12.txt/Fixture+Flat/ "
                           "surfaces M0 M1 pictures 2 partition 4,4,1"),
              std::string::npos)
        << builtIn;
    // The closing line break is part of the search: it proves that the line of a special folder's
    // object ends after visible, with no text address and no mesh.
    EXPECT_NE(builtIn.find("object 'gameover 0' complete 'modes.ini+gameover-1-1-1-0' pure 'gameover' pads 0 flat at "
                           "660,590 modes gameover gameoverone stacksearch dualsearch stars 200/400/600 enabled -1 visible -1\n"),
              std::string::npos)
        << builtIn;
}

TEST_F(Catalogue, ConditionsChainTheContentOpen) {
    ContentFixture fixture;
    auto root = FolderDesc::CreateRoot(&log.view());
    root->loadContent();
    auto top = root->getSpecialFolder("Fixture");
    ASSERT_TRUE(top);
    auto flat = top->getSpecialFolder("Flat");
    ASSERT_TRUE(flat);
    auto ring = flat->getSpecialObject("ring");
    ASSERT_TRUE(ring);
    // Only bit 0 of the value counts as open. An unconditional -1 has all bits set and passes, 0
    // does not.
    auto open = [](const std::shared_ptr<ICondition>& c) { return (c->evaluate(Results::Instance()) & 1) != 0; };
    EXPECT_FALSE(open(flat->enabledCondition()));
    EXPECT_FALSE(open(ring->enabledCondition()));
    // A result of the modes folder's object opens the folder (either of the two does).
    Results::Instance().addResult("modes.ini+gameover-1-1-1-0", 0, 10, 0, 0);
    // The conditions are evaluated anew on each call: the tree was loaded before the result was
    // stored, and needs no reload to open.
    EXPECT_TRUE(open(flat->enabledCondition()));
    EXPECT_TRUE(open(flat->visibleCondition()));
    EXPECT_FALSE(open(ring->visibleCondition()));
    // A result of sky, by its complete name, opens ring.
    Results::Instance().addResult(flat->getSpecialObject("sky")->completeName(), 1, 100, 0, 0);
    EXPECT_TRUE(open(ring->enabledCondition()));
    EXPECT_TRUE(open(ring->visibleCondition()));
    EXPECT_EQ(log.text(), "");
}

TEST_F(Catalogue, AliasedPicturesShareOnePicture) {
    ContentFixture fixture;
    auto root = FolderDesc::CreateRoot(&log.view());
    root->loadContent();
    auto top = root->getSpecialFolder("Fixture");
    ASSERT_TRUE(top);
    auto shapes = top->getSpecialFolder("Shapes"), flat = top->getSpecialFolder("Flat");
    // The icon is checked for null first, since two missing icons would also compare equal below.
    ASSERT_TRUE(shapes && flat && shapes->icon());
    EXPECT_EQ(shapes->icon(), flat->icon()) << "Flat's icon is an alias of Shapes' icon";
    EXPECT_EQ(shapes->objects().at(0)->icon(), shapes->icon());
    auto sky = flat->objects().at(0), ring = flat->objects().at(1);
    sky->load([] {});
    ring->load([] {});
    EXPECT_EQ(sky->getImage(0), ring->getImage(0)) << "ring.png is an alias of sky.png";
    EXPECT_EQ(log.text(), "") << "pictures taken from the cache are no errors";
}

// Hostile content from a real server: each case must end (no hang), leave the catalogue
// loaded, and give its error-log line.
struct HostileCase {
    const char* name;
    std::vector<std::pair<std::string, platform::HttpRoute>> routes;
    const char* logged;  // expected in the error log, after the server address
    bool initialize;     // load the root's one object and initialise it (it must fail)
};

platform::HttpRoute body(std::string text) {
    platform::HttpRoute r;
    r.body = std::move(text);
    return r;
}

platform::HttpRoute status(int code) {
    platform::HttpRoute r;
    r.status = code;
    r.body = "gone";
    return r;
}

platform::HttpRoute huge(size_t bytes) {
    platform::HttpRoute r;
    r.generatedBytes = bytes;
    return r;
}

// A route that never answers: only the loader's own time limit ends the request.
platform::HttpRoute unanswered() {
    platform::HttpRoute r;
    r.delayMs = platform::HttpRoute::NEVER;
    return r;
}

// Splitting at the slashes gives 20 fields before the last one, the fewest an object line may
// have. The 7 comes back as ?rnd=7 in the text address; the 0 after the 8 is the icon stamp, so no
// icon is asked for.
std::string objectLine(const std::string& name) {
    return name + "/png/0/1/1/1,0,0,0,1/7/8/0/gameover/gameover/0/0/10/20///100/200/300/";
}

const std::string VERTEX = "0,0,0,0,0,-1,0,0\r\n";
// VERTEX must stand above this line, because globals of one source file are initialised from top
// to bottom. The head announces 3 vertices and holds 3, so indices 0 to 2 are valid and the 9 used
// below is not.
const std::string MESH_HEAD = "1,1,1\r\n3\r\n" + VERTEX + VERTEX + VERTEX;

TEST_F(Catalogue, HostileContentIsLoggedAndNeverHangs) {
    const std::string bad = "bad-1-1-1-1";
    const std::string text = "/Object_/" + bad + ".txt//";
    // Each expected line is matched as far as it is fixed. Load errors end in a line break right
    // after the address, text errors stop at the colon before the reason, and list errors count
    // entries from 1. The folder line of the icon case has exactly the 7 fields needed, so the
    // list passes and its stamp 55 fails at the picture. The partition 4000 x 4000 x 4000 asks for
    // 64,000,000,000 cells, far more than 32 bits can count.
    std::vector<HostileCase> cases = {
        {"folder line with too few fields", {{"/FolderList_//", body("Broken/1/2")}},
         "error in folder list %FolderList_//, entry 1: 3 fields, at least 7 needed", false},
        {"object line with too few fields", {{"/ObjectList_//", body("cube-2-1-1-2/png/0/1")}},
         "error in object list %ObjectList_//, entry 1: 4 fields, at least 20 needed", false},
        {"folder list 404", {{"/FolderList_//", status(404)}},
         "error loading file %FolderList_//\n", false},
        {"object list timeout", {{"/ObjectList_//", unanswered()}}, "error loading file %ObjectList_//\n", false},
        {"object list over 8 MiB", {{"/ObjectList_//", huge((8u << 20) + 1)}}, "error loading file %ObjectList_//\n",
         false},
        {"folder icon 404", {{"/FolderList_//", body("A/1/2/55//0/")}},
         "error loading file %Object_/A.icon.png//?rnd=55\n", false},
        {"truncated mesh text",
         {{"/ObjectList_//", body(objectLine(bad))}, {text, body("1,1,1\r\n3\r\n" + VERTEX)}},
         "error reading object text %Object_/bad-1-1-1-1.txt//?rnd=7: ", true},
        {"index out of range",
         {{"/ObjectList_//", body(objectLine(bad))}, {text, body(MESH_HEAD + "M:0,1,9\r\n:a:0,1\r\n-")}},
         "error reading object text %Object_/bad-1-1-1-1.txt//?rnd=7: ", true},
        {"code below -1000",
         {{"/ObjectList_//", body(objectLine(bad))}, {text, body(MESH_HEAD + "M:0,1,2\r\n0_-1001_0:0,1,2\r\n:a:0,1\r\n-")}},
         "error reading object text %Object_/bad-1-1-1-1.txt//?rnd=7: ", true},
        {"huge partition",
         {{"/ObjectList_//", body(objectLine(bad))}, {text, body("4000,4000,4000\r\n3\r\n" + VERTEX)}},
         "error reading object text %Object_/bad-1-1-1-1.txt//?rnd=7: ", true},
        {"garbage text", {{"/ObjectList_//", body(objectLine(bad))}, {text, body("\x01\x02<xml>\xff")}},
         "error reading object text %Object_/bad-1-1-1-1.txt//?rnd=7: ", true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::LocalHttpServer server;
        ASSERT_TRUE(server.start());
        ContentFixture fixture(ContentFixture::CatalogueFolder(), false);
        // Short limits are set before the first request, so the unanswered route runs into them
        // while drainUntil is still waiting.
        LoaderOptions::setTimeouts(300, 500);
        ContentServer::setContentServerBase(server.url("/"));
        // Empty lists for the root and for folder A make a valid catalogue with no content. They
        // keep unrelated lists from failing, so what is logged comes from the case, whose own
        // routes then take their place at the same path.
        for (const char* empty : {"/FolderList_//", "/ObjectList_//", "/FolderList_/A/", "/ObjectList_/A/"})
            server.addRoute(empty, body(""));
        for (auto& [path, route] : c.routes) server.addRoute(path, route);
        platform::MainQueue queue;
        platform::CurlHttpClient client(queue);
        platform::SystemClock clock;
        platform::Timers timers(clock);
        fixture.connect(&client, &timers);
        // The log is shared by the cases, so the position before loading marks where this case's
        // lines begin.
        const size_t logStart = log.text().size();

        auto root = FolderDesc::CreateRoot(&log.view());
        root->loadContent();
        EXPECT_TRUE(platform::drainUntil(queue, [&] {
            timers.update();
            return root->contentLoaded();
        })) << "the catalogue completes its content check";
        if (c.initialize) {
            ASSERT_EQ(root->objects().size(), 1u);
            auto object = root->objects()[0];
            auto* desc = dynamic_cast<PadDesc*>(object.get());
            ASSERT_TRUE(desc);
            bool textThere = false;
            // Just the text is fetched, through the loader, as the server has no route for the
            // object's picture. The bad text arrives without trouble; the parser meets it in
            // initialize.
            desc->loader()->load([&](const std::string&) { textThere = true; });
            ASSERT_TRUE(platform::drainUntil(queue, [&] { return textThere; }));
            bool inited = false;
            EXPECT_FALSE(object->initialize(HostOf(log.view()), 1, 0,
                                            [&](std::shared_ptr<PaddedObject>) { inited = true; }));
            EXPECT_FALSE(inited);
        }
        std::string expected = c.logged;
        // The % stands for the server address, which is known only at run time. Each expected text
        // must hold one: without it find would return npos and replace would throw.
        expected.replace(expected.find('%'), 1, server.url("/"));
        EXPECT_NE(log.text().find(expected, logStart), std::string::npos) << log.text().substr(logStart);
    }
}

TEST_F(Catalogue, MeshTextWithLineFeedsOnlyIsRead) {
    platform::LocalHttpServer server;
    ASSERT_TRUE(server.start());
    ContentFixture fixture(ContentFixture::CatalogueFolder(), false);
    ContentServer::setContentServerBase(server.url("/"));
    server.addRoute("/Object_/lf-1-1-1-1.txt//", body("1,1,1\n3\n0,0,0,0,0,-1,0,0\n1,0,0,0,0,-1,1,0\n"
                                                        "0,1,0,0,0,-1,0,1\nM:0,2,1\n:a:0,1,2,0\n-\n"));
    platform::MainQueue queue;
    platform::CurlHttpClient client(queue);
    fixture.connect(&client, nullptr);
    // The object is made directly from a split list line, with no parent and an empty folder key,
    // so no list has to be served and its text address is that of a root object.
    PadDesc object(nullptr, "", ContentList::Split(objectLine("lf-1-1-1-1"), '/'));
    bool textThere = false;
    object.loader()->load([&](const std::string&) { textThere = true; });
    ASSERT_TRUE(platform::drainUntil(queue, [&] { return textThere; }));
    std::shared_ptr<PaddedObject> figure;
    Quadrel3D::Instance()->setup().setFlatObject(object.flatObject()); // as the game view's load does
    EXPECT_TRUE(object.initialize(HostOf(log.view()), 1, 0, [&](std::shared_ptr<PaddedObject> f) { figure = f; }));
    ASSERT_TRUE(figure);
    // The v of each uv pair is turned round to 1 - v: (0,0), (1,0), (0,1) in the text become 0 1,
    // 1 1, 0 0. The face line M: gets code -1000, and the path 0,1,2,0 gives three wires.
    EXPECT_EQ(describe(*figure->meshData()), "partition 1,1,1,3 uv 0 1 1 1 0 0 | cell 0 codes -1000 tris [ 0 2 1 ] wires 3");
    EXPECT_EQ(log.text(), "");
}

} // namespace

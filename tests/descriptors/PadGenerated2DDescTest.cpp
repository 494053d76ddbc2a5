/*
 * Exercises the cutting of a flat picture into a grid of pieces, from the bare geometry up to the
 * catalogue object that offers it. The first tests call the static cutter with a grid and an
 * aspect ratio and compare vertices, triangles, wires and neighbour codes with hand-made values or
 * with formulas over the grid. The next ones check which grids a given ratio yields, including
 * unusable ratios. The last group builds the photo object from a catalogue line, gives it bitmaps
 * and a piece count, and cuts it through initialize, which depends on both having been set before.
 */
#include "descriptors/PadGenerated2DDesc.h"

#include "loader/BitmapLoader.h"
#include "loader/ContentList.h"
#include "loader/ContentServer.h"
#include "figure/PaddedObject.h"
#include "platform/Bitmap.h"
#include "support/ContentFixture.h"
#include "support/ErrorLogCapture.h"
#include "support/ScratchDir.h"
#include "support/HostOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

using quadrel::MeshData;
using quadrel::PadGenerated2DDesc;

namespace {

struct Vec3 {
    double x, y, z;
};

// The list is flat, three numbers to a vertex, so vertex 4 is read from entries 12 to 14.
Vec3 at(const MeshData::RealList& list, uint32_t i) { return {list[3 * i], list[3 * i + 1], list[3 * i + 2]}; }

// Whether every triangle of every face group winds towards its vertices' normal.
void expectWindingFollowsNormals(const MeshData& m) {
    for (size_t cell = 0; cell < m.padFacesIndices.size(); ++cell) {
        if (!m.padFacesIndices[cell]) continue;
        for (const auto& list : *m.padFacesIndices[cell]) {
            if (!list) continue;
            // Written as t + 2 < size rather than t < size - 2, because the unsigned subtraction
            // would wrap on an empty list.
            for (size_t t = 0; t + 2 < list->size(); t += 3) {
                const Vec3 a = at(*m.vertices, (*list)[t]), b = at(*m.vertices, (*list)[t + 1]),
                           c = at(*m.vertices, (*list)[t + 2]);
                const Vec3 u{b.x - a.x, b.y - a.y, b.z - a.z}, v{c.x - a.x, c.y - a.y, c.z - a.z};
                // Cross product of two edges, whose direction follows the order of the corners.
                // For triangle 0, 3, 1 of the two-by-one cut, u is (0, 30, 0) and v is (30, 0, 0),
                // which gives z = -900.
                const Vec3 n{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
                const Vec3 normal = at(*m.normals, (*list)[t]);
                // Only the first corner's normal is used. With the normal (0, 0, -1) the example
                // above yields 900; a reversed triangle yields a negative number and one without
                // area yields 0, so both fail.
                EXPECT_GT(n.x * normal.x + n.y * normal.y + n.z * normal.z, 0)
                    << "cell " << cell << " triangle " << t / 3;
            }
        }
    }
}

// Takes the root of the squared ratio: 800 by 600 gives sqrt(640000 / 360000), about 1.3333.
double aspectOf(double w, double h) { return std::sqrt(w * w / (h * h)); }

} // namespace

TEST(RectangleCutter, TwoByOneOnAWidePicture) {
    MeshData m;
    PadGenerated2DDesc::CreateTxtRect(m, 2, 1, 2.0);
    // Two cells across, one down, one deep, then the vertex count: the grid has 3 × 2 corners,
    // each present four times, hence 24 vertices and 72 coordinates.
    EXPECT_EQ(m.partition, (std::array<uint32_t, 4>{2, 1, 1, 24}));
    ASSERT_EQ(m.vertices->size(), 72u);
    const struct {
        uint32_t index;
        Vec3 position, normal;
        double u, v;
    } vertices[] = {
        {0, {-30, -15, -0.00005}, {0, 0, -1}, 0, 1},
        {4, {0, 15, -0.00005}, {0, 0, -1}, 0.5, 0},
        {18, {-30, -15, 0.00005}, {0, 0, 1}, 1, 1},
        {23, {30, 15, 0.00005}, {0, 0, 1}, 0, 0},
    };
    // Vertices 0 to 5 lie on the negative z side and 18 to 23 on the positive one, both running
    // along x first. The u coordinate is mirrored between the two sides, while v falls as y rises
    // on both.
    for (const auto& e : vertices) {
        SCOPED_TRACE(e.index);
        const Vec3 p = at(*m.vertices, e.index), n = at(*m.normals, e.index);
        EXPECT_DOUBLE_EQ(p.x, e.position.x);
        EXPECT_DOUBLE_EQ(p.y, e.position.y);
        EXPECT_DOUBLE_EQ(p.z, e.position.z);
        EXPECT_EQ(n.z, e.normal.z);
        EXPECT_DOUBLE_EQ((*m.uvs)[2 * e.index], e.u);
        EXPECT_DOUBLE_EQ((*m.uvs)[2 * e.index + 1], e.v);
    }

    // Slots 2 to 5 hold the neighbour's cell number where there is one. Without a neighbour a slot
    // holds -1000 plus its own position, so slot 3 of cell 0 is 1 instead of -997, and slot 2 of
    // cell 1 is 0 instead of -998.
    EXPECT_EQ(*m.padFacesSurfaces[0], (std::vector<int32_t>{-1000, -999, -998, 1, -996, -995}));
    EXPECT_EQ(*m.padFacesSurfaces[1], (std::vector<int32_t>{-1000, -999, 0, -997, -996, -995}));
    const auto& groups = *m.padFacesIndices[0];
    ASSERT_EQ(groups.size(), 6u);
    EXPECT_EQ(*groups[0], (std::vector<uint32_t>{0, 3, 1, 1, 3, 4}));
    EXPECT_EQ(*groups[1], (std::vector<uint32_t>{19, 22, 18, 18, 22, 21}));
    for (size_t g = 2; g < 6; ++g) EXPECT_FALSE(groups[g]) << "side group " << g << " has no triangles";

    // Wires 0-1, 1-4, 4-3, 3-0: each segment's first wire vertex holds its two ends.
    const uint32_t ends[4][2] = {{0, 1}, {1, 4}, {4, 3}, {3, 0}};
    const auto& wire = *m.padLinesVertices[0];
    ASSERT_EQ(wire.size(), 4 * 28u);
    for (size_t s = 0; s < 4; ++s) {
        const Vec3 a = at(*m.vertices, ends[s][0]), b = at(*m.vertices, ends[s][1]);
        // Each segment takes 28 numbers, so segment 2 starts at entry 56. Only the first seven are
        // compared.
        const double* w = &wire[28 * s];
        EXPECT_EQ((std::vector<double>(w, w + 7)), (std::vector<double>{a.x, a.y, a.z, b.x, b.y, b.z, 1}))
            << "segment " << s;
    }
    expectWindingFollowsNormals(m);
}

TEST(RectangleCutter, NeighbourCodesAndShapeAcrossCuts) {
    const struct {
        uint32_t nx, ny;
        double aspect;
        double width, height;
    } cases[] = {{3, 3, 1, 60, 60}, {5, 3, 4.0 / 3, 60, 45}, {3, 5, 0.75, 45, 60}, {1, 1, 0.5, 30, 60}, {4, 2, 1e-300, 0, 60}};
    // The longer side stays 60 and the other shrinks with the ratio: 4:3 gives 60 by 45, and 0.75
    // gives 45 by 60. At 1e-300 the width is 0 within the tolerance, yet the winding check below
    // still needs triangles with a positive area.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nx << "x" << c.ny << " a=" << c.aspect);
        MeshData m;
        PadGenerated2DDesc::CreateTxtRect(m, c.nx, c.ny, c.aspect);
        EXPECT_EQ(m.partition[3], 4 * (c.nx + 1) * (c.ny + 1));
        // The last vertex is the corner diagonally opposite vertex 0, so their difference spans
        // the whole rectangle.
        const uint32_t last = m.partition[3] - 1;
        EXPECT_NEAR(at(*m.vertices, last).x - at(*m.vertices, 0).x, c.width, 1e-9);
        EXPECT_NEAR(at(*m.vertices, last).y - at(*m.vertices, 0).y, c.height, 1e-9);
        for (uint32_t x = 0; x < c.nx; ++x) {
            for (uint32_t y = 0; y < c.ny; ++y) {
                // Cells are numbered down each column first, unlike the vertices, which run along
                // x. A step in x therefore changes the number by ny and a step in y by 1.
                const uint32_t cell = x * c.ny + y;
                // The bounds are tested before the neighbour's number is used, since cell - ny on
                // unsigned values would wrap in the first column.
                const std::vector<int32_t> codes = {
                    -1000, -999, x > 0 ? int32_t(cell - c.ny) : -998, x + 1 < c.nx ? int32_t(cell + c.ny) : -997,
                    y > 0 ? int32_t(cell - 1) : -996, y + 1 < c.ny ? int32_t(cell + 1) : -995};
                EXPECT_EQ(*m.padFacesSurfaces[cell], codes) << "cell " << cell;
                EXPECT_EQ(m.padLinesIndices[cell]->size(), 24u);
            }
        }
        expectWindingFollowsNormals(m);
    }
    MeshData m;
    PadGenerated2DDesc::CreateTxtRect(m, 3, 3, 1);
    // The middle cell is number 1 × 3 + 1 = 4 and has all four neighbours. The literal codes check
    // the numbering independently of the formula above.
    EXPECT_EQ(*m.padFacesSurfaces[4], (std::vector<int32_t>{-1000, -999, 1, 7, 3, 5}));
}

TEST(RectangleCutter, UnusableAspectRatioCutsASquare) {
    // These ratios fall back to a 60 by 60 square, unlike the tiny but positive 1e-300 above,
    // which is cut as given.
    for (double a : {0.0, -2.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        MeshData m;
        PadGenerated2DDesc::CreateTxtRect(m, 2, 2, a);
        for (double v : *m.vertices) ASSERT_TRUE(std::isfinite(v)) << "a=" << a;
        EXPECT_DOUBLE_EQ(at(*m.vertices, 0).x, -30) << "a=" << a;
        EXPECT_DOUBLE_EQ(at(*m.vertices, 0).y, -30) << "a=" << a;
    }
}

TEST(PhotoCuts, PieceCountsOfferedPerPicture) {
    const struct {
        double w, h;
        std::array<uint32_t, 5> pads;
        std::array<uint32_t, 5> across;
    } cases[] = {
        {800, 600, {15, 35, 63, 108, 140}, {5, 7, 9, 12, 14}},
        {600, 800, {15, 35, 63, 108, 140}, {3, 5, 7, 9, 10}},
        {1920, 1080, {15, 40, 66, 104, 144}, {5, 8, 11, 13, 16}},  // rows of 4.5 and 7.5 round up
        {1000, 1000, {16, 36, 64, 100, 144}, {4, 6, 8, 10, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const double a = aspectOf(c.w, c.h);
        EXPECT_EQ(PadGenerated2DDesc::possiblePadsFor(a), c.pads);
        for (size_t i = 0; i < 5; ++i) {
            // The cut packs the pieces across into the high 16 bits and the pieces down into the
            // low 16. For 800 by 600 the smallest is 5 across and 3 down, 15 pieces.
            const uint32_t cut = PadGenerated2DDesc::cutFor(PadGenerated2DDesc::TARGET_PADS[i], a);
            EXPECT_EQ(cut >> 16, c.across[i]) << "target " << PadGenerated2DDesc::TARGET_PADS[i];
            EXPECT_EQ((cut >> 16) * (cut & 0xFFFF), c.pads[i]);
        }
    }
}

TEST(PhotoCuts, ExtremeAspectRatiosStillOfferPieces) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double a : {65.0, 1.0 / 65, 4096.0, 1.0 / 4096, 1e12, 1e-12, 0.0, -1.0, nan, std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(a);
        for (uint32_t target : PadGenerated2DDesc::TARGET_PADS) {
            // Each half is checked by itself, because a zero in either would make the piece count
            // zero.
            const uint32_t cut = PadGenerated2DDesc::cutFor(target, a);
            EXPECT_GE(cut >> 16, 1u);
            EXPECT_GE(cut & 0xFFFF, 1u);
        }
        for (uint32_t pads : PadGenerated2DDesc::possiblePadsFor(a)) EXPECT_GE(pads, 1u);
    }
    // A 1000 × 10 strip: one row, as many pieces across as the width allows.
    EXPECT_EQ(PadGenerated2DDesc::cutFor(16, 100), (40u << 16) | 1u);
}

// The photo object as a catalogue entry.

namespace {

using quadrel::ContentFixture;
using quadrel::ErrorLogCapture;
using quadrel::PaddedObject;

// Fields are found by position after the split: counted from zero, the icon stamp is field 8 and
// the enabled condition field 15. A slash inside either argument would shift everything behind it.
std::vector<std::string> photoLine(const std::string& iconStamp, const std::string& enabled = "") {
    return quadrel::ContentList::Split(
        "photo-1-1-1-0/png/0/1/1/1,0,0,0,1/0/0/" + iconStamp + "/stack/stack/2/9/640/480/" + enabled + "//11/22/33/",
        '/');
}

// Each call makes a new bitmap, so comparing pointers in the tests tells whether the very same
// picture was kept.
std::shared_ptr<platform::Bitmap> picture(int w, int h) { return std::make_shared<platform::Bitmap>(w, h, 0x336699FF); }

class PhotoObject : public ::testing::Test {
protected:
    // Declared before the fixture, so it is constructed first and destroyed last.
    ErrorLogCapture log;
    ContentFixture fixture{ContentFixture::CatalogueFolder(), false};
};

TEST_F(PhotoObject, FixedAnswersAndFieldsOfItsLine) {
    PadGenerated2DDesc photo(nullptr, "A+B", photoLine("77"));
    for (const std::string& name : {photo.name(), photo.pureName(), photo.completeName(), photo.toString()})
        EXPECT_EQ(name, "Generated2D");
    EXPECT_EQ(photo.iconX(), 640);
    EXPECT_EQ(photo.iconY(), 480);
    EXPECT_EQ(photo.score1stStar(), 11);
    EXPECT_EQ(photo.score2ndStar(), 22);
    EXPECT_EQ(photo.score3rdStar(), 33);
    EXPECT_EQ(photo.gameFlags(), 80u);
    EXPECT_EQ(photo.gamePadColors(), 1u);
    EXPECT_EQ(photo.gameAvailableDiffLevels(), 31u);
    EXPECT_EQ(photo.gameAvailableModes(), (std::vector<std::string>{"gameover", "gameoverone", "stacksearch", "dualsearch"}));
    EXPECT_EQ(photo.gameDefaultDiffLevel(), -1);
    EXPECT_EQ(photo.gameDefaultMode(), "");
    EXPECT_EQ(photo.startRotation(), glm::dvec4(1, 0, 0, 0));
    EXPECT_TRUE(photo.flatObject() && photo.boxObject());
    EXPECT_EQ(photo.pads(), 0);
    // Compared exactly with the seven-decimal literal, so a ratio computed as 16.0 / 9 would not
    // match.
    EXPECT_EQ(photo.aspectRatio(), 1.7777778);
    const std::string base = quadrel::ContentServer::DEFAULT_CONTENT_SERVER_BASE;
    EXPECT_EQ(photo.iconLoader()->url(), base + "Object_/photo.icon.png/A+B/?rnd=77");
    PadGenerated2DDesc noStamp(nullptr, "A", photoLine("0"));
    EXPECT_EQ(noStamp.iconLoader()->url(), base + "Object_/photo.icon.png/A/") << "stamp 0: still an icon, no query";
    EXPECT_FALSE(noStamp.iconLoaded());

    // Remembering the log's length limits the search to what the next constructor writes. A match
    // exactly at start means the new text begins with the object's id.
    const size_t start = log.text().size();
    PadGenerated2DDesc faulty(nullptr, "A", photoLine("0", "<nope"));
    EXPECT_EQ(log.text().find("A+photo-1-1-1-0: ", start), start);
}

TEST_F(PhotoObject, PicturesCountsAndReset) {
    // One object takes all the pictures in turn, so the counts have to follow each setImages call.
    PadGenerated2DDesc photo(nullptr, "", photoLine("1"));
    const struct {
        int w, h;
        std::vector<int32_t> pads;
    } cases[] = {
        {800, 600, {15, 35, 63, 108, 140}},
        {600, 800, {15, 35, 63, 108, 140}},
        {1920, 1080, {15, 40, 66, 104, 144}},
        {1000, 1000, {16, 36, 64, 100, 144}},
    };
    for (const auto& c : cases) {
        auto p = picture(c.w, c.h);
        photo.setImages({p});
        EXPECT_EQ(photo.possiblePads(), c.pads) << c.w << "x" << c.h;
        EXPECT_EQ(photo.image(), p);
        EXPECT_EQ(photo.getImage(0), p);
        // A single picture answers for both index 0 and index 1; index 2 has none.
        EXPECT_EQ(photo.getImage(1), p);
        EXPECT_FALSE(photo.getImage(2));
    }
    photo.setPads(36);
    photo.reset();
    EXPECT_EQ(photo.pads(), 0);
    EXPECT_EQ(photo.aspectRatio(), 1);
    bool called = false;
    photo.load([&] { called = true; });
    EXPECT_TRUE(called) << "load calls back at once";
}

TEST_F(PhotoObject, InitializeCutsTheOfferedGrid) {
    PadGenerated2DDesc photo(nullptr, "", photoLine("1"));
    photo.setImages({picture(800, 600)});
    photo.setPads(15);
    std::shared_ptr<PaddedObject> figure;
    ASSERT_TRUE(
        photo.initialize(quadrel::HostOf(log.view()), 1, 0, [&](std::shared_ptr<PaddedObject> f) { figure = f; }));
    ASSERT_TRUE(figure);
    const auto& m = *figure->meshData();
    // Five by three cells have 6 × 4 corners, each present four times: 96 vertices.
    EXPECT_EQ(m.partition, (std::array<uint32_t, 4>{5, 3, 1, 4 * 6 * 4}));
    // Both coordinates of the first corner are negative, so the signs cancel: -30 / -22.5 is 4/3.
    // This checks the shape, not the scale.
    EXPECT_NEAR(at(*m.vertices, 0).x / at(*m.vertices, 0).y, 30 / 22.5, 1e-9) << "60 wide, 45 high";
    EXPECT_EQ(figure->surfaces(), (std::vector<std::string>{"M0", "M1"}));
    EXPECT_EQ(figure->images().size(), 2u);

    // Sixteen is offered for a square picture, but 4:3 goes from 15 to 35. A refusal must return
    // false without calling back, which FAIL in the callback enforces.
    photo.setPads(16);  // not offered for this picture
    EXPECT_FALSE(photo.initialize(quadrel::HostOf(log.view()), 1, 0, [](std::shared_ptr<PaddedObject>) { FAIL(); }));
    EXPECT_NE(log.text().find("the photo is offered no cut of 16 pieces"), std::string::npos);
    // With no picture set, the same count is refused too.
    PadGenerated2DDesc empty(nullptr, "", photoLine("1"));
    empty.setPads(16);
    EXPECT_FALSE(empty.initialize(quadrel::HostOf(log.view()), 1, 0, [](std::shared_ptr<PaddedObject>) { FAIL(); }));
}

TEST_F(PhotoObject, LargePhotosAreScaledDownBeforeCutting) {
    PadGenerated2DDesc photo(nullptr, "", photoLine("1"));
    // Twice the permitted width: both sides are halved, so the ratio of 81.92 survives and the
    // strip must still offer pieces.
    photo.setImages({picture(8192, 100)});
    ASSERT_TRUE(photo.image());
    EXPECT_EQ(photo.image()->width(), 4096);
    EXPECT_EQ(photo.image()->height(), 50);
    for (int32_t n : photo.possiblePads()) EXPECT_GT(n, 0);
    // Exactly at the limit, where the same bitmap must come back rather than a scaled copy.
    auto small = picture(4096, 300);
    photo.setImages({small});
    EXPECT_EQ(photo.image(), small) << "a photo within the limit is kept as it is";
}

TEST_F(PhotoObject, ReadPhotoRefusesWhatItCannotUse) {
    platform::ScratchDir dir;
    const std::string big = dir.path() + "/big.jpg";
    {
        // Opening the stream creates an empty file, and the block closes it before the file is
        // resized.
        std::ofstream out(big, std::ios::binary);
    }
    // One byte over the limit is the smallest size that must be refused.
    std::filesystem::resize_file(big, PadGenerated2DDesc::MAX_PHOTO_BYTES + 1);  // sparse: costs no disk
    dir.write("junk.png", "not a picture");
    const std::string good = ContentFixture::CatalogueFolder() + "/Object_/Fixture+Flat/sky.png";
    const struct {
        std::string path;
        const char* error;  // "" for success
    } cases[] = {
        {big, "is larger than 64 MiB"},
        {dir.path() + "/junk.png", "is no picture"},
        {dir.path() + "/missing.png", "cannot be read"},
        {good, ""},
    };
    for (const auto& c : cases) {
        std::string error;
        auto p = PadGenerated2DDesc::ReadPhoto(c.path, error);
        // A picture must come back exactly for the case that lists no error; the message itself is
        // compared only for refusals, as a fragment of the text.
        EXPECT_EQ(bool(p), !*c.error) << c.path;
        if (*c.error) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

} // namespace

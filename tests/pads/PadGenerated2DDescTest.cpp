/*
 * Checks how a picture's rectangle is cut into a grid of cells, and how many cells are offered for
 * its aspect ratio. The CreateTxtRect tests fill a MeshData and inspect its corners, neighbour
 * codes, wires and triangle winding, reading points out of the flat lists through small helpers.
 * The cutFor and possiblePadsFor tests work on numbers alone and need no mesh. Two numberings meet
 * here: grid vertices run along x first while cells run along y first, so an index of one kind
 * cannot stand for the other.
 */
#include "pads/PadGenerated2DDesc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using quadrel::MeshData;
using quadrel::PadGenerated2DDesc;

namespace {

struct Vec3 {
    double x, y, z;
};

Vec3 at(const MeshData::RealList& list, uint32_t i) { return {list[3 * i], list[3 * i + 1], list[3 * i + 2]}; }

// Whether every triangle of every face group winds towards its vertices' normal.
void expectWindingFollowsNormals(const MeshData& m) {
    for (size_t cell = 0; cell < m.padFacesIndices.size(); ++cell) {
        if (!m.padFacesIndices[cell]) continue;
        for (const auto& list : *m.padFacesIndices[cell]) {
            // A null list is a group without triangles, which is what the four side groups of a
            // cut rectangle are.
            if (!list) continue;
            for (size_t t = 0; t + 2 < list->size(); t += 3) {
                const Vec3 a = at(*m.vertices, (*list)[t]), b = at(*m.vertices, (*list)[t + 1]),
                           c = at(*m.vertices, (*list)[t + 2]);
                const Vec3 u{b.x - a.x, b.y - a.y, b.z - a.z}, v{c.x - a.x, c.y - a.y, c.z - a.z};
                // The cross product of two edges shows which way the triangle faces. For triangle
                // 0, 3, 1 of the 2 × 1 cut, u is (0, 30, 0) and v is (30, 0, 0), so n.z is -900
                // and agrees with the normal's -1.
                const Vec3 n{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
                const Vec3 normal = at(*m.normals, (*list)[t]);
                // The bound is exactly 0, without a tolerance: at aspect 1e-300 the products are
                // only about 4.5e-298 and must still come out positive.
                EXPECT_GT(n.x * normal.x + n.y * normal.y + n.z * normal.z, 0)
                    << "cell " << cell << " triangle " << t / 3;
            }
        }
    }
}

// Going through squares and a root can differ from w / h in the last bits, which may decide a
// count that lies exactly on a half, such as 4.5 rows.
double aspectOf(double w, double h) { return std::sqrt(w * w / (h * h)); }

} // namespace

TEST(RectangleCutter, TwoByOneOnAWidePicture) {
    MeshData m;
    PadGenerated2DDesc::CreateTxtRect(m, 2, 1, 2.0);
    // A 2 × 1 cut has 3 × 2 grid points, and four vertices are kept for each, hence 24.
    EXPECT_EQ(m.partition, (std::array<uint32_t, 4>{2, 1, 1, 24}));
    ASSERT_EQ(m.vertices->size(), 72u);
    // Samples from the first and the last six vertices, which lie on opposite faces. Along x the
    // last six have u reversed: at x = -30 it is 1 where the first six have 0.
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

    // Entries 2 to 5 are the sides towards lower x, higher x, lower y and higher y. A side with a
    // neighbour holds that cell's number, an outer side its own negative code.
    EXPECT_EQ(*m.padFacesSurfaces[0], (std::vector<int32_t>{-1000, -999, -998, 1, -996, -995}));
    EXPECT_EQ(*m.padFacesSurfaces[1], (std::vector<int32_t>{-1000, -999, 0, -997, -996, -995}));
    const auto& groups = *m.padFacesIndices[0];
    ASSERT_EQ(groups.size(), 6u);
    EXPECT_EQ(*groups[0], (std::vector<uint32_t>{0, 3, 1, 1, 3, 4}));
    // The same square as group 0 but on the vertices from 18 up, with its corners in the opposite
    // turn because its normal points to +z.
    EXPECT_EQ(*groups[1], (std::vector<uint32_t>{19, 22, 18, 18, 22, 21}));
    for (size_t g = 2; g < 6; ++g) EXPECT_FALSE(groups[g]) << "side group " << g << " has no triangles";

    // Wires 0-1, 1-4, 4-3, 3-0: each segment's first wire vertex holds its two ends.
    const uint32_t ends[4][2] = {{0, 1}, {1, 4}, {4, 3}, {3, 0}};
    const auto& wire = *m.padLinesVertices[0];
    ASSERT_EQ(wire.size(), 4 * 28u);
    for (size_t s = 0; s < 4; ++s) {
        // Direction counts in this comparison: the last segment must run from 3 back to 0, not
        // from 0 to 3.
        const Vec3 a = at(*m.vertices, ends[s][0]), b = at(*m.vertices, ends[s][1]);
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
    // The longer side stays 60 and the ratio sets the other: 4/3 gives 60 × 45 and 0.75 gives 45 ×
    // 60. At 1e-300 the width is about 6e-299, which the tolerance below accepts as 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nx << "x" << c.ny << " a=" << c.aspect);
        MeshData m;
        PadGenerated2DDesc::CreateTxtRect(m, c.nx, c.ny, c.aspect);
        EXPECT_EQ(m.partition[3], 4 * (c.nx + 1) * (c.ny + 1));
        const uint32_t last = m.partition[3] - 1;
        // Vertex 0 is the corner with the lowest x and y and the last vertex the one with the
        // highest, so their difference is the full size.
        EXPECT_NEAR(at(*m.vertices, last).x - at(*m.vertices, 0).x, c.width, 1e-9);
        EXPECT_NEAR(at(*m.vertices, last).y - at(*m.vertices, 0).y, c.height, 1e-9);
        for (uint32_t x = 0; x < c.nx; ++x) {
            for (uint32_t y = 0; y < c.ny; ++y) {
                // Neighbours along x are ny apart and neighbours along y are 1 apart. In the 5 × 3
                // cut, x = 2 and y = 1 is cell 7, with 4, 10, 6 and 8 around it. The edge
                // conditions below also keep the unsigned subtraction from wrapping.
                const uint32_t cell = x * c.ny + y;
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
    EXPECT_EQ(*m.padFacesSurfaces[4], (std::vector<int32_t>{-1000, -999, 1, 7, 3, 5}));
}

TEST(RectangleCutter, UnusableAspectRatioCutsASquare) {
    // NaN compares false with everything, so a test such as a <= 0 would not catch it; it has to
    // end in the same 60 × 60 square as the others.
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
        // possiblePadsFor gives the products of the splits that cutFor packs, across in the upper
        // 16 bits and down in the lower. For 800 × 600 the first split is 5 by 3, so 15.
        EXPECT_EQ(PadGenerated2DDesc::possiblePadsFor(a), c.pads);
        for (size_t i = 0; i < 5; ++i) {
            const uint32_t cut = PadGenerated2DDesc::cutFor(PadGenerated2DDesc::TARGET_PADS[i], a);
            EXPECT_EQ(cut >> 16, c.across[i]) << "target " << PadGenerated2DDesc::TARGET_PADS[i];
            EXPECT_EQ((cut >> 16) * (cut & 0xFFFF), c.pads[i]);
        }
    }
}

TEST(PhotoCuts, ExtremeAspectRatiosStillOfferPieces) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Large ratios push the count down towards 0 and small ones the count across. A 0 in either
    // half would mean a cut without pieces.
    for (double a : {65.0, 1.0 / 65, 4096.0, 1.0 / 4096, 1e12, 1e-12, 0.0, -1.0, nan, std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(a);
        for (uint32_t target : PadGenerated2DDesc::TARGET_PADS) {
            const uint32_t cut = PadGenerated2DDesc::cutFor(target, a);
            EXPECT_GE(cut >> 16, 1u);
            EXPECT_GE(cut & 0xFFFF, 1u);
        }
        for (uint32_t pads : PadGenerated2DDesc::possiblePadsFor(a)) EXPECT_GE(pads, 1u);
    }
    // A 1000 × 10 strip: one row, as many pieces across as the width allows.
    EXPECT_EQ(PadGenerated2DDesc::cutFor(16, 100), (40u << 16) | 1u);
}

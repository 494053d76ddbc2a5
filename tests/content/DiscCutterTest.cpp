/*
 * Builds disc meshes for grids of 2 to 10 cells a side and checks how the disc is split into pads,
 * which groups a pad has and whether the geometry fits together. The helpers at the top unpack the
 * flat arrays of the mesh into points, triangles and wire segments, and the tests work on those.
 * Cell (x, y) of an n by n grid is stored at x * n + y, and the codes of wall groups use the same
 * numbering. Back faces lie at positive z and front faces at negative z, which decides the
 * expected winding and signs. Every test makes its own meshes, so their order does not matter.
 */
#include "content/DiscCutter.h"
#include "descriptors/PadGenerated2DDesc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <set>
#include <utility>
#include <vector>

using quadrel::DiscCutter;
using quadrel::MeshData;
using quadrel::PadGenerated2DDesc;

namespace {

constexpr double THICK = 0.2;  // half thickness 0.1: rims and walls
constexpr double THIN = 0.1;   // half thickness 0.05, below 0.1: faces at ±0.00005

// The requested nx may differ from the grid that is built; partition[0] and partition[1] hold the
// size actually used.
MeshData disc(uint32_t nx, double thickness) {
    MeshData m;
    PadGenerated2DDesc::CreateTxtCircle(m, nx, thickness);
    return m;
}

struct Point {
    double x, y, z;
};

// Coordinates are packed three to a vertex, so vertex 2 starts at element 6; normals follow the
// same layout.
Point vertex(const MeshData& m, uint32_t i) { return {(*m.vertices)[3 * i], (*m.vertices)[3 * i + 1], (*m.vertices)[3 * i + 2]}; }
Point normal(const MeshData& m, uint32_t i) { return {(*m.normals)[3 * i], (*m.normals)[3 * i + 1], (*m.normals)[3 * i + 2]}; }

// Positive when a, b, c run counterclockwise seen from +z: (0, 0), (1, 0), (0, 1) gives 0.5, and
// swapping two corners gives -0.5. z plays no part.
double signedArea(Point a, Point b, Point c) { return ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2; }

// The triangles of every group of a cell with the given code.
std::vector<std::array<uint32_t, 3>> trianglesOf(const MeshData& m, size_t cell, int32_t code) {
    std::vector<std::array<uint32_t, 3>> out;
    // A cell without a pad has a null entry and yields no triangles.
    if (!m.padFacesSurfaces[cell]) return out;
    const auto& codes = *m.padFacesSurfaces[cell];
    for (size_t g = 0; g < codes.size(); ++g) {
        // The search goes on after a match because a code can occur more than once in a cell, as
        // -998 does in cell (0, 1) of the 5 grid.
        if (codes[g] != code) continue;
        const auto& list = *(*m.padFacesIndices[cell])[g];
        for (size_t t = 0; t + 2 < list.size(); t += 3) out.push_back({list[t], list[t + 1], list[t + 2]});
    }
    return out;
}

// Tests x and y against the front triangles of one cell. Points on an edge count as inside, since
// a zero area passes the comparison.
bool insideFront(const MeshData& m, size_t cell, double x, double y) {
    for (const auto& t : trianglesOf(m, cell, MeshData::FACE_FRONT)) {
        const Point p{x, y, 0};
        const Point a = vertex(m, t[0]), b = vertex(m, t[1]), c = vertex(m, t[2]);
        // Front triangles wind clockwise seen from +z.
        if (signedArea(a, b, p) <= 0 && signedArea(b, c, p) <= 0 && signedArea(c, a, p) <= 0) return true;
    }
    return false;
}

// The table of expected counts fills these fields by position, so reordering them changes what its
// rows mean.
struct Shapes {
    int squares = 0, triangles = 0, absorbed = 0, pentagons = 0, quads = 0, outside = 0;
};

// Counts the cells by the word GetCirclePad gives them: the low four bits are p, the next four are
// inside. The order of the tests matters, as p of 4 or more wins over inside, and inside of 4 or
// more wins over the remaining values of p. A low byte of 0x13 has p = 3 and inside = 1, so
// WORD_SMALL decides between absorbed and triangle.
Shapes classify(int n) {
    Shapes s;
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            const uint32_t w = DiscCutter::GetCirclePad(n, x, y);
            const uint32_t p = w & 0xF, inside = (w >> 4) & 0xF;
            if (p >= 4) ++s.outside;
            else if (inside >= 4) ++s.squares;
            else if (p == 3) ++((w & DiscCutter::WORD_SMALL) ? s.absorbed : s.triangles);
            else if (p == 1) ++s.pentagons;
            else ++s.quads;
        }
    }
    return s;
}

struct WireSegment {
    Point a, b;
};

std::vector<WireSegment> wiresOf(const MeshData& m, size_t cell) {
    std::vector<WireSegment> out;
    const auto& w = *m.padLinesVertices[cell];
    // A segment takes 28 numbers, of which the first six are its two ends; the others are not
    // looked at here.
    for (size_t s = 0; s + 28 <= w.size(); s += 28) out.push_back({{w[s], w[s + 1], w[s + 2]}, {w[s + 3], w[s + 4], w[s + 5]}});
    return out;
}

// Whether the segments form one closed loop: every end meets exactly two segments and all are connected.
bool isOneLoop(const std::vector<WireSegment>& segments) {
    using Key = std::pair<double, double>;
    // Ends are matched by exact x and y, so neighbouring segments must carry identical numbers. z
    // is left out, which is why callers separate the back from the front first.
    std::map<Key, std::vector<Key>> links;
    for (const auto& s : segments) {
        links[{s.a.x, s.a.y}].push_back({s.b.x, s.b.y});
        links[{s.b.x, s.b.y}].push_back({s.a.x, s.a.y});
    }
    for (const auto& [point, others] : links)
        if (others.size() != 2) return false;
    // Two links at every point would also hold for two separate loops. Walking from one point and
    // reaching all the others rules that out. The walk needs a first point, so the list must not
    // be empty.
    std::set<Key> seen;
    std::vector<Key> todo{links.begin()->first};
    while (!todo.empty()) {
        const Key k = todo.back();
        todo.pop_back();
        if (!seen.insert(k).second) continue;
        for (const Key& o : links[k]) todo.push_back(o);
    }
    return seen.size() == links.size();
}

} // namespace

TEST(DiscCutter, GridSizeIsLimitedToTwoToTen) {
    // Sizes below 2 become 2 and those above 10 become 10. 4000000000 does not fit a signed 32-bit
    // integer: if it turned negative before being limited, it would end up as 2.
    const std::pair<uint32_t, uint32_t> cases[] = {{0, 2}, {1, 2}, {2, 2}, {7, 7}, {10, 10}, {11, 10}, {4000000000u, 10}};
    for (const auto& [nx, n] : cases) {
        const MeshData m = disc(nx, THIN);
        EXPECT_EQ(m.partition[0], n) << nx;
        EXPECT_EQ(m.partition[1], n) << nx;
        EXPECT_EQ(m.partition[2], 1u);
        // partition[3] is the number of vertices, with three coordinates for each.
        EXPECT_EQ(m.vertices->size(), 3 * size_t(m.partition[3]));
        EXPECT_EQ(m.padFacesSurfaces.size(), size_t(n) * n);
    }
}

TEST(DiscCutter, PiecesAndPadsPerGrid) {
    // The six shape counts of a row add up to n * n, and pads leaves out the absorbed and outside
    // cells: for n = 8 that is 64 - 8 - 4 = 52.
    const struct {
        int n, r;
        Shapes shapes;
        int pads;
    } cases[] = {
        {2, 60, {0, 4, 0, 0, 0, 0}, 4},        {3, 60, {1, 4, 0, 0, 4, 0}, 9},
        {4, 60, {4, 4, 0, 0, 8, 0}, 16},       {5, 60, {9, 0, 4, 0, 12, 0}, 21},
        {6, 60, {16, 0, 4, 0, 16, 0}, 32},     {7, 56, {21, 8, 0, 4, 12, 4}, 45},
        {8, 56, {32, 0, 8, 4, 16, 4}, 52},     {9, 54, {45, 0, 8, 4, 20, 4}, 69},
        {10, 60, {60, 12, 0, 0, 16, 12}, 88},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "n=" << c.n);
        EXPECT_EQ(DiscCutter::radius(c.n), c.r);
        const Shapes s = classify(c.n);
        EXPECT_EQ(s.squares, c.shapes.squares);
        EXPECT_EQ(s.triangles, c.shapes.triangles);
        EXPECT_EQ(s.absorbed, c.shapes.absorbed);
        EXPECT_EQ(s.pentagons, c.shapes.pentagons);
        EXPECT_EQ(s.quads, c.shapes.quads);
        EXPECT_EQ(s.outside, c.shapes.outside);
        for (double thickness : {THIN, THICK}) {
            const MeshData m = disc(uint32_t(c.n), thickness);
            int pads = 0;
            for (size_t cell = 0; cell < m.padFacesSurfaces.size(); ++cell) {
                const bool empty = !m.padFacesSurfaces[cell];
                // The four lists of a cell are present or null together, which lets the other
                // tests check one of them before using another.
                EXPECT_EQ(empty, !m.padFacesIndices[cell]);
                EXPECT_EQ(empty, !m.padLinesVertices[cell]);
                EXPECT_EQ(empty, !m.padLinesIndices[cell]);
                pads += !empty;
            }
            EXPECT_EQ(pads, c.pads);
        }
    }
}

TEST(DiscCutter, FaceGroupCodesOfChosenCells) {
    // The two face groups come first. Codes from 0 up name the neighbour behind a wall: in the 3
    // grid, 7, 3 and 5 around the middle square are cells (2, 1), (1, 0) and (1, 2). In the 5
    // grid, cells (0, 1) and (1, 0) share corner (0, 0), so each names the other, as 5 and 1.
    const struct {
        int n, x, y;
        std::vector<int32_t> codes;
    } cases[] = {
        {2, 0, 0, {-999, -1000, -998, 2, 1}},                            // quarter disc
        {3, 1, 1, {-999, -1000, 1, 7, 3, 5}},                            // the middle square
        {3, 1, 0, {-999, -1000, -998, 0, 6, 4}},                         // rim on the low-y side
        {5, 0, 1, {-999, -1000, -998, 6, 2, -998, 5}},                   // takes half of corner (0, 0)
        {5, 1, 0, {-999, -1000, -998, 10, 6, -998, 1}},                  // takes the other half
        {7, 1, 0, {-999, -1000, -998, 14, 8}},                           // a corner triangle of its own
        {8, 1, 1, {-999, -1000, -998, 17, 10, -998, 16, -998, 2}},       // pentagon taking two halves
        {10, 2, 1, {-999, -1000, 11, 31, 20, 22}},                       // a corner on the circle: a square
    };
    for (const auto& c : cases) {
        // Both thicknesses must give the same codes in the same order, even though the thin disc
        // has no wall triangles.
        for (double thickness : {THIN, THICK}) {
            SCOPED_TRACE(testing::Message() << "n=" << c.n << " (" << c.x << ", " << c.y << ") thickness " << thickness);
            const MeshData m = disc(uint32_t(c.n), thickness);
            const auto& codes = m.padFacesSurfaces[size_t(c.x * c.n + c.y)];
            ASSERT_TRUE(codes);
            EXPECT_EQ(*codes, c.codes);
        }
    }
    // The absorbed corner cells and the cells outside the disc stay empty.
    EXPECT_FALSE(disc(5, THICK).padFacesSurfaces[0]);
    EXPECT_FALSE(disc(7, THICK).padFacesSurfaces[0]);
}

TEST(DiscCutter, RimUsRunOnWithoutAJumpAlongEachArc) {
    for (uint32_t n = 2; n <= 10; ++n) {
        const MeshData m = disc(n, THICK);
        for (size_t cell = 0; cell < m.padFacesSurfaces.size(); ++cell) {
            if (!m.padFacesSurfaces[cell]) continue;
            const auto& codes = *m.padFacesSurfaces[cell];
            for (size_t g = 0; g < codes.size(); ++g) {
                if (codes[g] != MeshData::FACE_RIM) continue;
                // Starting bounds far outside the range of u, so the first vertex replaces both.
                double low = 1e9, high = -1e9;
                for (uint32_t i : *(*m.padFacesIndices[cell])[g]) {
                    low = std::min(low, (*m.uvs)[2 * i]);
                    high = std::max(high, (*m.uvs)[2 * i]);
                    // v is 0 on the back edge of the rim, at positive z, and 1 on the front edge.
                    EXPECT_EQ((*m.uvs)[2 * i + 1], (*m.vertices)[3 * i + 2] > 0 ? 0 : 1);
                }
                // A group may span at most a quarter in u. Were u to drop by a whole turn inside a
                // group, high - low would come close to 1. The small addition allows for rounding.
                EXPECT_LE(high - low, 0.25 + 1e-12) << "n=" << n << " cell " << cell << " group " << g;
            }
        }
    }
}

TEST(DiscCutter, RimOfTheQuarterDiscHasTwentyFiveSegments) {
    const MeshData m = disc(2, THICK);
    const auto rim = trianglesOf(m, 0, MeshData::FACE_RIM);
    // Each rim segment is a strip from back to front made of two triangles, hence 2 * 25.
    EXPECT_EQ(rim.size(), 2 * 25u);
    for (const auto& t : rim)
        for (uint32_t i : t) {
            const Point p = vertex(m, i), n = normal(m, i);
            EXPECT_NEAR(std::hypot(p.x, p.y), 60, 1e-9);
            // On a circle about the origin the unit normal is the position divided by the radius,
            // so the rim is shaded as round although its segments are flat.
            EXPECT_NEAR(n.x, p.x / 60, 1e-12);
            EXPECT_NEAR(n.y, p.y / 60, 1e-12);
            EXPECT_EQ(n.z, 0);
        }
}

TEST(DiscCutter, ThinDiscHasFacesAndBackWiresOnly) {
    for (uint32_t n : {2u, 5u, 8u, 10u}) {
        SCOPED_TRACE(n);
        const MeshData thin = disc(n, THIN), thick = disc(n, THICK);
        for (size_t i = 0; i < thin.partition[3]; ++i) EXPECT_EQ(std::abs((*thin.vertices)[3 * i + 2]), 0.00005);
        for (size_t cell = 0; cell < thin.padFacesSurfaces.size(); ++cell) {
            if (!thin.padFacesSurfaces[cell]) continue;
            EXPECT_EQ(*thin.padFacesSurfaces[cell], *thick.padFacesSurfaces[cell]) << "same groups and codes";
            const auto& lists = *thin.padFacesIndices[cell];
            // Starts at 2 because groups 0 and 1 are the two faces, which keep their triangles in
            // a thin disc.
            for (size_t g = 2; g < lists.size(); ++g) {
                ASSERT_TRUE(lists[g]) << "rim and wall groups keep an empty list";
                EXPECT_TRUE(lists[g]->empty());
            }
            for (const auto& w : wiresOf(thin, cell)) {
                // Positive z on both ends means that the wires lie on the back; none run along the
                // front or through the depth.
                EXPECT_EQ(w.a.z, 0.00005);
                EXPECT_EQ(w.b.z, 0.00005);
            }
        }
    }
    // Thickness that reads as no number cuts a thin disc, not one of NaN positions.
    const MeshData unreadable = disc(6, std::numeric_limits<double>::quiet_NaN());
    for (double v : *unreadable.vertices) ASSERT_TRUE(std::isfinite(v));
    EXPECT_EQ(std::abs((*unreadable.vertices)[2]), 0.00005);
}

TEST(DiscCutter, GeometryHoldsForEveryGrid) {
    for (uint32_t n = 2; n <= 10; ++n) {
        SCOPED_TRACE(testing::Message() << "n=" << n);
        const MeshData m = disc(n, THICK);
        const double r = DiscCutter::radius(int(n));

        // Vertices are shared: no two are equal in all eight numbers.
        std::set<std::array<double, 8>> distinct;
        for (uint32_t i = 0; i < m.partition[3]; ++i) {
            const Point p = vertex(m, i), q = normal(m, i);
            // Position alone may repeat, since faces, walls and rim meeting at a corner need
            // different normals; only a match in all eight numbers counts as a duplicate.
            distinct.insert({p.x, p.y, p.z, q.x, q.y, q.z, (*m.uvs)[2 * i], (*m.uvs)[2 * i + 1]});
        }
        EXPECT_EQ(distinct.size(), m.partition[3]);

        double frontArea = 0, backArea = 0;
        for (size_t cell = 0; cell < m.padFacesSurfaces.size(); ++cell) {
            if (!m.padFacesSurfaces[cell]) continue;
            const auto& codes = *m.padFacesSurfaces[cell];
            const auto& lists = *m.padFacesIndices[cell];
            ASSERT_EQ(codes.size(), lists.size());
            for (size_t g = 0; g < codes.size(); ++g) {
                const auto& list = *lists[g];
                for (size_t t = 0; t + 2 < list.size(); t += 3) {
                    const Point a = vertex(m, list[t]), b = vertex(m, list[t + 1]), c = vertex(m, list[t + 2]);
                    const Point e{b.x - a.x, b.y - a.y, b.z - a.z}, f{c.x - a.x, c.y - a.y, c.z - a.z};
                    // Cross product of two triangle edges. Its dot product with the stored normal
                    // must be above zero, so the winding has to agree with the normal, and a
                    // triangle without area fails as well.
                    const Point cr{e.y * f.z - e.z * f.y, e.z * f.x - e.x * f.z, e.x * f.y - e.y * f.x};
                    const Point nv = normal(m, list[t]);
                    EXPECT_GT(cr.x * nv.x + cr.y * nv.y + cr.z * nv.z, 0) << "cell " << cell << " group " << g;
                    // Front triangles wind clockwise seen from +z and have negative signed area,
                    // so subtracting makes the sum positive; back triangles are added as they are.
                    if (codes[g] == MeshData::FACE_FRONT) frontArea -= signedArea(a, b, c);
                    if (codes[g] == MeshData::FACE_BACK) backArea += signedArea(a, b, c);
                    if (codes[g] >= 0) {
                        // Seen from its normal side a wall faces the cell its code names.
                        const double cx = (a.x + b.x + c.x) / 3, cy = (a.y + b.y + c.y) / 3;
                        EXPECT_TRUE(insideFront(m, size_t(codes[g]), cx + 0.01 * nv.x, cy + 0.01 * nv.y))
                            << "wall of cell " << cell << " towards " << codes[g];
                        EXPECT_TRUE(insideFront(m, cell, cx - 0.01 * nv.x, cy - 0.01 * nv.y))
                            << "wall of cell " << cell << " towards " << codes[g];
                    }
                }
            }
        }
        // The faces cover the polygon of the rim points once, on both sides.
        std::map<double, Point> byAngle;
        // Keyed by angle, the rim points come out sorted counterclockwise, and back and front
        // points with the same x and y fall into one entry.
        for (size_t cell = 0; cell < m.padFacesSurfaces.size(); ++cell)
            for (const auto& t : trianglesOf(m, cell, MeshData::FACE_RIM))
                for (uint32_t i : t) byAngle[std::atan2(vertex(m, i).y, vertex(m, i).x)] = vertex(m, i);
        std::vector<Point> ring;
        for (const auto& [angle, p] : byAngle) ring.push_back(p);
        double polygon = 0;
        for (size_t i = 0; i < ring.size(); ++i) {
            const Point& p = ring[i];
            // The modulo joins the last point to the first, closing the polygon for the area sum.
            const Point& q = ring[(i + 1) % ring.size()];
            polygon += (p.x * q.y - q.x * p.y) / 2;
        }
        // Overlapping pads would push the sum above the polygon and gaps would leave it below. The
        // tolerance scales with the area.
        EXPECT_NEAR(frontArea, polygon, 1e-6 * polygon);
        EXPECT_NEAR(backArea, polygon, 1e-6 * polygon);
        // A polygon with its corners on the circle stays smaller than the circle. With 100 even
        // segments it covers about 0.9993 of it, so the lower bound catches a rim that is cut too
        // coarsely.
        EXPECT_LT(polygon, std::numbers::pi * r * r);
        EXPECT_GT(polygon, 0.99 * std::numbers::pi * r * r);
    }
}

TEST(DiscCutter, EachPadIsOutlinedByOneClosedWireOnEachFace) {
    for (uint32_t n = 2; n <= 10; ++n) {
        SCOPED_TRACE(testing::Message() << "n=" << n);
        const MeshData m = disc(n, THICK);
        for (size_t cell = 0; cell < m.padLinesVertices.size(); ++cell) {
            if (!m.padLinesVertices[cell]) continue;
            // Each segment has 28 vertex numbers and 6 indices, so two segments give 12 * 28 = 56
            // * 6.
            EXPECT_EQ(m.padLinesIndices[cell]->size() * 28, m.padLinesVertices[cell]->size() * 6);
            std::vector<WireSegment> back, front;
            size_t depth = 0;
            for (const auto& w : wiresOf(m, cell)) {
                // Segments are sorted by the sign of z at both ends; one that changes sides is a
                // depth edge and has to run straight along z.
                if (w.a.z > 0 && w.b.z > 0) back.push_back(w);
                else if (w.a.z < 0 && w.b.z < 0) front.push_back(w);
                else {
                    ++depth;
                    EXPECT_EQ(w.a.x, w.b.x);
                    EXPECT_EQ(w.a.y, w.b.y);
                    EXPECT_GT(w.a.z, w.b.z) << "depth edges run from the back to the front";
                }
            }
            EXPECT_TRUE(isOneLoop(back)) << "cell " << cell;
            EXPECT_TRUE(isOneLoop(front)) << "cell " << cell;
            // Both outlines are cut into the same number of segments.
            EXPECT_EQ(back.size(), front.size());
            // Depth edges stand at the corners and where straight edges meet the rim.
            EXPECT_GE(depth, 3u) << "cell " << cell;
            EXPECT_LE(depth, 7u) << "cell " << cell;
        }
    }
}

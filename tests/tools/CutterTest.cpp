#include "cutter/Cutter.h"
#include "cutter/MeshChecker.h"
#include "cutter/PaintAtlas.h"
#include "support/CutMesh.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <string>

using glm::dvec3;
using quadrel::Cutter;
using quadrel::MeshChecker;
using quadrel::MeshData;
using quadrel::PaintAtlas;
using quadrel::Shape;
using quadrel::cutMesh;

namespace {

dvec3 vertex(const MeshData& m, uint32_t i) {
    return {(*m.vertices)[3 * i], (*m.vertices)[3 * i + 1], (*m.vertices)[3 * i + 2]};
}

// Per cell: the enclosed volume, the sum of the area vectors of all its faces
// (zero for a closed surface), and the area of each face group by code.
struct CellMeasure {
    double volume = 0;
    dvec3 areaVector{0};
    std::map<int, double> area;
    double wireLength = 0;
};

std::vector<CellMeasure> measure(const MeshData& m) {
    std::vector<CellMeasure> out(m.padFacesSurfaces.size());
    for (size_t c = 0; c < out.size(); ++c) {
        if (m.padFacesSurfaces[c])
            for (size_t g = 0; g < m.padFacesSurfaces[c]->size(); ++g) {
                const auto& list = *(*m.padFacesIndices[c])[g];
                for (size_t t = 0; t < list.size(); t += 3) {
                    const dvec3 a = vertex(m, list[t]), b = vertex(m, list[t + 1]), d = vertex(m, list[t + 2]);
                    const dvec3 cross = glm::cross(b - a, d - a);
                    out[c].volume += glm::dot(a, glm::cross(b, d)) / 6;
                    out[c].areaVector += cross / 2.0;
                    out[c].area[(*m.padFacesSurfaces[c])[g]] += glm::length(cross) / 2;
                }
            }
        if (m.padLinesVertices[c]) {
            const auto& w = *m.padLinesVertices[c];
            for (size_t s = 0; s + 28 <= w.size(); s += 28)
                out[c].wireLength += glm::length(dvec3(w[s], w[s + 1], w[s + 2]) - dvec3(w[s + 3], w[s + 4], w[s + 5]));
        }
    }
    return out;
}

} // namespace

TEST(Cutter, SphereCellsAreClosedPairedAndHoldTheSphere) {
    const double r = 0.9;
    const MeshData m = cutMesh(Shape::sphere(r), {2, 2, 2});
    const auto report = MeshChecker::check(m);
    EXPECT_TRUE(report.problems.empty()) << report.problems.front();
    EXPECT_EQ(report.cells, 8);
    EXPECT_EQ(report.surfaceCells, 8);

    const auto cells = measure(m);
    double volume = 0;
    for (int c = 0; c < 8; ++c) {
        volume += cells[size_t(c)].volume;
        EXPECT_LT(glm::length(cells[size_t(c)].areaVector), 1e-3) << "cell " << c << " is not closed";
        // Cell (x, y, z) faces exactly its three neighbours (x^1, y, z), (x, y^1, z), (x, y, z^1).
        for (int bit : {4, 2, 1}) {
            const int n = c ^ bit;
            ASSERT_TRUE(cells[size_t(c)].area.count(n)) << "cell " << c << " has no cap towards " << n;
            EXPECT_NEAR(cells[size_t(c)].area.at(n), cells[size_t(n)].area.at(c), 1e-9);
            // Each cap is a quarter of the sphere's middle section.
            EXPECT_NEAR(cells[size_t(c)].area.at(n), M_PI * r * r / 4, 0.03);
        }
    }
    // The cut surface lies inside the true one, a little short of its volume.
    const double sphere = 4.0 / 3.0 * M_PI * r * r * r;
    EXPECT_NEAR(volume, sphere, 0.04 * sphere);
}

TEST(Cutter, SolidFillingTheGridGivesBoxCells) {
    const MeshData m = cutMesh(Shape::box({3, 3, 3}), {2, 2, 2}, 4);
    EXPECT_TRUE(MeshChecker::check(m).problems.empty());
    const auto cells = measure(m);
    for (int c = 0; c < 8; ++c) {
        const CellMeasure& cell = cells[size_t(c)];
        EXPECT_NEAR(cell.volume, 1, 1e-9);
        EXPECT_NEAR(cell.area.at(-1000), 3, 1e-9) << "three sides on the grid's border are outer faces";
        EXPECT_EQ(cell.area.size(), 4u);
        EXPECT_NEAR(cell.wireLength, 12, 1e-9) << "the wire runs once along each of the twelve edges";
    }
}

TEST(Cutter, CellsTheSolidBarelyReachesStayEmpty) {
    // The box pokes 1 % into the second cell: that cell stays empty, and the
    // first cell's side towards it becomes an outer face.
    const MeshData m = cutMesh(Shape::box({0.505, 2, 2}).move(-0.495, 0, 0), {2, 1, 1}, 10);
    EXPECT_TRUE(MeshChecker::check(m).problems.empty());
    EXPECT_TRUE(m.padFacesSurfaces[0]);
    EXPECT_FALSE(m.padFacesSurfaces[1]);
    EXPECT_FALSE(m.padLinesIndices[1]);
    const auto cells = measure(m);
    EXPECT_EQ(cells[0].area.size(), 1u) << "no inner face towards the empty cell";
    EXPECT_NEAR(cells[0].volume, 1, 1e-9);
    EXPECT_LT(glm::length(cells[0].areaVector), 1e-9);
}

TEST(Cutter, SameShapeGivesTheSameBytes) {
    const Shape shape = Shape::torus(0.9, 0.35).turn({1, 1, 0}, 30).paint(3);
    const Cutter::Result a = Cutter::cut(shape, {3, 3, 2}, 1.0, {});
    const Cutter::Result b = Cutter::cut(shape, {3, 3, 2}, 1.0, {});
    EXPECT_EQ(a.text, b.text);
    EXPECT_GT(a.triangles, 0u);
}

TEST(Cutter, ClosedTriangleMeshCutsLikeTheSolidItBounds) {
    // A box as twelve triangles, once wound outwards and once inwards, against the box's own distance.
    const double h = 0.77;
    std::vector<dvec3> corners;
    for (int i = 0; i < 8; ++i) corners.push_back({i & 1 ? h : -h, i & 2 ? h : -h, i & 4 ? h : -h});
    double boxVolume = 0;
    for (const auto& cell : measure(cutMesh(Shape::box({h, h, h}), {2, 2, 2}, 5))) boxVolume += cell.volume;
    EXPECT_NEAR(boxVolume, 8 * h * h * h, 0.05 * 8 * h * h * h);
    const std::vector<std::array<int, 3>> outwards = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                                      {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
    std::vector<std::array<int, 3>> inwards;
    for (const auto& t : outwards) inwards.push_back({t[0], t[2], t[1]});
    for (const auto& triangles : {outwards, inwards}) {
        const MeshData m = cutMesh(Shape::mesh(corners, triangles), {2, 2, 2}, 5);
        EXPECT_TRUE(MeshChecker::check(m).problems.empty());
        double volume = 0;
        for (const auto& cell : measure(m)) volume += cell.volume;
        EXPECT_NEAR(volume, boxVolume, 1e-6);
    }
}

namespace {

// A solid painted in two parts: the painted faces must end where the parts
// meet, not on the sub-cubes the cutter samples on (a sub-cube here is 1/7).
struct SeamCase {
    const char* name;
    std::function<Shape()> make;
    std::function<double(const dvec3&)> side; // below 0 where the first paint belongs, above 0 the second
    double tolerance;                         // how far a face may reach past the seam
    int first, second;
    double areaLow, areaHigh; // bounds of the area of the second paint's faces (the lattice blunts edges)
};

constexpr double STORED = 2e-3; // positions are stored to 1e-3
const dvec3 SLANT(std::cos(25 * M_PI / 180), std::sin(25 * M_PI / 180), 0);

const SeamCase SEAMS[] = {
    // Two blocks side by side: the seam crosses flat faces between sample planes.
    {"straight seam across flat faces",
     [] {
         return Shape::box({0.565, 0.6, 0.6}).move(-0.335, 0, 0).paint(PaintAtlas::RED) |
                Shape::box({0.335, 0.6, 0.6}).move(0.565, 0, 0).paint(PaintAtlas::WHITE);
     },
     [](const dvec3& p) { return p.x - 0.23; }, STORED, PaintAtlas::RED, PaintAtlas::WHITE,
     0.95 * 4.656, 4.656},
    // A ball cut by a slanted plane: the seam crosses a curved surface askew to the samples.
    {"slanted seam across a ball",
     [] {
         const Shape ball = Shape::sphere(0.9);
         const Shape side = Shape::box({2, 2, 2}).move(2.1, 0, 0).turn({0, 0, 1}, 25);
         return (ball - side).paint(PaintAtlas::BLUE) | (ball & side).paint(PaintAtlas::YELLOW);
     },
     [](const dvec3& p) { return glm::dot(p, SLANT) - 0.1; }, STORED, PaintAtlas::BLUE, PaintAtlas::YELLOW,
     0.95 * 2 * M_PI * 0.9 * 0.8, 2 * M_PI * 0.9 * 0.8},
    // A square plate standing out less than a sub-cube from a block's front: its
    // side walls blur over the samples, but its paint stays within them.
    {"thin plate on a flat face",
     [] {
         return Shape::box({0.9, 0.9, 0.45}, 0.12).paint(PaintAtlas::RED) |
                Shape::box({0.3, 0.3, 0.05}).move(0, 0, -0.46).paint(PaintAtlas::WHITE);
     },
     [](const dvec3& p) { return p.z > -0.4 ? -1 : 0.3 - std::max(std::abs(p.x), std::abs(p.y)); }, 0.06,
     PaintAtlas::RED, PaintAtlas::WHITE, 0.6 * 0.6, 0.6 * 0.6 + 4 * 0.6 * 0.06},
};

void PrintTo(const SeamCase& seam, std::ostream* out) { *out << seam.name; }

class CutterSeam : public testing::TestWithParam<SeamCase> {};

// The paint of the atlas tile that texture coordinate (u, v) of a mesh record lies in.
int paintOf(double u, double v) {
    const int column = int(std::floor(u * PaintAtlas::TILES));
    const int row = int(std::floor((1 - v) * PaintAtlas::TILES)); // the record counts v from the top
    return row * PaintAtlas::TILES + column;
}

} // namespace

TEST_P(CutterSeam, PaintedFacesEndAtTheSeam) {
    const SeamCase& seam = GetParam();
    const MeshData m = cutMesh(seam.make(), {2, 2, 2}, 7);
    ASSERT_TRUE(MeshChecker::check(m).problems.empty()) << MeshChecker::check(m).problems.front();
    std::map<int, double> area;
    int strays = 0;
    for (size_t c = 0; c < m.padFacesSurfaces.size(); ++c) {
        if (!m.padFacesSurfaces[c]) continue;
        for (size_t g = 0; g < m.padFacesSurfaces[c]->size(); ++g) {
            if ((*m.padFacesSurfaces[c])[g] >= 0) continue;
            const auto& list = *(*m.padFacesIndices[c])[g];
            for (size_t t = 0; t < list.size(); t += 3) {
                double u = 0, v = 0;
                for (int k = 0; k < 3; ++k) {
                    u += (*m.uvs)[2 * list[t + k]] / 3;
                    v += (*m.uvs)[2 * list[t + k] + 1] / 3;
                }
                const int paint = paintOf(u, v);
                ASSERT_TRUE(paint == seam.first || paint == seam.second) << "paint " << paint;
                const dvec3 a = vertex(m, list[t]), b = vertex(m, list[t + 1]), d = vertex(m, list[t + 2]);
                area[paint] += glm::length(glm::cross(b - a, d - a)) / 2;
                for (const dvec3& p : {a, b, d}) {
                    const double side = seam.side(p);
                    if (paint == seam.first ? side > seam.tolerance : side < -seam.tolerance) {
                        if (++strays <= 3)
                            ADD_FAILURE() << "a face of paint " << paint << " reaches " << side
                                          << " across the seam at (" << p.x << ", " << p.y << ", " << p.z << ")";
                    }
                }
            }
        }
    }
    EXPECT_EQ(strays, 0) << "corners of painted faces across the seam";
    EXPECT_GT(area[seam.first], 1);
    EXPECT_GT(area[seam.second], seam.areaLow);
    EXPECT_LT(area[seam.second], seam.areaHigh);
}

INSTANTIATE_TEST_SUITE_P(Seams, CutterSeam, testing::ValuesIn(SEAMS), platform::TestNames());

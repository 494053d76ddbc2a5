/*
 * Feeds small hand-written mesh records through MeshTextReader and checks what MeshChecker reports
 * about them. One builder lays three cells in a row to test how cells face and connect to each
 * other; the other fills a single cell to test triangle shape, normals and paint. The case tables
 * name a part of the expected message, or null where the record must pass. Only the first problem
 * is compared, so a faulty record must not trip another check before the one it is meant for.
 */
#include "cutter/MeshChecker.h"
#include "cutter/PaintAtlas.h"
#include "content/MeshTextReader.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using quadrel::MeshChecker;
using quadrel::MeshData;
using quadrel::MeshTextReader;
using quadrel::PaintAtlas;

namespace {

// A vertex line: position, normal and the texture coordinates of local (s, t) in paint's tile.
std::string vertexLine(glm::dvec3 p, glm::dvec3 n, int paint = PaintAtlas::WHITE, glm::dvec2 local = {0.5, 0.5}) {
    // The default local point is the middle of the tile, which keeps fixtures that are not about
    // paint away from the tile's edges.
    const glm::dvec2 uv = PaintAtlas::uv(paint, local);
    char line[160];
    std::snprintf(line, sizeof line, "%.4f,%.4f,%.4f,%.4f,%.4f,%.4f,%.5f,%.5f", p.x, p.y, p.z, n.x, n.y, n.z, uv.x,
                  uv.y);
    return line;
}

// Three cells in a row along x. Each cell block is given as its lines; the
// vertices are one triangle per cell facing -z (0..2, 3..5, 6..8) and one
// facing +z (9..11).
std::string text(const std::vector<std::vector<std::string>>& cells) {
    // The header must agree with what follows: three vertices for each of the three cells plus the
    // front triangle make 12. Callers pass three cell blocks, and an empty one leaves just its
    // closing dash.
    std::string t = "3,1,1\r\n12\r\n";
    const glm::dvec3 back(0, 0, -1), front(0, 0, 1);
    for (int c = 0; c < 3; ++c) {
        const double x = c;
        // Going from (x, 0) to (x, 1) and then to (x + 1, 0) makes the cross product point to -z,
        // like the back normal. Listing the corners as 0,2,1 turns it round.
        t += vertexLine({x, 0, 0}, back) + "\r\n" + vertexLine({x, 1, 0}, back) + "\r\n" +
             vertexLine({x + 1, 0, 0}, back) + "\r\n";
    }
    t += vertexLine({0, 0, 0}, front) + "\r\n" + vertexLine({1, 0, 0}, front) + "\r\n" +
         vertexLine({0, 1, 0}, front) + "\r\n";
    for (const auto& lines : cells) {
        for (const auto& l : lines) t += l + "\r\n";
        t += "-\r\n";
    }
    return t;
}

std::vector<std::string> check(const std::string& mesh) {
    MeshData m;
    std::string error;
    // This is not an ASSERT because that returns without a value, which a function returning a
    // vector does not allow.
    EXPECT_TRUE(MeshTextReader::read(mesh, m, error)) << error;
    return MeshChecker::check(m).problems;
}

struct Case {
    const char* what;
    std::vector<std::vector<std::string>> cells;
    const char* problem; // a part of the expected first problem, or null for none
};

} // namespace

TEST(MeshChecker, FindsWhatMakesAnObjectUnplayable) {
    // M lists outer faces, x_y_z the inner faces towards that cell, and :w: the wire. In the case
    // joined only through an inner cell, cell 1 has no M list: cells 0 and 2 are connected through
    // it, but not by surface cells alone.
    const std::vector<Case> cases = {
        {"three connected surface cells",
         {{"M:0,1,2", "1_0_0:0,1,2", ":w:0,1"}, {"M:3,4,5", "0_0_0:3,4,5", "2_0_0:3,4,5", ":w:3,4"},
          {"M:6,7,8", "1_0_0:6,7,8", ":w:6,7"}},
         nullptr},
        {"an inner face without its mirror",
         {{"M:0,1,2", "1_0_0:0,1,2", ":w:0,1"}, {"M:3,4,5", ":w:3,4"}, {}},
         "faces cell 1, which has no face back"},
        {"a cell cut off from the rest",
         {{"M:0,1,2", "1_0_0:0,1,2", ":w:0,1"}, {"M:3,4,5", "0_0_0:3,4,5", ":w:3,4"}, {"M:6,7,8", ":w:6,7"}},
         "cell 2 is not connected"},
        {"surface cells joined only through an inner cell",
         {{"M:0,1,2", "1_0_0:0,1,2", ":w:0,1"}, {"0_0_0:3,4,5", "2_0_0:3,4,5", ":w:3,4"},
          {"M:6,7,8", "1_0_0:6,7,8", ":w:6,7"}},
         "surface cell 2 is not connected to surface cell 0 through surface cells"},
        {"a triangle wound against its normals",
         {{"M:0,2,1", ":w:0,1"}, {}, {}},
         "wound against its normals"},
        {"a triangle without area",
         {{"M:0,0,1", ":w:0,1"}, {}, {}},
         "without area"},
        {"an inner face towards the cell itself",
         {{"M:0,1,2", "0_0_0:0,1,2", ":w:0,1"}, {}, {}},
         "towards itself"},
        {"no cell with triangles", {{":w:0,1"}, {}, {}}, "no cell has triangles"},
        {"only inner faces", {{"1_0_0:0,1,2", ":w:0,1"}, {"0_0_0:3,4,5", ":w:3,4"}, {}}, "no cell has an outer face"},
    };
    for (const Case& c : cases) {
        const auto problems = check(text(c.cells));
        if (!c.problem) {
            // The message is evaluated only when the expectation fails, so front() is not called
            // on an empty list.
            EXPECT_TRUE(problems.empty()) << c.what << ": " << problems.front();
            continue;
        }
        ASSERT_FALSE(problems.empty()) << c.what;
        EXPECT_NE(problems.front().find(c.problem), std::string::npos) << c.what << ": " << problems.front();
    }
}

TEST(MeshChecker, CountsCellsSurfaceCellsAndTriangles) {
    MeshData m;
    std::string error;
    ASSERT_TRUE(MeshTextReader::read(text({{"M:0,1,2", "1_0_0:0,1,2", ":w:0,1"},
                                           {"0_0_0:3,4,5", "M:3,4,5;3,4,5", ":w:3,4"}, {}}),
                                     m, error))
        << error;
    // Cell 0 gives 1 + 1 triangles and cell 1 gives 1 + 2, five in all. The repeated triangle
    // counts twice; the wire and the empty third cell add nothing.
    const auto report = MeshChecker::check(m);
    EXPECT_TRUE(report.problems.empty());
    EXPECT_EQ(report.cells, 2);
    EXPECT_EQ(report.surfaceCells, 2);
    EXPECT_EQ(report.triangles, 5u);
}

namespace {

// One cell holding the outer triangles "M:..." over the given vertices.
std::string oneCell(const std::vector<std::string>& vertices, const std::string& triangles) {
    std::string t = "2,2,2\r\n" + std::to_string(vertices.size()) + "\r\n";
    for (const auto& v : vertices) t += v + "\r\n";
    t += "M:" + triangles + "\r\n:w:0,1\r\n-\r\n";
    // The 2x2x2 grid has eight cells, so seven empty blocks must follow the filled one.
    for (int c = 1; c < 8; ++c) t += "-\r\n";
    return t;
}

glm::dvec3 tilted(double degrees) {
    // The normal leans from +z towards +x and keeps unit length, so the angle given is also the
    // jump against a corner that carries up.
    const double a = glm::radians(degrees);
    return {std::sin(a), 0, std::cos(a)};
}

} // namespace

TEST(MeshChecker, FindsSliversNormalJumpsAndPaintLeaks) {
    const glm::dvec3 up(0, 0, 1);
    // Two triangles on the unit square's diagonal from (1, 0) to (0, 1); the second one's corners on the diagonal
    // are vertices of their own (2 and 3) with normals of their own.
    // The second triangle's far corner rises by fold; a zero seamNormal gives its corners its face normal.
    auto square = [&](glm::dvec3 seamNormal, double fold) {
        const glm::dvec3 far(1, 1, fold);
        // Taken in the order of triangle 2,4,3, the cross product is (-fold, -fold, 1) before
        // normalising. The normal therefore agrees with the winding and equals up when fold is 0.
        const glm::dvec3 face = glm::normalize(glm::cross(far - glm::dvec3(1, 0, 0),
                                                          glm::dvec3(0, 1, 0) - glm::dvec3(1, 0, 0)));
        if (seamNormal == glm::dvec3(0)) seamNormal = face;
        // Vertices 1 and 2 share a position, as do 5 and 3, but the two triangles share no index.
        // A jump across the diagonal can only be found by matching corners by position.
        return oneCell({vertexLine({0, 0, 0}, up), vertexLine({1, 0, 0}, up), vertexLine({1, 0, 0}, seamNormal),
                        vertexLine({0, 1, 0}, seamNormal), vertexLine(far, face), vertexLine({0, 1, 0}, up)},
                       "0,1,5;2,4,3");
    };
    struct Fault {
        const char* what;
        std::string mesh;
        const char* problem; // a part of the expected first problem, or null for none
    };
    // The needle's angle is atan(0.02 / 0.5), about 2.29 degrees. The first triangle and the speck
    // both have 45 degree corners, so only area separates them: 0.015 * 0.015 / 2 = 1.125e-4
    // passes, while 0.01 * 0.01 / 2 = 5e-5 is reported.
    const std::vector<Fault> faults = {
        {"a small, well shaped triangle",
         oneCell({vertexLine({0, 0, 0}, up), vertexLine({0.015, 0, 0}, up), vertexLine({0, 0.015, 0}, up)}, "0,1,2"),
         nullptr},
        {"a needle of 2.3 degrees",
         oneCell({vertexLine({0, 0, 0}, up), vertexLine({1, 0, 0}, up), vertexLine({0.5, 0.02, 0}, up)}, "0,1,2"),
         "sliver triangle (smallest angle 2.29"},
        {"a speck of 5e-5 of the cell's face",
         oneCell({vertexLine({0, 0, 0}, up), vertexLine({0.01, 0, 0}, up), vertexLine({0, 0.01, 0}, up)}, "0,1,2"),
         "sliver triangle (smallest angle 45.00 degrees, area 5e-05)"},
        {"one flat square, its normals shared", square(up, 0), nullptr},
        {"normals turning 20 degrees on a flat square", square(tilted(20), 0), nullptr},
        {"normals jumping 40 degrees on a flat square", square(tilted(40), 0), "jump by 40 degrees across a smooth edge"},
        {"normals jumping 40 degrees along a fold of 10 degrees", square(tilted(40), std::tan(glm::radians(10.0))),
         "jump by 40 degrees"},
        {"a hard edge where the square folds by 60 degrees", square(glm::dvec3(0), std::tan(glm::radians(60.0))),
         nullptr},
        {"a corner on the seam that samples the other paint",
         oneCell({vertexLine({0, 0, 0}, up), vertexLine({1, 0, 0}, up, PaintAtlas::RED), vertexLine({0, 1, 0}, up)},
                 "0,1,2"),
         "samples two paints"},
        {"a corner in its paint's margin, where filtering reaches the next tile",
         oneCell({vertexLine({0, 0, 0}, up), vertexLine({1, 0, 0}, up), "0,1,0,0,0,1,0.004,0.875"}, "0,1,2"),
         "samples a paint's margin"},
    };
    for (const Fault& f : faults) {
        MeshData m;
        std::string error;
        ASSERT_TRUE(MeshTextReader::read(f.mesh, m, error)) << f.what << ": " << error;
        const auto problems = MeshChecker::check(m).problems;
        if (!f.problem) {
            EXPECT_TRUE(problems.empty()) << f.what << ": " << problems.front();
            continue;
        }
        ASSERT_FALSE(problems.empty()) << f.what;
        EXPECT_NE(problems.front().find(f.problem), std::string::npos) << f.what << ": " << problems.front();
    }
}

#include "cutter/MeshChecker.h"
#include "content/MeshTextReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using quadrel::MeshChecker;
using quadrel::MeshData;
using quadrel::MeshTextReader;

namespace {

// Three cells in a row along x. Each cell block is given as its lines; the
// vertices are one triangle per cell facing -z (0..2, 3..5, 6..8) and one
// facing +z (9..11).
std::string text(const std::vector<std::vector<std::string>>& cells) {
    std::string t = "3,1,1\r\n12\r\n";
    for (int c = 0; c < 3; ++c) {
        const double x = c;
        t += std::to_string(x) + ",0,0,0,0,-1,0,0\r\n";
        t += std::to_string(x) + ",1,0,0,0,-1,0,1\r\n";
        t += std::to_string(x + 1) + ",0,0,0,0,-1,1,0\r\n";
    }
    t += "0,0,0,0,0,1,0,0\r\n1,0,0,0,0,1,1,0\r\n0,1,0,0,0,1,0,1\r\n";
    for (const auto& lines : cells) {
        for (const auto& l : lines) t += l + "\r\n";
        t += "-\r\n";
    }
    return t;
}

std::vector<std::string> check(const std::string& mesh) {
    MeshData m;
    std::string error;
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
    const auto report = MeshChecker::check(m);
    EXPECT_TRUE(report.problems.empty());
    EXPECT_EQ(report.cells, 2);
    EXPECT_EQ(report.surfaceCells, 2);
    EXPECT_EQ(report.triangles, 5u);
}

/*
 * Feeds mesh texts to the reader and checks either the finished record or the words of the error.
 * A text holds the sides, the vertex count, one line per vertex and then a block per cell with
 * face groups, wires and a closing "-". Many cases take a good fixture and replace one line, so
 * that the expected reason belongs to that line. Larger texts are read with several thread counts,
 * which must change neither the record nor the reason.
 */
#include "content/MeshTextReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using quadrel::MeshData;
using quadrel::MeshTextReader;

namespace {

// Two cells side by side along x, each a triangle of a unit square with its wire.
// Cell 0 names cell 1 as neighbour by grid position, cell 1 names cell 0; cell 1's
// outer group is "M1" and still shows picture 0.
const char* const LINES[] = {
    "2,1,1",
    "4",
    "0,0,0,0,0,-1,0,0",
    "1,0,0,0,0,-1,1,0",
    "0,1,0,0,0,-1,0,1",
    "1,1,0,0,0,-1,1,0.25",
    "M:0,1,2",
    "1_0_0:",
    ":a:0,1,2,0",
    "-",
    "M1:1,3,2;2,1,0",
    ":b:3",
    "0_0_0:",
    ":c:1,3,2",
    "-",
};

// The last line gets no ending, so the fixture also shows that the final "-" may close the text
// without a line break.
std::string joined(const std::vector<std::string>& lines, const char* end) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (i + 1 < lines.size()) text += end;
    }
    return text;
}

const char* const c_ends[] = {"\r\n", "\n"};

std::vector<std::string> fixtureLines() { return {std::begin(LINES), std::end(LINES)}; }

std::string fixture(const char* end = "\r\n") { return joined(fixtureLines(), end); }

// The fixture with line `at` (0-based) replaced, or removed when `with` is null.
std::string fixtureWith(size_t at, const char* with) {
    auto lines = fixtureLines();
    if (with) lines[at] = with;
    else lines.erase(lines.begin() + at);
    return joined(lines, "\r\n");
}

// EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value. After a
// failed read the record is still returned, with the error text in the test output.
MeshData readOk(const std::string& text) {
    MeshData m;
    std::string error;
    EXPECT_TRUE(MeshTextReader::read(text, m, error)) << error;
    return m;
}

} // namespace

TEST(MeshTextReader, ReadsPartitionVerticesGroupsAndWires) {
    const MeshData m = readOk(fixture());
    EXPECT_EQ(m.partition, (std::array<uint32_t, 4>{2, 1, 1, 4}));
    // Vertex 3 starts at 3 x 3 = 9 in the flat lists, so entry 9 is its x and entry 11 its z.
    EXPECT_EQ((*m.vertices)[9], 1);   // vertex 3 x
    EXPECT_EQ((*m.normals)[11], -1);  // vertex 3 normal z
    // v counts from the bottom in the text; the record stores 1 - v.
    EXPECT_EQ(*m.uvs, (std::vector<double>{0, 1, 1, 1, 0, 0, 1, 0.75}));

    // An M group is stored as -1000, a group named by grid position as the number of that cell,
    // here 1_0_0 as 1.
    EXPECT_EQ(*m.padFacesSurfaces[0], (std::vector<int32_t>{-1000, 1}));
    EXPECT_EQ(*m.padFacesSurfaces[1], (std::vector<int32_t>{-1000, 0})) << "M1 still gives picture 0";
    ASSERT_EQ(m.padFacesIndices[1]->size(), 2u);
    EXPECT_EQ(*(*m.padFacesIndices[1])[0], (std::vector<uint32_t>{1, 3, 2, 2, 1, 0}));
    EXPECT_TRUE((*m.padFacesIndices[1])[1]->empty()) << "a group without triangles keeps its code";

    // ":a:0,1,2,0" is three segments; ":b:3" none; ":c:1,3,2" two.
    EXPECT_EQ(m.padLinesIndices[0]->size(), 18u);
    EXPECT_EQ(m.padLinesVertices[0]->size(), 84u);
    EXPECT_EQ(m.padLinesIndices[1]->size(), 12u);
    const auto& wire = *m.padLinesVertices[1];
    EXPECT_EQ((std::vector<double>(wire.begin(), wire.begin() + 7)), (std::vector<double>{1, 0, 0, 1, 1, 0, 1}));
}

TEST(MeshTextReader, AcceptsLineFeedEndingsAndIgnoresWhatFollowsTheLastCell) {
    const MeshData crlf = readOk(fixture("\r\n"));
    // Reading is over once the two cells announced by 2,1,1 are closed, so neither an extra line
    // break nor junk after the last "-" is an error.
    for (const std::string& text : {fixture("\n"), fixture("\r\n") + "\r\n", fixture("\r\n") + "\r\ntrailing junk"}) {
        const MeshData other = readOk(text);
        EXPECT_EQ(other.partition, crlf.partition);
        EXPECT_EQ(*other.uvs, *crlf.uvs);
        for (size_t c = 0; c < 2; ++c) {
            EXPECT_EQ(*other.padFacesSurfaces[c], *crlf.padFacesSurfaces[c]);
            EXPECT_EQ(*other.padLinesVertices[c], *crlf.padLinesVertices[c]);
        }
    }
}

TEST(MeshTextReader, IndicesMayCarryBlanksSignsLeadingZerosAndTrailingText) {
    // Each field is read from its front: blanks and a plus sign are passed over, "0000000002x"
    // gives 2, and the blank in "2 ," does no harm.
    const MeshData m = readOk(fixtureWith(6, "M: 0,+1,0000000002x;2 ,1,0"));
    EXPECT_EQ(*(*m.padFacesIndices[0])[0], (std::vector<uint32_t>{0, 1, 2, 2, 1, 0}));
}

TEST(MeshTextReader, LongFaceGroupKeepsEveryTriangle) {
    // Triangles of varying width, so that the ";" fall at every offset of the line.
    std::string group = "M:";
    std::vector<uint32_t> expected;
    for (uint32_t t = 0; t < 40; ++t) {
        // For t = 5 the text is "1, 1,2  ;" and the expected indices are 1, 1, 2: a triangle that
        // names a vertex twice is kept, not filtered out.
        const uint32_t a = t % 4, b = (t / 4) % 4, c = (t + 1) % 4;
        group += std::to_string(a) + "," + (t % 3 ? " " : "") + std::to_string(b) + "," + std::to_string(c);
        if (t % 5 == 0) group += "  ";
        if (t + 1 < 40) group += ";";
        expected.insert(expected.end(), {a, b, c});
    }
    const MeshData m = readOk(fixtureWith(6, group.c_str()));
    EXPECT_EQ(*(*m.padFacesIndices[0])[0], expected);
}

TEST(MeshTextReader, CodeAtOrBeyondTheCellCountIsKeptAsItStands) {
    // Such a group faces no cell; the figure draws it grey and hidden, and it opens nothing.
    for (const auto& [line, code] : {std::pair{"2_0_0:0,1,2", 2}, std::pair{"0_0_1000000000:", 1000000000}}) {
        SCOPED_TRACE(line);
        // With sides 2, 1 and 1 each grid number weighs one, so 2_0_0 gives 2, the first code past
        // cells 0 and 1, and 0_0_1000000000 gives 1000000000.
        const MeshData m = readOk(fixtureWith(7, line));
        EXPECT_EQ(*m.padFacesSurfaces[0], (std::vector<int32_t>{-1000, code}));
    }
}

TEST(MeshTextReader, EmptyCellKeepsNullLists) {
    // No vertices and two cells: the first has nothing but its "-", the second has one group
    // without triangles, which is enough to make its code list exist.
    const MeshData m = readOk("1,1,2\r\n0\r\n-\r\n0_0_0:\r\n-");
    EXPECT_FALSE(m.padFacesSurfaces[0]);
    EXPECT_FALSE(m.padFacesIndices[0]);
    EXPECT_FALSE(m.padLinesVertices[0]);
    EXPECT_FALSE(m.padLinesIndices[0]);
    EXPECT_EQ(*m.padFacesSurfaces[1], (std::vector<int32_t>{0}));
    EXPECT_FALSE(m.padLinesIndices[1]) << "a group without triangles needs no wire";
}

TEST(MeshTextReader, MalformedTextsFailWithTheirReasonAndLeaveTheRecordAlone) {
    // Two of these lines hold more characters than three of the shortest vertex lines, so the
    // vertex count passes the check against the text's length and the missing third line gives the
    // reason.
    const std::string longVertex = "0.000000000,0.000000000,0.000000000,0,0,-1,0,0";
    std::string endlessWire = ":a:0";
    for (size_t i = 0; i <= MeshTextReader::MAX_WIRE_SEGMENTS; ++i) endlessWire += ",1";
    // The reasons are pieces of the error and fix its numbering: lines and the numbers within a
    // line count from 1, vertices and cells from 0. They also fix which check speaks: 64,64,64
    // passes the side check and fails on its product, 262144 cells.
    const struct {
        const char* what;
        std::string text;
        const char* reason;
    } cases[] = {
        {"empty text", "", "line 0: the text is empty"},
        {"partition only", "2,1,1\r\n", "ends before the vertex count"},
        {"truncated vertex lines", "1,1,1\r\n3\r\n" + longVertex + "\r\n" + longVertex + "\r\n",
         "line 4: the text ends after 2 of 3 vertex lines"},
        {"truncated cell blocks", fixture().substr(0, fixture().rfind("M1")), "ends in cell 1 of 2"},
        {"last cell without its end line", fixtureWith(14, nullptr), "ends in cell 1 of 2"},
        {"side of 0", fixtureWith(0, "0,1,1"), "each side must be 1 to 64"},
        {"side of 65", fixtureWith(0, "65,1,1"), "each side must be 1 to 64"},
        {"side past 64 bits", fixtureWith(0, "99999999999999999999999,1,1"), "each side must be 1 to 64"},
        {"two sides only", fixtureWith(0, "2,1"), "each side must be 1 to 64"},
        {"huge partition", fixtureWith(0, "64,64,64"), "262144 cells, more than 32768"},
        {"vertex count not a number", fixtureWith(1, "many"), "is not a number of vertices"},
        {"negative vertex count", fixtureWith(1, "-4"), "is not a number of vertices"},
        {"vertex count over the limit", fixtureWith(1, "4000001"), "4000001 is more than 4000000"},
        {"vertex count the text cannot hold", fixtureWith(1, "4000000"), "characters left can hold"},
        {"vertex line short of a number", fixtureWith(3, "1,0,0,0,0,-1,1"), "vertex 1 \"1,0,0,0,0,-1,1\": number 8"},
        {"vertex line with an empty field", fixtureWith(3, "1,,0,0,0,-1,1,0"), "number 2 of 8 is missing"},
        {"triangle index out of range", fixtureWith(6, "M:0,1,4"), "line 7: vertex index 4 is not below the vertex count 4"},
        {"negative triangle index", fixtureWith(6, "M:0,-1,2"), "vertex index -1 is not below"},
        {"triangle index not a number", fixtureWith(6, "M:0,x,2"), "vertex index \"x\" is not a number"},
        {"triangles without indices", fixtureWith(6, "M:;;;;;;"), "vertex index \"\" is not a number"},
        {"triangle of two indices", fixtureWith(6, "M:0,1"), "fewer than three indices"},
        {"triangle of four indices", fixtureWith(6, "M:0,1,2,3"), "more than three indices"},
        {"short triangle before another", fixtureWith(6, "M:0,1;2,1,0"), "triangle \"0,1\" has fewer than three"},
        {"ten-digit index out of range", fixtureWith(6, "M:0,1,4294967296"), "vertex index 4294967296 is not below"},
        {"wire index out of range", fixtureWith(8, ":a:0,1,9"), "vertex index 9 is not below"},
        {"wire line without indices", fixtureWith(8, ":a"), "has no \":\" before its indices"},
        {"face-group line without ':'", fixtureWith(7, "1_0_0"), "face-group line \"1_0_0\" has no \":\""},
        {"control bytes are not echoed", fixtureWith(7, "1_0_0\x1b[2J"), "face-group line \"1_0_0?[2J\" has no"},
        {"blank line in a cell", fixtureWith(7, ""), "face-group line \"\" has no \":\""},
        {"code below -1000", fixtureWith(7, "0_-2000_0:"), "gives -2000, below -1000"},
        {"code far out of range", fixtureWith(7, "0_0_99999999999:"), "is neither M... nor i_j_k"},
        {"code past what a code can hold", fixtureWith(7, "1000000000_1000000000_1000000000:"),
         "gives 3000000000, above 2147483647"},
        {"code of two numbers", fixtureWith(7, "1_0:"), "is neither M... nor i_j_k"},
        {"triangles without a wire", fixtureWith(8, nullptr), "cell 0 has triangles but no wire segment"},
        {"wire segments beyond the limit", fixtureWith(8, endlessWire.c_str()), "more than 524288 wire segments"},
    };
    for (const auto& c : cases) {
        // Read on several threads, a text gives the reason of its first bad line all the same.
        for (const unsigned parts : {1u, 2u, 5u}) {
            SCOPED_TRACE(std::string(c.what) + " on " + std::to_string(parts) + " threads");
            MeshData m;
            // The sevens match none of the texts, so a partition written before the failure was
            // found would show in the check below.
            m.partition = {7, 7, 7, 7};
            std::string error;
            EXPECT_FALSE(MeshTextReader::read(c.text, m, error, parts));
            EXPECT_NE(error.find(c.reason), std::string::npos) << "error was: " << error;
            EXPECT_EQ(m.partition, (std::array<uint32_t, 4>{7, 7, 7, 7}));
            EXPECT_FALSE(m.vertices);
        }
    }
}

namespace {

// A mesh text of cells cells in a row along z, each with vertsPerCell vertices, a face group of a fan of
// triangles, a group facing the next cell and a wire through its vertices; each of bad replaces a line
// (counted from 0). Lines end in CR LF, or in LF when the first replaced line's number is odd.
std::string rowOfCells(int cells, int vertsPerCell, std::vector<std::pair<size_t, const char*>> bad = {}) {
    // Position 0 holds the sides and position 1 the vertex count, so vertex v is at position v + 2
    // and cell c starts at 2 + cells x vertsPerCell + 4c.
    std::vector<std::string> lines{"1,1," + std::to_string(cells), std::to_string(cells * vertsPerCell)};
    // Vertex 14 begins "1.14,-14,1e-3": widths change from vertex to vertex, so the lines cannot
    // be found by a fixed stride.
    for (int i = 0; i < cells * vertsPerCell; ++i)
        lines.push_back(std::to_string(i % 13) + "." + std::to_string(i % 997) + ",-" + std::to_string(i) + ",1e-3," +
                        "0,0,-1,0." + std::to_string(i % 10) + "," + std::to_string(i % 2));
    for (int c = 0; c < cells; ++c) {
        const int base = c * vertsPerCell;
        std::string fan = "M:", wire = ":w:";
        // The fan turns around the cell's first vertex: with 30 vertices k runs from 1 to 28 and
        // gives 28 triangles, beginning with 0,1,2 in cell 0.
        for (int k = 1; k + 1 < vertsPerCell; ++k)
            fan += std::to_string(base) + "," + std::to_string(base + k) + "," + std::to_string(base + k + 1) +
                   (k + 2 < vertsPerCell ? ";" : "");
        for (int k = 0; k < vertsPerCell; ++k) wire += std::to_string(base + k) + (k + 1 < vertsPerCell ? "," : "");
        // The tests' position sums rely on exactly four lines per cell. The remainder makes the
        // last cell name cell 0 as its neighbour.
        lines.insert(lines.end(), {fan, "0_0_" + std::to_string((c + 1) % cells) + ":", wire, "-"});
    }
    for (const auto& [line, with] : bad) lines[line] = with;
    return joined(lines, c_ends[bad.empty() ? 0 : bad[0].first % 2]);
}

} // namespace

TEST(MeshTextReader, ThreadsChangeNeitherTheRecordNorTheReason) {
    // Both pointers of a cell must be null or both set before their contents are compared. A
    // failed ASSERT leaves this lambda alone, so the calling test goes on with the next list.
    const auto sameLists = [](const auto& a, const auto& b) {
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            ASSERT_EQ(bool(a[i]), bool(b[i])) << "cell " << i;
            if (a[i]) {
                EXPECT_EQ(*a[i], *b[i]) << "cell " << i;
            }
        }
    };
    const std::string text = rowOfCells(40, 30);
    MeshData alone = readOk(text);
    for (const unsigned parts : {2u, 3u, 8u}) {
        SCOPED_TRACE(std::to_string(parts) + " threads");
        MeshData m;
        std::string error;
        ASSERT_TRUE(MeshTextReader::read(text, m, error, parts)) << error;
        EXPECT_EQ(m.partition, alone.partition);
        EXPECT_EQ(*m.vertices, *alone.vertices);
        EXPECT_EQ(*m.normals, *alone.normals);
        EXPECT_EQ(*m.uvs, *alone.uvs);
        sameLists(m.padFacesSurfaces, alone.padFacesSurfaces);
        sameLists(m.padLinesVertices, alone.padLinesVertices);
        sameLists(m.padLinesIndices, alone.padLinesIndices);
        // A cell's entry is a list of pointers, one per group. sameLists would compare those
        // pointers and not the indices behind them, so the groups are followed one by one.
        ASSERT_EQ(m.padFacesIndices.size(), alone.padFacesIndices.size());
        for (size_t cell = 0; cell < m.padFacesIndices.size(); ++cell)
            for (size_t g = 0; g < alone.padFacesIndices[cell]->size(); ++g)
                EXPECT_EQ(*(*m.padFacesIndices[cell])[g], *(*alone.padFacesIndices[cell])[g]);
    }

    // The first bad line gives the reason however the lines fall to the threads.
    const size_t vertexLines = 40 * 30;
    // The case below cuts this just after a line break, so the last line kept is whole: the sides,
    // the count and 834 vertices make 836 lines.
    const std::string cutVertexLines = rowOfCells(40, 30);
    // Where two lines are bad, the one nearer the start of the text gives the reason, even when it
    // is listed second. A face group put in place of a wire or an end line is readable in itself,
    // so the error names the cell and not that line.
    const struct {
        const char* what;
        std::string text;
        const char* reason;
    } cases[] = {
        {"the last vertex line", rowOfCells(40, 30, {{vertexLines + 1, "0,0"}}), "line 1202: vertex 1199 \"0,0\""},
        {"an early and a late bad vertex", rowOfCells(40, 30, {{1100, "0"}, {40, "1,2,x"}}),
         "line 41: vertex 38 \"1,2,x\": number 3"},
        {"a bad vertex before a bad cell", rowOfCells(40, 30, {{vertexLines + 50, "M:x"}, {700, "1,2,x"}}),
         "line 701: vertex 698"},
        {"a bad index in the last cell", rowOfCells(40, 30, {{vertexLines + 2 + 39 * 4, "M:0,1,1200"}}),
         "line 1359: vertex index 1200"},
        {"a late and an early bad cell", rowOfCells(40, 30, {{vertexLines + 2 + 35 * 4, "2:"}, {vertexLines + 6, "M;"}}),
         "line 1207: face-group line \"M;\" has no"},
        {"a cell without its wire", rowOfCells(40, 30, {{vertexLines + 2 + 20 * 4 + 2, "M:0,1,2"}}),
         "cell 20 has triangles but no wire"},
        {"a cell without its end line", rowOfCells(40, 30, {{vertexLines + 2 + 39 * 4 + 3, "M:0,1,2"}}),
         "the text ends in cell 39 of 40"},
        {"vertex lines cut short", cutVertexLines.substr(0, cutVertexLines.find('\n', 25000) + 1),
         "line 836: the text ends after 834 of 1200 vertex lines"},
    };
    for (const auto& c : cases)
        for (const unsigned parts : {1u, 2u, 3u, 8u}) {
            SCOPED_TRACE(std::string(c.what) + " on " + std::to_string(parts) + " threads");
            MeshData m;
            std::string error;
            EXPECT_FALSE(MeshTextReader::read(c.text, m, error, parts));
            EXPECT_NE(error.find(c.reason), std::string::npos) << "error was: " << error;
        }
}

TEST(MeshTextReader, WireLimitCountsTheSegmentsOfAllThreads) {
    // Four cells, each well within the limit, together one segment over it.
    const size_t perCell = MeshTextReader::MAX_WIRE_SEGMENTS / 4;
    std::string text = "1,1,4\n2\n0,0,0,0,0,-1,0,0\n1,0,0,0,0,-1,1,0\n";
    for (int c = 0; c < 4; ++c) {
        text += ":w:0";
        // The line opens with index 0, so the steps go 1, 0, 1, 0 and no segment joins a vertex to
        // itself; two vertices are enough for a wire of any length.
        for (size_t k = 0; k < perCell + (c == 3 ? 1 : 0); ++k) text += k % 2 ? ",0" : ",1";
        text += "\n-\n";
    }
    for (const unsigned parts : {1u, 4u}) {
        SCOPED_TRACE(std::to_string(parts) + " threads");
        MeshData m;
        std::string error;
        EXPECT_FALSE(MeshTextReader::read(text, m, error, parts));
        EXPECT_NE(error.find("more than 524288 wire segments"), std::string::npos) << "error was: " << error;
    }
}

/*
 * Checks how MeshTextReader::read turns a line-based mesh text into a MeshData, and how it refuses
 * malformed ones. The tests start from one small two-cell text, swap or drop a single line by its
 * index, and compare the resulting lists or the error reason. Valid variants pass through readOk,
 * which prints the reader's error if the read fails. Rejected ones sit in a table whose loop also
 * checks that the caller's record is untouched. Since the tests address the shared text by
 * position, inserting or removing a line there shifts those indices.
 */
#include "pads/MeshTextReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using quadrel::MeshData;
using quadrel::MeshTextReader;

namespace {

// Two cells side by side along x, each a triangle of a unit square with its wire.
// Cell 0 names cell 1 as neighbour by grid position, cell 1 names cell 0; cell 1's
// outer group is "M1" and still shows picture 0.
const char* const kLines[] = {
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

std::string joined(const std::vector<std::string>& lines, const char* end) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        // The line end goes between lines and not after the last, so the fixture finishes on a
        // bare "-" and the reader has to accept a final line without an ending.
        if (i + 1 < lines.size()) text += end;
    }
    return text;
}

std::vector<std::string> fixtureLines() { return {std::begin(kLines), std::end(kLines)}; }

std::string fixture(const char* end = "\r\n") { return joined(fixtureLines(), end); }

// The fixture with line `at` (0-based) replaced, or removed when `with` is null.
std::string fixtureWith(size_t at, const char* with) {
    auto lines = fixtureLines();
    // The pointer is tested, not the content: "" puts a blank line in place, while nullptr takes
    // the line out and moves the later ones up by one.
    if (with) lines[at] = with;
    else lines.erase(lines.begin() + at);
    return joined(lines, "\r\n");
}

MeshData readOk(const std::string& text) {
    MeshData m;
    std::string error;
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and do not
    // compile in a function that returns one.
    EXPECT_TRUE(MeshTextReader::read(text, m, error)) << error;
    return m;
}

} // namespace

TEST(MeshTextReader, ReadsPartitionVerticesGroupsAndWires) {
    const MeshData m = readOk(fixture());
    // The three sides come first, then the vertex count from the text's second line.
    EXPECT_EQ(m.partition, (std::array<uint32_t, 4>{2, 1, 1, 4}));
    // Positions and normals are flat lists with three numbers per vertex, so vertex 3 starts at 9
    // and its z is at 11.
    EXPECT_EQ((*m.vertices)[9], 1);   // vertex 3 x
    EXPECT_EQ((*m.normals)[11], -1);  // vertex 3 normal z
    // v counts from the bottom in the text; the record stores 1 - v.
    EXPECT_EQ(*m.uvs, (std::vector<double>{0, 1, 1, 1, 0, 0, 1, 0.75}));

    // An M line gives -1000 and a line i_j_k gives a cell number: in this 2,1,1 partition "1_0_0"
    // is cell 1 and "0_0_0" is cell 0.
    EXPECT_EQ(*m.padFacesSurfaces[0], (std::vector<int32_t>{-1000, 1}));
    EXPECT_EQ(*m.padFacesSurfaces[1], (std::vector<int32_t>{-1000, 0})) << "M1 still gives picture 0";
    ASSERT_EQ(m.padFacesIndices[1]->size(), 2u);
    // The triangles of a group run on in one flat list, three indices each; the ";" between them
    // leaves no trace.
    EXPECT_EQ(*(*m.padFacesIndices[1])[0], (std::vector<uint32_t>{1, 3, 2, 2, 1, 0}));
    EXPECT_TRUE((*m.padFacesIndices[1])[1]->empty()) << "a group without triangles keeps its code";

    // ":a:0,1,2,0" is three segments; ":b:3" none; ":c:1,3,2" two.
    EXPECT_EQ(m.padLinesIndices[0]->size(), 18u);
    // Each segment takes 6 indices and 28 numbers, which is four wire vertices of seven, so three
    // segments give 18 and 84.
    EXPECT_EQ(m.padLinesVertices[0]->size(), 84u);
    EXPECT_EQ(m.padLinesIndices[1]->size(), 12u);
    const auto& wire = *m.padLinesVertices[1];
    // The first segment runs from vertex 1 to vertex 3, so its first wire vertex begins with
    // (1,0,0) and (1,1,0), followed by a 1.
    EXPECT_EQ((std::vector<double>(wire.begin(), wire.begin() + 7)), (std::vector<double>{1, 0, 0, 1, 1, 0, 1}));
}

TEST(MeshTextReader, AcceptsLineFeedEndingsAndIgnoresWhatFollowsTheLastCell) {
    const MeshData crlf = readOk(fixture("\r\n"));
    // The partition fixes how many cells are read, so nothing after the "-" that closes cell 1 may
    // matter. Inside a cell the junk line would fail as a face-group line without ":".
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
    // An index is its leading number: blanks before it and text after it are passed over, so
    // "0000000002x" and "2 " both give 2. A field that starts with a letter is still refused, as
    // the malformed "x" case shows.
    const MeshData m = readOk(fixtureWith(6, "M: 0,+1,0000000002x;2 ,1,0"));
    EXPECT_EQ(*(*m.padFacesIndices[0])[0], (std::vector<uint32_t>{0, 1, 2, 2, 1, 0}));
}

TEST(MeshTextReader, LongFaceGroupKeepsEveryTriangle) {
    // Triangles of varying width, so that the ";" fall at every offset of the line.
    std::string group = "M:";
    std::vector<uint32_t> expected;
    for (uint32_t t = 0; t < 40; ++t) {
        // Some triangles repeat an index, such as 0,0,1 at t = 0, and must be kept like the
        // others.
        const uint32_t a = t % 4, b = (t / 4) % 4, c = (t + 1) % 4;
        // At t = 5 this and the next two lines append "1, 1,2  ;": one blank because 5 % 3 is not
        // 0, and two more because 5 % 5 is.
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
        // "2_0_0" gives 2, the first number past cells 0 and 1. The second text shows that the
        // cell count sets no upper limit; the malformed cases put that limit at 2147483647.
        SCOPED_TRACE(line);
        const MeshData m = readOk(fixtureWith(7, line));
        EXPECT_EQ(*m.padFacesSurfaces[0], (std::vector<int32_t>{-1000, code}));
    }
}

TEST(MeshTextReader, EmptyCellKeepsNullLists) {
    // Two cells and no vertices: the first block is just its "-", the second has one group without
    // triangles. What a cell lacks is a null pointer and not an empty list, so users of a record
    // must test the pointer before following it.
    const MeshData m = readOk("1,1,2\r\n0\r\n-\r\n0_0_0:\r\n-");
    EXPECT_FALSE(m.padFacesSurfaces[0]);
    EXPECT_FALSE(m.padFacesIndices[0]);
    EXPECT_FALSE(m.padLinesVertices[0]);
    EXPECT_FALSE(m.padLinesIndices[0]);
    EXPECT_EQ(*m.padFacesSurfaces[1], (std::vector<int32_t>{0}));
    EXPECT_FALSE(m.padLinesIndices[1]) << "a group without triangles needs no wire";
}

TEST(MeshTextReader, MalformedTextsFailWithTheirReasonAndLeaveTheRecordAlone) {
    // Two of these 46-character lines leave enough text for three short vertex lines. The count of
    // 3 therefore gets past the check on what the remaining characters can hold, and the read
    // fails on the missing line instead.
    const std::string longVertex = "0.000000000,0.000000000,0.000000000,0,0,-1,0,0";
    std::string endlessWire = ":a:0";
    // A wire of n indices has n - 1 segments. The loop adds MAX_WIRE_SEGMENTS + 1 indices after
    // the first one, which makes one segment more than the limit.
    for (size_t i = 0; i <= MeshTextReader::MAX_WIRE_SEGMENTS; ++i) endlessWire += ",1";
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
        SCOPED_TRACE(c.what);
        MeshData m;
        // These values occur in none of the texts, so a partition written before the failure was
        // found would show up below.
        m.partition = {7, 7, 7, 7};
        std::string error;
        EXPECT_FALSE(MeshTextReader::read(c.text, m, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << "error was: " << error;
        EXPECT_EQ(m.partition, (std::array<uint32_t, 4>{7, 7, 7, 7}));
        EXPECT_FALSE(m.vertices);
    }
}

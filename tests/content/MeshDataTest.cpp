/*
 * Grows mesh records step by step and checks the lists they end up with. A test sets the three
 * sides in partition and then calls setVerts, which takes the cell count from those sides, so that
 * order matters. Vertices are filled next and wire segments added last, because a segment copies
 * the positions of its two end vertices into the cell's own wire lists.
 */
#include "content/MeshData.h"

#include <gtest/gtest.h>

#include <vector>

using quadrel::MeshData;

TEST(MeshData, NewRecordIsEmpty) {
    MeshData m;
    EXPECT_EQ(m.partition, (std::array<uint32_t, 4>{0, 0, 0, 0}));
    EXPECT_FALSE(m.vertices);
    EXPECT_FALSE(m.normals);
    EXPECT_FALSE(m.uvs);
    EXPECT_TRUE(m.padFacesSurfaces.empty());
    EXPECT_TRUE(m.padLinesIndices.empty());
}

TEST(MeshData, SetVertsSizesVertexAndCellLists) {
    const struct {
        uint32_t px, py, pz, verts;
        size_t cells;
    } cases[] = {
        {2, 3, 4, 5, 24},
        {1, 1, 1, 0, 1},  // no vertices: empty growable lists, cells still sized
        {0, 0, 0, 3, 0},  // partition not yet set: no cells
    };
    for (const auto& c : cases) {
        MeshData m;
        // The fourth entry starts at 0 because setVerts writes the vertex count there itself.
        m.partition = {c.px, c.py, c.pz, 0};
        m.setVerts(c.verts);
        SCOPED_TRACE(testing::Message() << c.px << "x" << c.py << "x" << c.pz << " verts " << c.verts);
        EXPECT_EQ(m.partition[3], c.verts);
        ASSERT_TRUE(m.vertices && m.normals && m.uvs);
        // Positions and normals take 3 doubles per vertex, uvs take 2: 5 vertices give 15, 15 and
        // 10 zeros.
        EXPECT_EQ(*m.vertices, std::vector<double>(3 * c.verts, 0.0));
        EXPECT_EQ(*m.normals, std::vector<double>(3 * c.verts, 0.0));
        EXPECT_EQ(*m.uvs, std::vector<double>(2 * c.verts, 0.0));
        EXPECT_EQ(m.padFacesSurfaces.size(), c.cells);
        EXPECT_EQ(m.padFacesIndices.size(), c.cells);
        EXPECT_EQ(m.padLinesVertices.size(), c.cells);
        EXPECT_EQ(m.padLinesIndices.size(), c.cells);
        // The first case makes 2 x 3 x 4 = 24 entries, yet each stays null until something is
        // added to that cell.
        for (size_t i = 0; i < c.cells; ++i) {
            EXPECT_FALSE(m.padFacesSurfaces[i]);
            EXPECT_FALSE(m.padFacesIndices[i]);
            EXPECT_FALSE(m.padLinesVertices[i]);
            EXPECT_FALSE(m.padLinesIndices[i]);
        }
    }
}

TEST(MeshData, LineSegmentsUseTheWireVertexLayoutAndCountPerCell) {
    MeshData m;
    m.partition = {2, 1, 1, 0};
    m.setVerts(3);
    *m.vertices = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    m.addLineSegment(0, 0, 1);
    m.addLineSegment(0, 1, 2);
    m.addLineSegment(0, 2, 0);
    m.addLineSegment(1, 2, 1);

    // Segment n owns the four wire vertices from 4n on and draws the triangles 4n + {0, 1, 2} and
    // 4n + {3, 2, 1}; segment 2 gives 8, 9, 10 and 11, 10, 9.
    EXPECT_EQ(*m.padLinesIndices[0],
              (std::vector<uint32_t>{0, 1, 2, 3, 2, 1, 4, 5, 6, 7, 6, 5, 8, 9, 10, 11, 10, 9}));
    // Three segments of 4 wire vertices with 7 numbers each: the vertex's own end, the opposite
    // end and a sign.
    ASSERT_EQ(m.padLinesVertices[0]->size(), 84u);
    const std::vector<double> first(m.padLinesVertices[0]->begin(), m.padLinesVertices[0]->begin() + 28);
    EXPECT_EQ(first, (std::vector<double>{1, 2, 3, 4, 5, 6, +1,  //
                                          4, 5, 6, 1, 2, 3, -1,  //
                                          1, 2, 3, 4, 5, 6, -1,  //
                                          4, 5, 6, 1, 2, 3, +1}));
    // Another cell counts its own segments from 0.
    EXPECT_EQ(*m.padLinesIndices[1], (std::vector<uint32_t>{0, 1, 2, 3, 2, 1}));
    // The segment from 2 to 1 starts at vertex 2, x = 7, and has vertex 1, x = 4, as its opposite
    // end.
    EXPECT_EQ((*m.padLinesVertices[1])[0], 7);
    EXPECT_EQ((*m.padLinesVertices[1])[3], 4);

    // The positions were copied: moving a vertex later does not reach the wire.
    (*m.vertices)[0] = 100;
    EXPECT_EQ((*m.padLinesVertices[0])[0], 1);
}

TEST(MeshData, PolylineAddsTheSameSegmentsAsOneByOne) {
    const auto make = [] {
        MeshData m;
        m.partition = {2, 1, 1, 0};
        m.setVerts(4);
        *m.vertices = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        return m;
    };
    MeshData bySegment = make();
    bySegment.addLineSegment(0, 0, 1);
    bySegment.addLineSegment(0, 1, 2);
    bySegment.addLineSegment(0, 2, 3);
    bySegment.addLineSegment(0, 3, 1);
    bySegment.addLineSegment(0, 1, 0);

    MeshData byPolyline = make();
    const uint32_t first[] = {0, 1, 2, 3};
    const uint32_t second[] = {3, 1, 0};
    byPolyline.addPolyline(0, first);
    byPolyline.addPolyline(0, second);  // a second line in the same cell numbers on
    // The second line opens with the cell's fourth segment, so its indices start at 4 x 3 = 12.
    EXPECT_EQ(*byPolyline.padLinesIndices[0], *bySegment.padLinesIndices[0]);
    EXPECT_EQ(*byPolyline.padLinesVertices[0], *bySegment.padLinesVertices[0]);

    // A single point is no segment: the cell keeps its null wire lists.
    const uint32_t lone[] = {2};
    byPolyline.addPolyline(1, lone);
    EXPECT_FALSE(byPolyline.padLinesIndices[1]);
    EXPECT_FALSE(byPolyline.padLinesVertices[1]);
}

#pragma once
// The mesh record of one cut object: the one thing that passes from the content
// side (mesh texts, the rectangle and disc cutters) to the cut figure. One shared
// vertex list for the whole object and, per cell of the partition grid, the
// cell's face groups and its wire segments in the wire renderable's vertex form.
// A plain record: it checks nothing; its writers keep the invariants below.
//
// Cells are numbered x-major: cell (x, y, z) of a px × py × pz grid has the
// index (x × py + y) × pz + z.
//
// Invariants every writer keeps:
//  - partition[0..2] >= 1; vertices and normals hold 3 × partition[3] reals, uvs 2 ×;
//  - the four per-cell lists have exactly px × py × pz entries;
//  - a cell's codes and index lists are both null or both present, of equal length;
//  - every triangle index is below partition[3];
//  - a cell's wire lists are both null or both present, 28 reals and 6 indices per segment;
//  - a cell with triangles also has wire segments; an empty cell keeps all four null.
//
// Ownership: the figure keeps the vertex lists and the wire lists without copying
// (and scales them in place), so build a new record for every figure.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace quadrel {

/// Code of one face group: -1000 + k an outer group showing surface k; n >= 0 an
/// inner face towards the cell with index n.
using FaceGroupCode = int32_t;

class MeshData {
public:
    using RealList = std::vector<double>;
    using IndexList = std::vector<uint32_t>;
    using CodeList = std::vector<FaceGroupCode>;
    using IndexLists = std::vector<std::shared_ptr<IndexList>>;

    /// Front face of a flat object, and every outer group of a mesh text: picture 0.
    static constexpr FaceGroupCode FACE_FRONT = -1000;
    /// Back face of a flat object: picture 1.
    static constexpr FaceGroupCode FACE_BACK = -999;
    /// Rectangle border sides without a neighbour cell.
    static constexpr FaceGroupCode FACE_LOW_X = -998;
    static constexpr FaceGroupCode FACE_HIGH_X = -997;
    static constexpr FaceGroupCode FACE_LOW_Y = -996;
    static constexpr FaceGroupCode FACE_HIGH_Y = -995;
    /// The rim of a disc.
    static constexpr FaceGroupCode FACE_RIM = -998;
    /// No writer produces a code below this one.
    static constexpr FaceGroupCode FACE_LOWEST = -1000;

    /// Reals per wire vertex: this end x, y, z, the other end x, y, z, the side ±1.
    static constexpr size_t WIRE_VERTEX_REALS = 7;
    /// Wire vertices and wire indices per segment.
    static constexpr size_t WIRE_SEGMENT_VERTICES = 4;
    static constexpr size_t WIRE_SEGMENT_INDICES = 6;

    // Fields in declaration order. Null lists stand for "none yet".
    std::shared_ptr<RealList> vertices;  // x, y, z per vertex, object units
    std::shared_ptr<RealList> normals;   // normal per vertex, parallel to vertices
    std::shared_ptr<RealList> uvs;       // u, v per vertex; v is 0 at the picture's top edge
    std::vector<std::shared_ptr<CodeList>> padFacesSurfaces;   // per cell: the codes of its face groups
    std::vector<std::shared_ptr<IndexLists>> padFacesIndices;  // per cell: each group's triangles (null = none)
    std::vector<std::shared_ptr<RealList>> padLinesVertices;   // per cell: wire vertices, 28 reals per segment
    std::vector<std::shared_ptr<IndexList>> padLinesIndices;   // per cell: wire triangles, 6 per segment
    std::array<uint32_t, 4> partition{};                       // px, py, pz, vertex count

    /// Sets the vertex count and makes zeroed vertex lists of that size (empty when 0),
    /// then sizes the four per-cell lists to px × py × pz null entries.
    void setVerts(uint32_t verts);
    /// Appends one wire segment from vertex i0 to vertex i1 to cell box; copies both positions.
    void addLineSegment(uint32_t box, uint32_t i0, uint32_t i1);
    /// Appends the wire segments k0-k1, k1-k2, ... of a polyline through the given vertices to cell box.
    void addPolyline(uint32_t box, std::span<const uint32_t> points);
};

} // namespace quadrel

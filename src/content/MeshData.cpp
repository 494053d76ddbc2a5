/*
 * Sizes a record's lists and appends wire segments to single cells. setVerts takes its cell count
 * from partition[0..2], so these must be set before it runs. The segment methods copy positions
 * out of vertices, so the vertices must be filled in first.
 */
#include "content/MeshData.h"

#include <algorithm>
#include <cassert>

namespace quadrel {

void MeshData::setVerts(uint32_t verts) {
    partition[3] = verts;
    const size_t count = verts;
    vertices = std::make_shared<RealList>(3 * count, 0.0);
    normals = std::make_shared<RealList>(3 * count, 0.0);
    uvs = std::make_shared<RealList>(2 * count, 0.0);
    // Widened first, so the product is not computed in 32 bits.
    const size_t cells = size_t(partition[0]) * partition[1] * partition[2];
    // assign also replaces old entries, so a repeated call empties every cell.
    padFacesSurfaces.assign(cells, nullptr);
    padFacesIndices.assign(cells, nullptr);
    padLinesVertices.assign(cells, nullptr);
    padLinesIndices.assign(cells, nullptr);
}

void MeshData::addLineSegment(uint32_t box, uint32_t i0, uint32_t i1) {
    assert(box < padLinesIndices.size());
    assert(vertices && 3 * size_t(i0) + 2 < vertices->size() && 3 * size_t(i1) + 2 < vertices->size());
    auto& indices = padLinesIndices[box];
    auto& wire = padLinesVertices[box];
    if (!indices) {
        indices = std::make_shared<IndexList>();
        wire = std::make_shared<RealList>();
    }
    // The last segment's first index plus 4: after {0, 1, 2, 3, 2, 1} the next base is 4.
    const uint32_t base = indices->empty() ? 0 : (*indices)[indices->size() - WIRE_SEGMENT_INDICES] + 4;
    indices->insert(indices->end(), {base, base + 1, base + 2, base + 3, base + 2, base + 1});

    const RealList& v = *vertices;
    const double a[3] = {v[3 * size_t(i0)], v[3 * size_t(i0) + 1], v[3 * size_t(i0) + 2]};
    const double b[3] = {v[3 * size_t(i1)], v[3 * size_t(i1) + 1], v[3 * size_t(i1) + 2]};
    // Corners 0 and 2 lie at a, 1 and 3 at b. The direction to the other end reverses at b, so
    // corners 0 and 1 share a side despite opposite signs.
    wire->insert(wire->end(), {a[0], a[1], a[2], b[0], b[1], b[2], +1.0,
                               b[0], b[1], b[2], a[0], a[1], a[2], -1.0,
                               a[0], a[1], a[2], b[0], b[1], b[2], -1.0,
                               b[0], b[1], b[2], a[0], a[1], a[2], +1.0});
}

void MeshData::addPolyline(uint32_t box, std::span<const uint32_t> points) {
    // Leaves the cell's lists null, and keeps size() - 1 below from wrapping on an empty span.
    if (points.size() < 2) return;
    assert(box < padLinesIndices.size());
    auto& indices = padLinesIndices[box];
    auto& wire = padLinesVertices[box];
    // Created here already because makeRoom dereferences both lists before addLineSegment runs.
    if (!indices) {
        indices = std::make_shared<IndexList>();
        wire = std::make_shared<RealList>();
    }
    // Room for the whole polyline at once, growing at least twofold so that many
    // short polylines in one cell still cost linear time.
    const size_t segments = points.size() - 1;
    const auto makeRoom = [](auto& list, size_t more) {
        const size_t needed = list.size() + more;
        if (needed > list.capacity()) list.reserve(std::max(needed, 2 * list.capacity()));
    };
    makeRoom(*indices, segments * WIRE_SEGMENT_INDICES);
    makeRoom(*wire, segments * WIRE_SEGMENT_VERTICES * WIRE_VERTEX_REALS);
    for (size_t k = 1; k < points.size(); ++k) addLineSegment(box, points[k - 1], points[k]);
}

} // namespace quadrel

#pragma once
// Checks a mesh record for what makes an object playable to its last pad:
//  - every inner face has its mirror: when cell a has triangles facing cell b,
//    cell b has triangles facing a;
//  - the cells with solid form one connected whole through their inner faces,
//    and so do the surface cells among themselves (the game may set every
//    inner cell from the start, and those open no neighbour);
//  - every cell with triangles has a wire outline;
//  - every triangle has area and is wound along its vertex normals;
// and for what makes it look clean:
//  - no sliver: every triangle's smallest angle is at least MIN_ANGLE_DEGREES
//    and its area at least MIN_AREA_SHARE of a cell's face;
//  - where the outer surface is smooth (two triangles on an edge turn less than
//    MAX_NORMAL_JUMP_DEGREES), the vertex normals on the two sides of the edge
//    differ by at most that much: hard edges only where the shape has one;
//  - every outer triangle takes its texture from one paint of the shared solid
//    texture (PaintAtlas): all three corners in one tile, clear of its margin,
//    so no corner on a paint seam samples the paint of the other side.
#include "content/MeshData.h"

#include <string>
#include <vector>

namespace quadrel {

class MeshChecker {
public:
    static constexpr double MIN_ANGLE_DEGREES = 3;
    static constexpr double MIN_AREA_SHARE = 1e-4;
    static constexpr double MAX_NORMAL_JUMP_DEGREES = 30;

    struct Report {
        std::vector<std::string> problems; // empty when the record passes
        int cells = 0;                     // cells with triangles
        int surfaceCells = 0;              // of them, cells with an outer face group
        size_t triangles = 0;
        size_t slivers = 0;     // sliver triangles
        size_t normalJumps = 0; // vertex normals that jump across a smooth edge
        size_t paintLeaks = 0;  // outer triangles that sample another paint or a tile's margin
    };
    /// Checks record (one that MeshTextReader accepted), cut on cells of edge cellSize.
    static Report check(const MeshData& record, double cellSize = 1.0);
};

} // namespace quadrel

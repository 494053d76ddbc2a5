#pragma once
// Checks a mesh record for what makes an object playable to its last pad:
//  - every inner face has its mirror: when cell a has triangles facing cell b,
//    cell b has triangles facing a;
//  - the cells with solid form one connected whole through their inner faces,
//    and so do the surface cells among themselves (the game may set every
//    inner cell from the start, and those open no neighbour);
//  - every cell with triangles has a wire outline;
//  - every triangle has area and is wound along its vertex normals.
#include "content/MeshData.h"

#include <string>
#include <vector>

namespace quadrel {

class MeshChecker {
public:
    struct Report {
        std::vector<std::string> problems; // empty when the record passes
        int cells = 0;                     // cells with triangles
        int surfaceCells = 0;              // of them, cells with an outer face group
        size_t triangles = 0;
    };
    /// Checks record (one that MeshTextReader accepted).
    static Report check(const MeshData& record);
};

} // namespace quadrel

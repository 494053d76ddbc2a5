#pragma once
// Mesh records for figure tests: a px × py × pz grid of cubes of one side,
// centred on the origin. Each cube has six square face groups (an outer face
// with code -1000 on picture 0, or a face towards its neighbour's cell
// index), four vertices per face (so corners repeat between faces) and a wire
// segment along every face edge.
#include <cstdint>
#include <memory>

#include "content/MeshData.h"

namespace quadrel {

class BoxGridMesh {
public:
    /// The record of a px × py × pz grid of cubes of side side.
    static std::shared_ptr<MeshData> Make(uint32_t px, uint32_t py, uint32_t pz, double side = 10.0);
    /// Face groups per cube, in the order they are written: +x, -x, +y, -y, +z, -z.
    static constexpr uint32_t FACES = 6;
};

} // namespace quadrel

/*
 * Builds the whole mesh record in one pass over the grid. Each cube face writes four vertices of
 * its own, then an index list over them, a neighbour code and its outline. Codes and index lists
 * are pushed once per direction in the same order, so entry i of both describes the same face of a
 * cell.
 */
#include "support/BoxGridMesh.h"

#include <glm/glm.hpp>

namespace quadrel {

std::shared_ptr<MeshData> BoxGridMesh::Make(uint32_t px, uint32_t py, uint32_t pz, double side) {
    auto m = std::make_shared<MeshData>();
    m->partition = {px, py, pz, 0};
    const uint32_t cells = px * py * pz;
    // The loops write vertices by index, so the arrays need their full size first: a 2 x 1 x 1
    // grid takes 2 * 6 * 4 = 48.
    m->setVerts(cells * FACES * 4);
    const glm::ivec3 dirs[FACES] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    const glm::dvec3 origin = -glm::dvec3(px, py, pz) * side * 0.5;
    uint32_t vert = 0;
    for (uint32_t x = 0; x < px; ++x)
        for (uint32_t y = 0; y < py; ++y)
            for (uint32_t z = 0; z < pz; ++z) {
                // z runs fastest: in a 2 x 3 x 4 grid cube (1, 2, 3) gets (1 * 3 + 2) * 4 + 3 =
                // 23, the last of 24. The neighbour codes below use the same formula, so both must
                // change together.
                const uint32_t cell = (x * py + y) * pz + z;
                const glm::dvec3 centre = origin + (glm::dvec3(x, y, z) + 0.5) * side;
                auto codes = std::make_shared<MeshData::CodeList>();
                auto groups = std::make_shared<MeshData::IndexLists>();
                for (const glm::ivec3& d : dirs) {
                    const glm::ivec3 n = glm::ivec3(x, y, z) + d;
                    // Without this test a neighbour outside could pass for a real cell: in a 2 x 3
                    // x 4 grid, -z from (0, 1, 0) would give index 3.
                    const bool inside = n.x >= 0 && n.y >= 0 && n.z >= 0 && n.x < int(px) && n.y < int(py) &&
                                        n.z < int(pz);
                    codes->push_back(inside ? FaceGroupCode((n.x * int(py) + n.y) * int(pz) + n.z)
                                            : MeshData::FACE_FRONT);
                    const glm::dvec3 nrm(d);
                    // u must not be parallel to the normal, or the cross product would be zero;
                    // hence z for the y faces.
                    glm::dvec3 u = d.y != 0 ? glm::dvec3(0, 0, 1) : glm::dvec3(0, 1, 0);
                    glm::dvec3 v = glm::cross(nrm, u);
                    if (glm::dot(glm::cross(u, v), nrm) < 0) std::swap(u, v);
                    const uint32_t base = vert;
                    // The corners run counter-clockwise seen from outside, since u x v points
                    // along the normal. Corner (-1, -1) gets uv (0, 1) and (1, 1) gets (1, 0).
                    const double corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
                    for (const auto& c : corners) {
                        const glm::dvec3 p = centre + (nrm + u * c[0] + v * c[1]) * (side * 0.5);
                        for (int k = 0; k < 3; ++k) {
                            (*m->vertices)[3 * vert + k] = p[k];
                            (*m->normals)[3 * vert + k] = nrm[k];
                        }
                        (*m->uvs)[2 * vert] = (c[0] + 1) / 2;
                        (*m->uvs)[2 * vert + 1] = (1 - c[1]) / 2;
                        ++vert;
                    }
                    groups->push_back(std::make_shared<MeshData::IndexList>(
                        MeshData::IndexList{base, base + 1, base + 2, base, base + 2, base + 3}));
                    for (uint32_t e = 0; e < 4; ++e) m->addLineSegment(cell, base + e, base + (e + 1) % 4);
                }
                m->padFacesSurfaces[cell] = codes;
                m->padFacesIndices[cell] = groups;
            }
    return m;
}

} // namespace quadrel

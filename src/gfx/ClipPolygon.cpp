/*
 * Turns a list of corners into vertex and index buffers, lazily: the setters only store data and
 * raise a stale flag, and the draw call rebuilds what is stale before passing on to the mesh.
 * Geometry and UVs have separate flags, so new UVs alone reuse the position and normal buffers.
 */
#include "gfx/ClipPolygon.h"

namespace gfx {

ClipPolygon::ClipPolygon(std::vector<glm::vec3> corners, std::optional<std::vector<glm::vec2>> uvs)
    : _corners(std::move(corners)), _uvs(std::move(uvs)) {}

void ClipPolygon::setCorners(std::vector<glm::vec3> corners) {
    _corners = std::move(corners);
    _geometryStale = true;
}

void ClipPolygon::setUVs(std::optional<std::vector<glm::vec2>> uvs) {
    _uvs = std::move(uvs);
    _uvsStale = true;
}

void ClipPolygon::build() {
    size_t n = _corners.size();
    if (_geometryStale) {
        std::vector<float> pos, nrm;
        std::vector<uint32_t> idx;
        for (size_t k = 0; k < n; ++k) {
            const glm::vec3& c = _corners[k];
            pos.insert(pos.end(), {c.x, c.y, c.z});
            glm::vec3 prev = _corners[(k + n - 1) % n], next = _corners[(k + 1) % n];
            // The normal comes from the two edges meeting at the corner: (0,0), (1,0), (1,1) in
            // the xy plane gives +z at the middle one. Repeated or collinear corners give a zero
            // cross product, which cannot be normalised, hence the fixed fallback.
            glm::vec3 cr = glm::cross(c - prev, next - c);
            glm::vec3 nv = glm::length(cr) > 0 ? glm::normalize(cr) : glm::vec3(0, 0, -1);
            nrm.insert(nrm.end(), {nv.x, nv.y, nv.z});
        }
        // Four corners give (0,1,2) and (0,2,3); fewer than three give no triangles.
        for (uint32_t j = 2; j < n; ++j) idx.insert(idx.end(), {0u, j - 1, j});
        setVertexBuffers(std::make_shared<VertexBuffer>(3, std::move(pos)),
                         std::make_shared<VertexBuffer>(3, std::move(nrm)), nullptr);
        setIndexBuffer(std::make_shared<IndexBuffer>(std::move(idx)));
        _geometryStale = false;
        // The call above passed a null UV buffer, so the UVs must be attached again even if
        // unchanged.
        _uvsStale = true;
    }
    if (_uvsStale) {
        std::shared_ptr<VertexBuffer> uv;
        // A UV count that differs from the corner count leaves the stream out, so the buffers
        // cannot disagree in length.
        if (_uvs && _uvs->size() == n) {
            std::vector<float> data;
            for (const glm::vec2& t : *_uvs) data.insert(data.end(), {t.x, t.y});
            uv = std::make_shared<VertexBuffer>(2, std::move(data));
        }
        setVertexBuffers(positions(), normals(), uv);
        _uvsStale = false;
    }
}

bool ClipPolygon::drawData(GpuDevice& device, DrawData& data) {
    if (_geometryStale || _uvsStale) build();
    return Mesh::drawData(device, data);
}

} // namespace gfx

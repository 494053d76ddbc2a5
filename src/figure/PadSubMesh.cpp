/*
 * Draws one face group by joining the figure's shared vertex streams with an index buffer picked
 * by slot. The figure is held weakly, so a sub-mesh does not keep it alive, and drawData asks for
 * the buffers anew on each call. Until setIndices has supplied a list, nothing is drawn.
 */
#include "figure/PadSubMesh.h"

#include "figure/PaddedObject.h"

namespace quadrel {

PadSubMesh::PadSubMesh(const std::shared_ptr<PaddedObject>& source, std::shared_ptr<gfx::Material> material,
                       int32_t faceType)
    : _source(source), _faceType(faceType) {
    setMaterial(material);
    // Read back after setMaterial, so the default is what passed the type check there and may be
    // null.
    _defaultMaterial = gfx::Renderable::material();
}

void PadSubMesh::setIndices(uint32_t slot, std::shared_ptr<const IndexList> indices) {
    _slot = slot;
    _indices = std::move(indices);
}

void PadSubMesh::setExtremes(double minX, double minY, double minZ, double maxX, double maxY, double maxZ) {
    _extremes = {minX, minY, minZ, maxX, maxY, maxZ};
}

void PadSubMesh::setMaterial(std::shared_ptr<gfx::Material> material) {
    // Null gets past this test and clears the material.
    if (material && material == gfx::Renderable::material()) return;
    if (!dynamic_cast<gfx::SurfaceMaterial*>(material.get())) material = nullptr;
    gfx::Renderable::setMaterial(std::move(material));
}

void PadSubMesh::invalidateShaderPrograms() {
    if (auto& m = gfx::Renderable::material()) m->invalidateProgram();
    if (_defaultMaterial) _defaultMaterial->invalidateProgram();
}

uint32_t PadSubMesh::triangleCount() const { return _indices ? uint32_t(_indices->size() / 3) : 0; }

bool PadSubMesh::drawData(gfx::GpuDevice& device, gfx::DrawData& data) {
    auto source = _source.lock();
    if (!source || !_indices || _indices->size() < 3) return false;
    auto positions = source->getVertexBuffer();
    auto normals = source->getNormalBuffer();
    auto uvs = source->getUVBuffer();
    auto indices = source->getIndexBuffer(_slot, _indices);
    // Normals and UVs may be missing, and their streams are then left out; positions and indices
    // may not.
    if (!positions || !indices) return false;
    data.streamCount = 0;
    data.add({0, positions->handle(device), 3, 3, 0});
    if (normals) data.add({1, normals->handle(device), 3, 3, 0});
    if (uvs) data.add({2, uvs->handle(device), 2, 2, 0});
    data.indexBuffer = indices->handle(device);
    data.firstIndex = 0;
    data.indexCount = triangleCount() * 3;
    return data.indexBuffer != 0 && data.streams[0].buffer != 0;
}

} // namespace quadrel

#pragma once
// One face group of a cell, drawn from the figure's shared vertex, normal and
// UV buffers through the face group's own index buffer. It has no transform of
// its own and no bounds: it draws where its parent container is (the figure's
// cell container, or a pad's container) and is never culled. A pad's sub-mesh
// carries the slot and the very index list of the cell's sub-mesh, so both
// draw through one GPU index buffer.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/Renderable.h"
#include "gfx/SurfaceMaterial.h"

namespace quadrel {

class PaddedObject;

class PadSubMesh : public gfx::Renderable {
public:
    using IndexList = std::vector<uint32_t>;

    /// A face group of source with material (default and current) and face type (its face-group code).
    PadSubMesh(const std::shared_ptr<PaddedObject>& source, std::shared_ptr<gfx::Material> material,
               int32_t faceType);

    /// Stores the index-buffer slot and the index list (shared, not copied).
    void setIndices(uint32_t slot, std::shared_ptr<const IndexList> indices);
    /// The position of the face group's buffer in the figure's index buffers.
    uint32_t getIndexBufferIndex() const { return _slot; }
    /// Three vertex indices per triangle into the figure's vertex list.
    const std::shared_ptr<const IndexList>& indexData() const { return _indices; }
    /// The face-group code.
    int32_t faceType() const { return _faceType; }
    /// Stores the cell's box (nothing reads it back).
    void setExtremes(double minX, double minY, double minZ, double maxX, double maxY, double maxZ);
    const std::array<double, 6>& extremes() const { return _extremes; }

    /// Accepts only the lit bitmap and colour materials; anything else leaves no material.
    void setMaterial(std::shared_ptr<gfx::Material> material) override;
    const std::shared_ptr<gfx::Material>& defaultMaterial() const { return _defaultMaterial; }
    /// Makes the default material current again.
    void resetMaterial() { setMaterial(_defaultMaterial); }
    /// Marks the programs of the current and the default material stale.
    void invalidateShaderPrograms();

    bool drawData(gfx::GpuDevice& device, gfx::DrawData& data) override;
    uint32_t triangleCount() const override;

private:
    std::weak_ptr<PaddedObject> _source;
    std::shared_ptr<gfx::Material> _defaultMaterial;
    int32_t _faceType;
    uint32_t _slot = 0;
    std::shared_ptr<const IndexList> _indices;
    std::array<double, 6> _extremes{};
};

} // namespace quadrel

/*
 * Stores the material of a renderable and checks its index range before a draw.
 */
#include "gfx/Renderable.h"

#include "platform/Log.h"

namespace gfx {

void Renderable::setMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }

bool Renderable::indicesFit(uint32_t maxIndex, size_t vertexCount) {
    // Indices count from zero: a highest index of 3 needs 4 vertices, and with no vertices the
    // check fails for any index.
    if (maxIndex < vertexCount) return true;
    if (!_reportedBadIndices)
        platform::Log::error("gfx: renderable not drawn: index %u reaches past its %zu vertices", maxIndex,
                             vertexCount);
    _reportedBadIndices = true;
    return false;
}

} // namespace gfx

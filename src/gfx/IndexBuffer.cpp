/*
 * Stores new indices, scans them for the largest, then marks the buffer changed.
 */
#include "gfx/IndexBuffer.h"

#include <algorithm>

namespace gfx {

void IndexBuffer::setIndices(std::vector<uint32_t> indices) {
    _indices = std::move(indices);
    _maxIndex = _indices.empty() ? 0 : *std::max_element(_indices.begin(), _indices.end());
    changed();
}

} // namespace gfx

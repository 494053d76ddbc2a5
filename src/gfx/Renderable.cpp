#include "gfx/Renderable.h"

namespace gfx {

void Renderable::setMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }

} // namespace gfx

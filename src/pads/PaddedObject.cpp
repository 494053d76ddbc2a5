#include "pads/PaddedObject.h"

namespace quadrel {

void PaddedObject::LoadFrom(std::shared_ptr<MeshData> meshData, std::vector<std::string> surfaces,
                            std::vector<std::shared_ptr<platform::Bitmap>> images, double padScale,
                            bool setInnerPads, const InitedCallback& onInited) {
    auto figure = std::make_shared<PaddedObject>();
    figure->_meshData = std::move(meshData);
    figure->_surfaces = std::move(surfaces);
    figure->_images = std::move(images);
    figure->_padScale = padScale;
    figure->_setInnerPads = setInnerPads;
    if (onInited) onInited(std::move(figure));
}

} // namespace quadrel

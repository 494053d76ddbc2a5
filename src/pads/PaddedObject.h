#pragma once
// The cut figure of one game. For now it keeps what LoadFrom is handed: the
// mesh record, the surface names, the pictures and the pad settings; the
// figure's cells, pads and render pieces are built on these.
#include "pads/MeshData.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Bitmap;
}

namespace quadrel {

class PaddedObject {
public:
    using InitedCallback = std::function<void(std::shared_ptr<PaddedObject>)>;

    /// Makes the figure of meshData with the given surface names and pictures (a growable list)
    /// and hands it to onInited.
    static void LoadFrom(std::shared_ptr<MeshData> meshData, std::vector<std::string> surfaces,
                         std::vector<std::shared_ptr<platform::Bitmap>> images, double padScale, bool setInnerPads,
                         const InitedCallback& onInited);

    /// The mesh record the figure was made from.
    const std::shared_ptr<MeshData>& meshData() const { return _meshData; }
    /// The surface names, one per picture of the object.
    const std::vector<std::string>& surfaces() const { return _surfaces; }
    /// The pictures, in surface order.
    std::vector<std::shared_ptr<platform::Bitmap>>& images() { return _images; }
    /// The pad scale.
    double padScale() const { return _padScale; }
    /// Whether inner cells are set from the start.
    bool setInnerPads() const { return _setInnerPads; }

private:
    std::shared_ptr<MeshData> _meshData;
    std::vector<std::string> _surfaces;
    std::vector<std::shared_ptr<platform::Bitmap>> _images;
    double _padScale = 1;
    bool _setInnerPads = false;
};

} // namespace quadrel

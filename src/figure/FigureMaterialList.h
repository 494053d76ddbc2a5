#pragma once
// The cut figure's prepared pictures and its ordered material list, for n
// pictures: 0..n-1 the picture materials, n the grey material, and with
// FLAG_FILL_EMPTY_PADS their fill counterparts at n+1..2n+1 (tinted and
// pulsing). Each picture material has its own clipping method; the grey and
// the fill materials share the last one. Pictures are redrawn to power-of-two
// sides of at most 2048. The figure (PaddedObject) owns one list.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/SurfaceMaterial.h"
#include "platform/Bitmap.h"
#include "scene3d/ClippingMethod.h"

namespace quadrel {

class IFigureView;
class IRunningGame;

class FigureMaterialList {
public:
    using Bitmaps = std::vector<std::shared_ptr<platform::Bitmap>>;

    /// A picture prepared for the GPU: redrawn to power-of-two sides of at most 2048, else itself.
    static std::shared_ptr<platform::Bitmap> PreparePicture(const std::shared_ptr<platform::Bitmap>& picture);

    /// Prepares the pictures and makes the materials in list order, lit by view's lights (none on a flat
    /// figure) and clipped by its clip planes; with FLAG_FILL_EMPTY_PADS also the fill materials.
    void build(const Bitmaps& bitmaps, const IRunningGame& game, const IFigureView& view);
    /// The material of a face group: picture material code + 1000 when that is below both the number of
    /// surface names and of pictures, else the grey material.
    std::shared_ptr<gfx::SurfaceMaterial> faceMaterial(int32_t code, size_t surfaceNames) const;
    /// The fill counterpart of a picture or grey material; an unknown one is logged and gives the last material.
    std::shared_ptr<gfx::SurfaceMaterial> getInvisibleMaterial(const std::shared_ptr<gfx::Material>& defMaterial) const;
    /// Blends the fill materials from the destination colour (alpha 0) to the picture (alpha 1).
    void setInvisibleMaterialTextureAlpha(double alpha, const IRunningGame* game);
    /// Hands planes to every clipping method.
    void setClipPlanes(const std::vector<ClipPlane>& planes);
    /// Marks every material's shader program stale.
    void invalidatePrograms();
    /// Releases every material.
    void dispose();

    /// The materials in list order.
    const std::vector<std::shared_ptr<gfx::SurfaceMaterial>>& materials() const { return _materials; }
    /// The prepared pictures, one per picture material.
    const std::vector<std::shared_ptr<platform::Bitmap>>& bitmaps() const { return _bitmaps; }
    /// The clipping methods in creation order; the shared one is the last.
    const std::vector<std::shared_ptr<ClippingMethod>>& clippingMethods() const { return _clippingMethods; }

private:
    std::vector<std::shared_ptr<platform::Bitmap>> _bitmaps;
    std::vector<std::shared_ptr<gfx::SurfaceMaterial>> _materials;
    std::vector<std::shared_ptr<ClippingMethod>> _clippingMethods;
};

} // namespace quadrel

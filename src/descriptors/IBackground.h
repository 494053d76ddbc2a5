#pragma once
// What code below the screens asks of the application's one layer of
// background pictures: content folders register a picture as it arrives and
// show one; the game view's background bake takes a registered picture and
// its placement (picture pixels to stage pixels). The layer itself
// (Background, with the screens' coordinate system) stands higher in the house.
#include "platform/Bitmap.h"

#include <cstdint>
#include <memory>
#include <string>

namespace quadrel {

class IBackground {
public:
    virtual ~IBackground() = default;
    /// Appends a hidden picture placed by its fill mode and gaps, and gives its index.
    virtual uint32_t addImage(std::shared_ptr<platform::Bitmap> picture, const std::string& fillMode, int32_t gapLeft,
                              int32_t gapTop, double aspectRatio = 1, double buttonScale = 1) = 0;
    /// Shows picture index alone and makes it the reference; an index beyond the pictures hides all.
    virtual void showImage(uint32_t index) = 0;
    /// Shows the standard background alone and makes it the reference for design units.
    virtual void showBackground() = 0;
    /// With background, the standard background plus picture index, else that picture alone;
    /// with scala also the scala picture at scalaIndex (the standard one for 0).
    virtual void showImageBackground(uint32_t index, bool background, bool scala, uint32_t scalaIndex) = 0;
    /// The picture shown at index (null for none or an index beyond the pictures).
    virtual std::shared_ptr<platform::Bitmap> picture(uint32_t index) const = 0;
    /// The placement of picture index on the stage, bars included (identity beyond the pictures).
    virtual platform::Affine placement(uint32_t index) const = 0;
};

} // namespace quadrel

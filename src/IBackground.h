#pragma once
// What content folders ask of the application's one layer of background
// pictures: register a picture as it arrives and show one. The layer itself
// (Background, with the screens' coordinate system) stands higher in the house.
#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class Bitmap;
}

namespace quadrel {

class IBackground {
public:
    virtual ~IBackground() = default;
    /// Appends a hidden layer for picture and gives its index.
    virtual uint32_t addImage(std::shared_ptr<platform::Bitmap> picture, const std::string& fillMode, int32_t gapLeft,
                              int32_t gapTop, double aspectRatio = 1, double buttonScale = 1) = 0;
    /// Shows picture index alone and makes it the reference; an index beyond the pictures hides all.
    virtual void showImage(uint32_t index) = 0;
    /// Shows the standard background alone and makes it the reference for design units.
    virtual void showBackground() = 0;
    /// With background, the standard background plus picture index, else that picture alone;
    /// with scala also the scala picture at scalaIndex (the standard one for 0).
    virtual void showImageBackground(uint32_t index, bool background, bool scala, uint32_t scalaIndex) = 0;
};

} // namespace quadrel

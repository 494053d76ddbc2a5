#pragma once
// The application's one layer of background pictures behind every screen. It
// starts with three pictures of its own: index 0 the first picture, 1 the
// standard background, 2 the standard scala picture. Content folders register
// their pictures with addImage as they arrive (indices 3, 4, ...) and show one
// through showImageBackground, showImage or showBackground. Here it keeps the
// layers and which of them are shown; the screens draw them.
#include "IBackground.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Bitmap;
}

namespace quadrel {

class Background : public IBackground {
public:
    static constexpr uint32_t FIRST_PICTURE = 0;
    static constexpr uint32_t STANDARD_BACKGROUND = 1;
    static constexpr uint32_t STANDARD_SCALA = 2;

    /// One picture layer.
    struct Layer {
        std::shared_ptr<platform::Bitmap> picture;
        std::string fillMode = "zoom";  ///< "stretch", "zoom", "zoomh" or "fit"
        int32_t gapLeft = 50;           ///< percent of the spare width left of the picture
        int32_t gapTop = 50;            ///< percent of the spare height above it
        double aspectRatio = 1;
        double buttonScale = 1;
        bool visible = false;
    };

    /// The three pictures of its own, all hidden.
    Background();

    /// Appends a hidden layer for picture and gives its index.
    uint32_t addImage(std::shared_ptr<platform::Bitmap> picture, const std::string& fillMode, int32_t gapLeft,
                      int32_t gapTop, double aspectRatio = 1, double buttonScale = 1) override;
    /// Shows picture index alone and makes it the reference for design units; an index
    /// beyond the pictures hides the whole layer.
    void showImage(uint32_t index) override;
    /// Shows the standard background alone and makes it the reference.
    void showBackground() override;
    /// With background, the standard background plus picture index (the reference stays the
    /// standard background), else showImage(index); with scala also the scala picture at
    /// scalaIndex, or the standard one when scalaIndex is 0.
    void showImageBackground(uint32_t index, bool background, bool scala, uint32_t scalaIndex) override;

    /// The layers in index order.
    const std::vector<Layer>& layers() const { return _layers; }
    /// The indices shown now, ascending.
    std::vector<uint32_t> shown() const;
    /// The picture that sets the design units.
    uint32_t reference() const { return _reference; }

private:
    void showOnly(uint32_t index);

    std::vector<Layer> _layers;
    uint32_t _reference = FIRST_PICTURE;
};

} // namespace quadrel

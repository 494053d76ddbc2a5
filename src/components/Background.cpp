/*
 * Keeps the background layers and decides which are visible. Layers are only appended, so an index
 * given out by addImage stays valid.
 */
#include "components/Background.h"

namespace quadrel {

// Fills the three fixed indices with default layers, so the first addImage returns 3.
Background::Background() : _layers(3) {}

uint32_t Background::addImage(std::shared_ptr<platform::Bitmap> picture, const std::string& fillMode,
                              int32_t gapLeft, int32_t gapTop, double aspectRatio, double buttonScale) {
    Layer layer;
    layer.picture = std::move(picture);
    layer.fillMode = fillMode;
    layer.gapLeft = gapLeft;
    layer.gapTop = gapTop;
    layer.aspectRatio = aspectRatio;
    layer.buttonScale = buttonScale;
    _layers.push_back(std::move(layer));
    return uint32_t(_layers.size() - 1);
}

void Background::showOnly(uint32_t index) {
    // Also hides every other layer, so callers add further ones afterwards.
    for (size_t i = 0; i < _layers.size(); ++i) _layers[i].visible = i == index;
}

void Background::showImage(uint32_t index) {
    showOnly(index);
    _reference = index;
}

void Background::showBackground() { showImage(STANDARD_BACKGROUND); }

void Background::showImageBackground(uint32_t index, bool background, bool scala, uint32_t scalaIndex) {
    if (background) {
        showBackground();
        if (index < _layers.size()) _layers[index].visible = true;
    } else {
        showImage(index);
    }
    if (scala) {
        // Index 0 stands for the standard scala picture. With five layers, (4, true, true, 0)
        // shows 1, 2 and 4.
        const uint32_t s = scalaIndex == 0 ? STANDARD_SCALA : scalaIndex;
        if (s < _layers.size()) _layers[s].visible = true;
    }
}

std::vector<uint32_t> Background::shown() const {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < _layers.size(); ++i)
        if (_layers[i].visible) out.push_back(uint32_t(i));
    return out;
}

} // namespace quadrel

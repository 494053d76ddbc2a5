/*
 * Fills the three lists with one entry each, so index 0 describes one unclipped picture.
 */
#include "support/FakeScreenLayout.h"

namespace quadrel {

FakeScreenLayout::FakeScreenLayout() {
    _images->push_back(std::make_shared<platform::Bitmap>(8, 8, 0xFF336699));
    _transforms->push_back(platform::Affine());
    _clips->push_back(std::nullopt);
}

} // namespace quadrel

/*
 * Defines the picture screen's constructor and destructor, both defaulted.
 */
#include "screens/ImageScreen.h"

namespace quadrel {

ImageScreen::ImageScreen() = default;
ImageScreen::~ImageScreen() = default;

} // namespace quadrel

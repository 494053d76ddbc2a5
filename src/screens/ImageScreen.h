#pragma once
// The picture screen "image" (switched off on the live road).
#include "screens/ShellScreen.h"

namespace quadrel {

class ImageScreen : public ShellScreen {
public:
    ImageScreen();
    ~ImageScreen() override;
};

} // namespace quadrel

#pragma once
// The trailer screen "trailer" (switched off on the live road).
#include "screens/ShellScreen.h"

namespace quadrel {

class TrailerScreen : public ShellScreen {
public:
    TrailerScreen();
    ~TrailerScreen() override;
};

} // namespace quadrel

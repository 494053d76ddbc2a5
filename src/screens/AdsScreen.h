#pragma once
// The in-house advert screen "ad" (switched off: no web view is built).
#include "screens/ShellScreen.h"

namespace quadrel {

class AdsScreen : public ShellScreen {
public:
    AdsScreen();
    ~AdsScreen() override;
};

} // namespace quadrel

#pragma once
// The game view's own way to the user's settings: the run's settings record,
// asked at every use (it exists once loaded, and a reset drops it).
#include "view/IViewSettings.h"

namespace quadrel {

class Quadrel3DSettings : public IViewSettings {
public:
    ISetting* settings() const override;
};

} // namespace quadrel

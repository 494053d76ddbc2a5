#pragma once
// The user's settings of a game view that was handed none: there is no
// settings record, so the view plays with the defaults and stores nothing.
#include "view/IViewSettings.h"

namespace quadrel {

class NoViewSettings : public IViewSettings {
public:
    ISetting* settings() const override { return nullptr; }
};

} // namespace quadrel

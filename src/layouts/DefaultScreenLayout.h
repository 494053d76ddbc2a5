#pragma once
// The game-screen layout of the two free modes ("conveyor", "stack"): coin tools with the highlight tool, time, floor
// counters and gauges, clock stars; no star scale.
#include "layouts/BaseScreenLayout.h"

namespace quadrel {

class DefaultScreenLayout final : public BaseScreenLayout {
public:
    /// Appends the background picture and places it for comp's stage.
    void create(Quadrel3D& comp) override;
    /// Places the background picture anew for comp's stage.
    void onResizeComp(Quadrel3D& comp) override;

protected:
    /// The HUD pass of this layout.
    void onResizeScreenImpl(GameScreen& gameScreen) override;
};

} // namespace quadrel

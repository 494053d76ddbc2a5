#pragma once
// The game-screen layout of the two-player modes ("dualsearch", "dualrelaxed"): both star scales, two small
// info panels either side of the centre, the main buttons in a centred row, one game-over picture per
// player. Never mirrored (a two-player game is never left-handed).
#include "layouts/BaseScreenLayout.h"

namespace quadrel {

class DualScreenLayout final : public BaseScreenLayout {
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

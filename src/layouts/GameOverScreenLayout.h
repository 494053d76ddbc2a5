#pragma once
// The game-screen layout of the one-player judged modes ("gameover", "gameoverone", "stacksearch",
// "relaxedsearch", "tablesearch", "flytocenter"): star scale of player 0 and the big score; no time,
// floor counters, clock stars or highlight tool.
#include "layouts/BaseScreenLayout.h"

namespace quadrel {

class GameOverScreenLayout final : public BaseScreenLayout {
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

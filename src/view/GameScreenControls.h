#pragma once
// The in-game screen's controls and their fixed look: every picture, label,
// panel, button, star, scale, layer and mask of the screen, made in drawing
// order, given its id, icon, colour and first visibility, added to the screen
// and entered in the screen's fixed lists. What the controls do is the
// screen's; where they stand is the running game's layout's.
#include "view/GameScreen.h"

namespace quadrel {

class GameScreenControls {
public:
    /// Makes screen's controls below its game view (which screen._quadrel3d must already hold).
    static void Make(GameScreen& screen, const GameScreen::Services& services);
};

} // namespace quadrel

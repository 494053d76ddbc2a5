/*
 * Arranges the HUD for a single judged player: the base's runPass does the shared work, and the
 * lambda given to it then puts the first panel's score label into its large form.
 */
#include "layouts/GameOverScreenLayout.h"

#include "hud/Fonts.h"
#include "hud/GFX.h"
#include "hud/Background.h"
#include "hud/Clock.h"
#include "hud/Floor.h"
#include "hud/InfoPanel.h"
#include "hud/Star.h"
#include "hud/TouchButton.h"
#include "view/GameScreen.h"
#include "ui/Image.h"
#include "ui/Label.h"

namespace quadrel {

void GameOverScreenLayout::create(Quadrel3D& comp) { addBackground(comp); }

void GameOverScreenLayout::onResizeComp(Quadrel3D& comp) { BaseScreenLayout::onResizeComp(comp); }

void GameOverScreenLayout::onResizeScreenImpl(GameScreen& gs) {
    // Only the first star scale is switched on.
    runPass(gs, {.highlight = false, .scala0 = true, .scala1 = false, .clockStarsHidden = true,
                 .floorStarsHidden = true, .floorPads = false, .timeAndFloor = false, .panel1 = false},
            [&gs](Background& bg) { placeBigScore(bg, *gs.hud().infoPanels()[0]); });
}

} // namespace quadrel

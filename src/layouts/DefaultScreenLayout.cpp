/*
 * Arranges the HUD for a game without star scales by handing the base's runPass one set of
 * visibilities and an empty extra step, so this layout adds no placements of its own.
 */
#include "layouts/DefaultScreenLayout.h"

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

void DefaultScreenLayout::create(Quadrel3D& comp) { addBackground(comp); }

void DefaultScreenLayout::onResizeComp(Quadrel3D& comp) { BaseScreenLayout::onResizeComp(comp); }

void DefaultScreenLayout::onResizeScreenImpl(GameScreen& gs) {
    // The designators must keep the field order of Visibility.
    runPass(gs, {.highlight = true, .scala0 = false, .scala1 = false, .clockStarsHidden = false,
                 .floorStarsHidden = false, .floorPads = true, .timeAndFloor = true, .panel1 = false},
            {});
}

} // namespace quadrel

#include "layouts/GameOverScreenLayout.h"

#include "Fonts.h"
#include "GFX.h"
#include "components/Background.h"
#include "components/Clock.h"
#include "components/Floor.h"
#include "components/InfoPanel.h"
#include "components/Star.h"
#include "components/TouchButton.h"
#include "screens/GameScreen.h"
#include "ui/Image.h"
#include "ui/Label.h"

namespace quadrel {

void GameOverScreenLayout::create(Quadrel3D& comp) { addBackground(comp); }

void GameOverScreenLayout::onResizeComp(Quadrel3D& comp) { BaseScreenLayout::onResizeComp(comp); }

void GameOverScreenLayout::onResizeScreenImpl(GameScreen& gs) {
    runPass(gs, {.highlight = false, .scala0 = true, .scala1 = false, .clockStarsHidden = true,
                 .floorStarsHidden = true, .floorPads = false, .timeAndFloor = false, .panel1 = false},
            [&gs](Background& bg) { placeBigScore(bg, *gs._infoPanel0); });
}

} // namespace quadrel

#include "layouts/DefaultScreenLayout.h"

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

void DefaultScreenLayout::create(Quadrel3D& comp) { addBackground(comp); }

void DefaultScreenLayout::onResizeComp(Quadrel3D& comp) { BaseScreenLayout::onResizeComp(comp); }

void DefaultScreenLayout::onResizeScreenImpl(GameScreen& gs) {
    runPass(gs, {.highlight = true, .scala0 = false, .scala1 = false, .clockStarsHidden = false,
                 .floorStarsHidden = false, .floorPads = true, .timeAndFloor = true, .panel1 = false},
            {});
}

} // namespace quadrel

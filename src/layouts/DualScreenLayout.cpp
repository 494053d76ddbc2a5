/*
 * Arranges the HUD for two players on one screen. Creation and stage resizing deal only with the
 * background picture, while the HUD pass goes through the base's runPass. The lambda given to it
 * places the shared controls for two players and sets up the second panel, so it has to run after
 * the shared steps.
 */
#include "layouts/DualScreenLayout.h"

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

void DualScreenLayout::create(Quadrel3D& comp) { addBackground(comp); }

void DualScreenLayout::onResizeComp(Quadrel3D& comp) { BaseScreenLayout::onResizeComp(comp); }

void DualScreenLayout::onResizeScreenImpl(GameScreen& gs) {
    runPass(gs, {.highlight = false, .scala0 = true, .scala1 = true, .clockStarsHidden = true,
                 .floorStarsHidden = true, .floorPads = false, .timeAndFloor = false, .panel1 = true},
            [&gs](Background& bg) {
                const GameHud& hud = gs.hud();
                InfoPanel& panel1 = *hud.infoPanels()[1];
                // One flag covers the whole second panel, so the parts that stay out of sight are
                // turned off singly here.
                for (const auto& star : panel1.floorAchievements()) star->setHidden(true);
                for (const auto& floor : panel1.floorPads()) floor->setVisible(false);
                panel1.time()->setVisible(false);
                panel1.countFloor()->setVisible(false);

                // Centre anchors across (left and right), the top edge down.
                bg.transformObject(*hud.infoPanels()[0], 174, 0, 310, 140, true, true, true);
                placeBigScore(bg, *hud.infoPanels()[0]);
                // Cancel and continue share one spot, as do pause, retry and the clock; the row
                // steps by 120 across the centre: -120, 0, 120.
                for (const auto& b : {hud.cancel(), hud.continueButton()})
                    bg.transformButton(*b, -120, 71, true, true, true);
                for (const auto& b : {hud.pause(), hud.retry()}) bg.transformButton(*b, 0, 71, true, true, true);
                bg.transformClock(*hud.clock(), 0, 71, true, true, true);
                bg.transformButton(*hud.music(), 120, 71, true, true, true);
                // Mirror image of the first panel about the centre: that one spans 174 to 174 +
                // 310 = 484, this one -484 to -174.
                bg.transformObject(panel1, -484, 0, 310, 140, true, true, true);
                bg.transformObjectPure(*panel1.panel(), 0, 0, 310, 140);
                placeBigScore(bg, panel1);
                // The three rows share X, width and height; only the Y table tells them apart.
                for (int i = 0; i < 3; ++i) {
                    bg.transformFontSize(*panel1.achievementLabels()[i], Fonts::GameScreenInfo3);
                    bg.transformObjectPure(*panel1.achievementLabels()[i], GFX::InfoAchievementX,
                                           GFX::InfoAchievementY[i], GFX::InfoAchievementW, GFX::InfoAchievementH);
                }
                for (int i = 0; i < 3; ++i)
                    bg.transformObjectPure(*panel1.achievementImages()[i], GFX::InfoAchievementImgX,
                                           GFX::InfoAchievementImgY[i], GFX::InfoAchievementImgW,
                                           GFX::InfoAchievementImgH);
                // From the right edge and from the left edge across, the middle down.
                bg.transformObject(*hud.gameovers()[0], -400, -200, 250, 400, false, true, true, true);
                // Both pictures keep 150 units from their own side: the first spans -400 to -150
                // from the right edge, this one 150 to 400 from the left.
                bg.transformObject(*hud.gameovers()[1], 150, -200, 250, 400, true, true, false, true);
            });
}

} // namespace quadrel

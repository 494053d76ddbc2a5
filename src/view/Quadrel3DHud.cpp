/*
 * Gathers the game screen's control handles into one record of shared pointers. The record is a
 * snapshot that keeps its controls alive: a control the screen replaces afterwards is not picked
 * up until the record is built again.
 */
#include "view/Quadrel3DHud.h"

#include "view/GameScreen.h"

namespace quadrel {

Quadrel3DHud Quadrel3DHud::Of(const GameScreen& screen) {
    Quadrel3DHud hud;
    hud.overlays = screen.hud().overlays();
    hud.scalas = screen.hud().scalas();
    hud.infoPanels = screen.hud().infoPanels();
    hud.fourStars = screen.hud().fourStars();
    hud.fourStarsSuccess = screen.hud().fourStarsSuccess();
    hud.stars = screen.hud().starPictures();
    hud.continueButton = screen.hud().continueButton();
    hud.cancel = screen.hud().cancel();
    hud.pause = screen.hud().pause();
    hud.retry = screen.hud().retry();
    hud.clock = screen.hud().clock();
    hud.gameover = screen.hud().gameover();
    hud.gameovers = screen.hud().gameovers();
    return hud;
}

} // namespace quadrel

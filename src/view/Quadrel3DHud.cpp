#include "view/Quadrel3DHud.h"

#include "view/GameScreen.h"

namespace quadrel {

Quadrel3DHud Quadrel3DHud::Of(const GameScreen& screen) {
    Quadrel3DHud hud;
    hud.overlays = screen._overlays;
    hud.scalas = screen._scalas;
    hud.infoPanels = screen._infoPanels;
    hud.fourStars = screen._4stars;
    hud.fourStarsSuccess = screen._4starsSuccess;
    hud.stars = screen.starPictures;
    hud.continueButton = screen._continue;
    hud.cancel = screen._cancel;
    hud.pause = screen._pause;
    hud.retry = screen._retry;
    hud.clock = screen._clock;
    hud.gameover = screen._gameover;
    hud.gameovers = screen._gameovers;
    return hud;
}

} // namespace quadrel

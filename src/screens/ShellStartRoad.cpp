/*
 * Passes the steps of starting a game on to the application's screens and keeps no state of its
 * own. The offer methods fill the set-up pages with defaults and choices, the show methods open a
 * page, and loadGame hands the object to the game screen. The set-up screens are used without a
 * null test, so they must exist before a call; the game screen and the game view may be absent.
 */
#include "screens/ShellStartRoad.h"

#include "IPadDesc.h"
#include "Quadrel.h"
#include "TraceSink.h"
#include "components/Quadrel3D.h"
#include "screens/AchievementScreen.h"
#include "screens/ConveyorScreen.h"
#include "screens/CutSettingScreen.h"
#include "screens/DifficultyScreen.h"
#include "screens/GameScreen.h"
#include "screens/PlayScreen.h"

namespace quadrel {

void ShellStartRoad::offerLevels(int32_t defaultLevel, uint32_t levels) {
    // The default goes in before the mask, because the mask completes it; the same order holds for
    // the mode default and the mode list.
    _app._difficulty->setGameAvailableDiffDefault(defaultLevel);
    _app._difficulty->setGameAvailableDiffLevels(levels);
}

void ShellStartRoad::offerModes(const std::string& defaultMode, const std::vector<std::string>& modes) {
    _app._conveyor->setGameAvailableConveyorDefault(defaultMode);
    _app._conveyor->setGameAvailableConveyors(modes);
}

void ShellStartRoad::offerAdvanced(int32_t defaultLevel, uint32_t levels, double rotationSpeed,
                                   const std::string& defaultMode, const std::vector<std::string>& modes) {
    PlayScreen& play = *_app._play;
    play.setGameAvailableDiffDefault(defaultLevel);
    play.setGameAvailableDiffLevels(levels);
    play.setGameDefaultRotation(rotationSpeed);
    play.setGameAvailableConveyorDefault(defaultMode);
    play.setGameAvailableConveyors(modes);
}

void ShellStartRoad::setDefaultSettings(bool value) {
    _app._achievement->setDefaultSettings(value);
    // The achievement screen gets the flag in either case, the game view only when one exists.
    if (Quadrel3D* const view = Quadrel3D::Instance()) view->setDefaultSettings(value);
}

void ShellStartRoad::loadGame(const std::shared_ptr<IPadDesc>& desc) {
    GameScreen* const game = _app.gameScreen();
    if (!game) {
        // A null description is allowed for in the message, which then shows an empty name between
        // the quotes.
        TraceSink::Write("no game screen to load \"" + (desc ? desc->completeName() : std::string()) + "\" into");
        return;
    }
    game->load(desc);
}

void ShellStartRoad::showModes() { _app._conveyor->switchTo(); }

void ShellStartRoad::showPieceCounts(const std::shared_ptr<IPadDesc>& desc) { _app._cutSetting->switchTo(desc); }

} // namespace quadrel

/*
 * Passes each step of a start on to the screen that handles it. The offer calls hand defaults and
 * choices to the level, mode and play screens, while showModes and showPieceCounts switch to a
 * screen. The road keeps no state of the start itself: it holds references and asks the
 * application for the game screen anew at each use.
 */
#include "shell/ShellStartRoad.h"

#include "core/IPadDesc.h"
#include "shell/IShell.h"
#include "core/TraceSink.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DSetup.h"
#include "shell/AchievementScreen.h"
#include "shell/ConveyorScreen.h"
#include "shell/CutSettingScreen.h"
#include "shell/DifficultyScreen.h"
#include "view/GameScreen.h"
#include "shell/PlayScreen.h"

namespace quadrel {

void ShellStartRoad::offerLevels(int32_t defaultLevel, uint32_t levels) {
    _screens.difficulty.setGameAvailableDiffDefault(defaultLevel);
    _screens.difficulty.setGameAvailableDiffLevels(levels);
}

void ShellStartRoad::offerModes(const std::string& defaultMode, const std::vector<std::string>& modes) {
    _screens.conveyor.setGameAvailableConveyorDefault(defaultMode);
    _screens.conveyor.setGameAvailableConveyors(modes);
}

// Reaches the play screen alone; the difficulty and conveyor screens keep what offerLevels and
// offerModes gave them.
void ShellStartRoad::offerAdvanced(int32_t defaultLevel, uint32_t levels, double rotationSpeed,
                                   const std::string& defaultMode, const std::vector<std::string>& modes) {
    PlayScreen& play = _screens.play;
    play.setGameAvailableDiffDefault(defaultLevel);
    play.setGameAvailableDiffLevels(levels);
    play.setGameDefaultRotation(rotationSpeed);
    play.setGameAvailableConveyorDefault(defaultMode);
    play.setGameAvailableConveyors(modes);
}

// The results screen is marked first, so its mark is set even while there is no game screen or
// view.
void ShellStartRoad::setDefaultSettings(bool value) {
    _screens.achievement.setDefaultSettings(value);
    GameScreen* const game = _app.gameScreen();
    if (Quadrel3D* const view = game ? game->view() : nullptr) view->setup().setDefaultSettings(value);
}

void ShellStartRoad::loadGame(const std::shared_ptr<IPadDesc>& desc) {
    GameScreen* const game = _app.gameScreen();
    if (!game) {
        // desc may be null here; the line then shows an empty name.
        TraceSink::Write("no game screen to load \"" + (desc ? desc->completeName() : std::string()) + "\" into");
        return;
    }
    game->load(desc);
}

void ShellStartRoad::showModes() { _screens.conveyor.switchTo(); }

void ShellStartRoad::showPieceCounts(const std::shared_ptr<IPadDesc>& desc) { _screens.cutSetting.switchTo(desc); }

} // namespace quadrel

#include "shell/ShellStartRoad.h"

#include "core/IPadDesc.h"
#include "shell/Quadrel.h"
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
    if (Quadrel3D* const view = Quadrel3D::Instance()) view->setup().setDefaultSettings(value);
}

void ShellStartRoad::loadGame(const std::shared_ptr<IPadDesc>& desc) {
    GameScreen* const game = _app.gameScreen();
    if (!game) {
        TraceSink::Write("no game screen to load \"" + (desc ? desc->completeName() : std::string()) + "\" into");
        return;
    }
    game->load(desc);
}

void ShellStartRoad::showModes() { _app._conveyor->switchTo(); }

void ShellStartRoad::showPieceCounts(const std::shared_ptr<IPadDesc>& desc) { _app._cutSetting->switchTo(desc); }

} // namespace quadrel

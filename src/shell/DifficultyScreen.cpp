/*
 * Offers difficulty levels from a bit mask and starts the game at the chosen one.
 * setGameAvailableDiffLevels stores the mask and fills the buttons, setUseDefault may narrow it,
 * and switchTo then shows the screen or goes straight to chooseLevel. A lone level that is still
 * shown gets a pulsing button. That tween repeats, so both ways out, a click and onCancel, call
 * beforeLeave first.
 */
#include "shell/DifficultyScreen.h"

#include "hud/GFX.h"
#include "figure/IGameMode.h"
#include "shell/IShell.h"
#include "hud/Background.h"
#include "view/Quadrel3D.h"
#include "hud/TouchButton.h"
#include "view/GameScreen.h"
#include "shell/ConveyorScreen.h"
#include "tween/Bump.h"
#include "tween/Tween.h"
#include "tween/TweenProperties.h"
#include "tween/UiTweenTarget.h"

#include <stdexcept>

namespace quadrel {

const std::vector<ChoiceScreen::Position>& DifficultyScreen::DefaultPositions() {
    static const std::vector<Position> positions = {{500, 680}, {660, 590}, {840, 510}, {1030, 440}, {1230, 420}};
    return positions;
}

DifficultyScreen::DifficultyScreen()
    : ChoiceScreen(std::string(IApplication::DIFFICULTY), size_t(ChoiceOffer::LEVEL_COUNT), DefaultPositions()) {}

DifficultyScreen::~DifficultyScreen() = default;

void DifficultyScreen::setShell(IShell* shell) {
    ChoiceScreen::setShell(shell);
    if (shell)
        _backgroundIndex = shell->background().addImage(GFX::ChoiceBackgroundImage(), FILL_MODE, GAP_LEFT, GAP_TOP);
}

void DifficultyScreen::setGameAvailableDiffLevels(uint32_t levels) {
    _gameAvailableDiffLevels = levels;
    const auto& records = ChoiceOffer::Levels();
    for (size_t i = 0; i < records.size(); ++i) {
        // Bit i stands for button i, with no packing: mask 5 (binary 101) offers buttons 0 and 2
        // and leaves button 1 hidden between them.
        if ((levels >> i) & 1u)
            offer(i, &records[i], records[i].caption);
        else
            withdraw(i);
    }
}

void DifficultyScreen::setUseDefault() {
    // A default outside the level range leaves the present offer as it is.
    if (_gameAvailableDiffDefault < 0 || _gameAvailableDiffDefault >= ChoiceOffer::LEVEL_COUNT) return;
    // Default level 2 gives 1 << 2 = 4, a mask with just that level's bit.
    const uint32_t single = 1u << uint32_t(_gameAvailableDiffDefault);
    if (_gameAvailableDiffLevels != single) setGameAvailableDiffLevels(single);
}

void DifficultyScreen::switchTo() {
    const uint32_t mask = _gameAvailableDiffLevels;
    const int32_t count = ChoiceOffer::levelCount(mask);
    // Each link from shell to mode may be null. Without a mode the one-player rule does not apply
    // and the folder names are built with an empty mode id.
    const GameScreen* const game = _shell ? _shell->gameScreen() : nullptr;
    const Quadrel3D* const view = game ? game->view() : nullptr;
    const IGameMode* const mode = view ? view->gameSettings() : nullptr;
    const bool singlePlayerDefault = _shell && _shell->conveyorScreen().singlePlayerDefaults() &&
                                     mode && mode->players() == 1;
    // With a single bit set the highest level is also the only one, so the game starts without
    // showing this screen. Show-all or the one-player default rule prevents the shortcut.
    if (count <= 1 && !showAll() && !singlePlayerDefault) return chooseLevel(uint32_t(ChoiceOffer::highestLevel(mask)));
    if (!_shell) return;
    const std::string modeId = mode ? mode->id() : std::string();
    if (showBackground(ChoiceOffer::levelsFolderNames(mask, modeId), _backgroundIndex, DefaultPositions())) {
        const auto& records = ChoiceOffer::Levels();
        for (size_t k = 0; k < records.size(); ++k)
            if ((mask >> k) & 1u) dress(k, records[k].id, records[k].caption);
    }
    onResize(nullptr);
    _shell->setScreen(std::string(IApplication::DIFFICULTY));
    // Started last, once onResize has placed and sized the button.
    if (count == 1) pulseSingle(size_t(ChoiceOffer::highestLevel(mask)));
}

void DifficultyScreen::pulseSingle(size_t level) {
    const auto& button = _buttons[level];
    // Removes a pulse from an earlier showing first, so repeated calls do not stack endless tweens
    // on one button.
    Tween::killTweensOf(UiTweenTarget::Of(button), false);
    Tween::to(UiTweenTarget::Of(button), PULSE_SECONDS,
              TweenProperties()
                  .set("scale", PULSE_EXTREME)
                  .set("ease", Bump::GetBump(PULSE_EXTREME))
                  .set("repeat", -1)
                  .set("delay", PULSE_DELAY));
}

void DifficultyScreen::onClickStart(const ui::Event* event) {
    TouchButton* const button = clickedButton(event);
    const ChoiceOffer::Level* const* const record =
        button ? std::any_cast<const ChoiceOffer::Level*>(&button->userValue()) : nullptr;
    if (!record || !*record) throw std::logic_error("a level button without its level");
    // onCancel runs this hook by itself, but a click does not pass through there, so the tweens
    // are ended here.
    beforeLeave();
    chooseLevel(uint32_t((*record)->level));
}

void DifficultyScreen::chooseLevel(uint32_t level) {
    GameScreen& game = gameScreen();
    // The level is set before the game screen is shown, so it is in place when switchTo runs.
    game.setDifficultyLevel(level);
    game.switchTo();
}

void DifficultyScreen::beforeLeave() {
    // Covers all buttons because the pulsing one is not remembered.
    for (const auto& button : _buttons) Tween::killTweensOf(UiTweenTarget::Of(button), true);
}

void DifficultyScreen::onResize(const ui::Event* event) {
    ChoiceScreen::onResize(event);
    // Runs after the base class has placed the buttons, so that the tween scales are updated
    // against their new layout.
    for (const auto& button : _buttons) Tween::UpdateScale(UiTweenTarget::Of(button));
}

} // namespace quadrel

/*
 * Turns a list of mode ids into buttons and hands the chosen mode to the game screen, then to the
 * level screen. setGameAvailableConveyors builds the offer and must run before switchTo, which
 * either shows the buttons or sets up the single mode directly. Both that shortcut and a click end
 * in chooseMode. The offer holds plain pointers into _conveyors, which owns the modes, so that
 * table must not change while an offer exists.
 */
#include "shell/ConveyorScreen.h"

#include "hud/GFX.h"
#include "services/Native.h"
#include "shell/IShell.h"
#include "hud/Background.h"
#include "hud/TouchButton.h"
#include "modes/ConveyorMode.h"
#include "modes/DualRelaxedMode.h"
#include "modes/DualSearchMode.h"
#include "modes/FlyToCenterMode.h"
#include "modes/GameOverMode.h"
#include "modes/GameOverOneMode.h"
#include "modes/RelaxedSearchMode.h"
#include "modes/StackMode.h"
#include "modes/StackSearchMode.h"
#include "modes/TableSearchMode.h"
#include "shell/ChoiceOffer.h"
#include "shell/DifficultyScreen.h"
#include "view/GameScreen.h"

#include <stdexcept>

namespace quadrel {

// Compared with DefaultPositions this list has one extra place at the front. Button 0 therefore
// starts at (760, 970) and moves to (640, 810) once showBackground applies the defaults, with each
// later button shifting one place along.
const std::vector<ChoiceScreen::Position>& ConveyorScreen::FirstPositions() {
    static const std::vector<Position> positions = {{760, 970},  {640, 810},  {500, 680},  {660, 590},
                                                    {840, 510},  {1030, 440}, {1230, 420}, {1440, 400},
                                                    {1660, 410}, {1710, 210}};
    return positions;
}

const std::vector<ChoiceScreen::Position>& ConveyorScreen::DefaultPositions() {
    static const std::vector<Position> positions = {{640, 810},  {500, 680},  {660, 590},
                                                    {840, 510},  {1030, 440}, {1230, 420},
                                                    {1440, 400}, {1660, 410}, {1710, 210}};
    return positions;
}

ConveyorScreen::ConveyorScreen(IStarTally& stars) : ChoiceScreen(std::string(IApplication::CONVEYOR), BUTTONS, FirstPositions()) {
    // The push order defines the table index. ChoiceOffer returns indices that are used directly
    // on this vector, so reordering or inserting a mode here must be matched there.
    _conveyors.push_back(BaseMode::Make<ConveyorMode>(stars));
    _conveyors.push_back(BaseMode::Make<StackMode>(stars));
    _conveyors.push_back(BaseMode::Make<GameOverMode>(stars));
    _conveyors.push_back(BaseMode::Make<GameOverOneMode>(stars));
    _conveyors.push_back(BaseMode::Make<StackSearchMode>(stars));
    _conveyors.push_back(BaseMode::Make<RelaxedSearchMode>(stars));
    _conveyors.push_back(BaseMode::Make<TableSearchMode>(stars));
    _conveyors.push_back(BaseMode::Make<DualSearchMode>(stars));
    _conveyors.push_back(BaseMode::Make<DualRelaxedMode>(stars));
    _conveyors.push_back(BaseMode::Make<FlyToCenterMode>(stars));
}

ConveyorScreen::~ConveyorScreen() = default;

void ConveyorScreen::setShell(IShell* shell) {
    ChoiceScreen::setShell(shell);
    if (shell)
        _backgroundIndex = shell->background().addImage(GFX::ChoiceBackgroundImage(), FILL_MODE, GAP_LEFT, GAP_TOP);
}

bool ConveyorScreen::touchInput() { return Native::HasTouch() || TWO_PLAYERS_WITHOUT_TOUCH; }

// Table indices become mode pointers packed from button 0: if indices 0, 3 and 5 are offered, they
// land on buttons 0, 1 and 2 and buttons 3 to 7 are withdrawn.
void ConveyorScreen::setGameAvailableConveyors(const std::vector<std::string>& ids) {
    _gameAvailableConveyors.clear();
    std::vector<size_t> offered = ChoiceOffer::offerModes(ids, touchInput());
    // The narrowing happens while the offer is built, so the switch and the default id must be set
    // before this call to affect it.
    if (_singlePlayerDefaults) offered = ChoiceOffer::keepSinglePlayerDefault(offered, _gameAvailableConveyorDefault);
    for (const size_t i : offered) _gameAvailableConveyors.push_back(_conveyors[i].get());
    for (size_t i = 0; i < _buttons.size(); ++i) {
        if (i < _gameAvailableConveyors.size())
            offer(i, _gameAvailableConveyors[i], _gameAvailableConveyors[i]->name());
        else
            withdraw(i);
    }
}

void ConveyorScreen::switchTo() {
    // With show-all selected the screen appears even for an empty offer, with every button
    // withdrawn.
    if (_gameAvailableConveyors.size() > 1 || showAll()) {
        if (!_shell) return;
        std::vector<size_t> offered;
        // The offer keeps pointers only, so each is matched against the table to recover the index
        // that the folder names are built from.
        for (const IGameMode* mode : _gameAvailableConveyors)
            for (size_t i = 0; i < _conveyors.size(); ++i)
                if (_conveyors[i].get() == mode) offered.push_back(i);
        if (showBackground(ChoiceOffer::modesFolderNames(offered), _backgroundIndex, DefaultPositions()))
            for (size_t i = 0; i < _gameAvailableConveyors.size(); ++i)
                dress(i, _gameAvailableConveyors[i]->id(), _gameAvailableConveyors[i]->name());
        // Applies the positions that showBackground or dress has just changed, before the screen
        // becomes current.
        onResize(nullptr);
        _shell->setScreen(std::string(IApplication::CONVEYOR));
        return;
    }
    // At most one mode is left at this point. Touch input is asked for again, and a two-player
    // mode is skipped without it.
    const bool touch = touchInput();
    for (IGameMode* mode : _gameAvailableConveyors)
        if (mode->players() == 1 || touch) return chooseMode(*mode);
    // No mode offered: the browser stays.
}

void ConveyorScreen::onClickStart(const ui::Event* event) {
    TouchButton* const button = clickedButton(event);
    // The pointer form of any_cast gives null for an empty or differently typed payload, so a
    // withdrawn button ends in the exception below rather than in a bad pointer.
    IGameMode* const* const mode = button ? std::any_cast<IGameMode*>(&button->userValue()) : nullptr;
    if (!mode || !*mode) throw std::logic_error("a mode button without its mode");
    chooseMode(**mode);
}

void ConveyorScreen::chooseMode(IGameMode& mode) {
    // The mode goes to the game screen first because the level screen's switchTo reads the current
    // mode back through the game view.
    gameScreen().createConveyor(&mode);
    if (!_shell) throw std::logic_error("no level screen");
    // Narrows the level mask before switchTo reads it.
    if (_singlePlayerDefaults && mode.players() == 1) _shell->difficultyScreen().setUseDefault();
    _shell->difficultyScreen().switchTo();
}

} // namespace quadrel

#pragma once
// The mode choice "conveyor": one button per game mode that the chosen object
// offers, packed from `_start0` in the order of the mode table (two-player
// modes only on a device with touch input, at most eight). With one mode (or
// none) the screen never shows: the mode is set up at once and the level
// choice follows. The screen owns the ten game modes for the whole run; the
// game view keeps a reference to the chosen one.
#include "shell/ChoiceScreen.h"

#include <memory>
#include <string>
#include <vector>

namespace quadrel {

class IGameMode;
class IStarTally;

class ConveyorScreen : public ChoiceScreen {
public:
    /// Choice buttons of the screen.
    static constexpr size_t BUTTONS = 8;
    /// Two-player modes are offered also without touch input (off).
    static constexpr bool TWO_PLAYERS_WITHOUT_TOUCH = false;
    /// One-player games keep to the object's default mode and level (off).
    static constexpr bool SINGLE_PLAYER_DEFAULTS = false;
    /// The fill mode and gaps the screen's own picture is registered with.
    static constexpr const char* FILL_MODE = "zoom";
    static constexpr int32_t GAP_LEFT = 50, GAP_TOP = 50;

    /// The positions until the first showing without a special folder (ten places).
    static const std::vector<Position>& FirstPositions();
    /// The positions every showing without a special folder sets (nine places).
    static const std::vector<Position>& DefaultPositions();

    /// The screen with its buttons and the ten game modes in table order, which count their games' stars in
    /// stars (which must outlive the screen).
    explicit ConveyorScreen(IStarTally& stars);
    ~ConveyorScreen() override;

    /// Keeps the application object and registers the screen's own background picture.
    void setShell(IShell* shell) override;
    /// The default mode id of the coming game.
    void setGameAvailableConveyorDefault(const std::string& id) { _gameAvailableConveyorDefault = id; }
    const std::string& gameAvailableConveyorDefault() const { return _gameAvailableConveyorDefault; }
    /// The mode ids the object offers: builds the offer (table order; two-player modes only with touch
    /// input; more than eight are cut to eight with an error-log line) and dresses the buttons.
    void setGameAvailableConveyors(const std::vector<std::string>& ids);
    /// Whether one-player games keep to the object's defaults (the build switch; tests turn it on): of the
    /// one-player modes only the default one is offered, the level offer narrows to the default level after a
    /// one-player mode is set up, and the level screen shows even for a single level.
    bool singlePlayerDefaults() const { return _singlePlayerDefaults; }
    void setSinglePlayerDefaults(bool on) { _singlePlayerDefaults = on; }
    /// Shows the screen when more than one mode is offered (or the browser's show-all toggle is selected);
    /// else sets the one mode up and goes on to the level choice (nothing at all when none is offered).
    void switchTo();
    /// createConveyor of the game screen with the clicked button's mode, then the level choice.
    void onClickStart(const ui::Event* event) override;

    /// The ten game modes in table order.
    const std::vector<std::unique_ptr<IGameMode>>& conveyors() const { return _conveyors; }
    /// The offered modes, in table order.
    const std::vector<IGameMode*>& gameAvailableConveyors() const { return _gameAvailableConveyors; }
    /// The screen's own picture in the background's list.
    uint32_t backgroundIndex() const { return _backgroundIndex; }

private:
    void chooseMode(IGameMode& mode);
    static bool touchInput();

    uint32_t _backgroundIndex = 0;
    std::vector<std::unique_ptr<IGameMode>> _conveyors;
    std::vector<IGameMode*> _gameAvailableConveyors;
    std::string _gameAvailableConveyorDefault;
    bool _singlePlayerDefaults = SINGLE_PLAYER_DEFAULTS;
};

} // namespace quadrel

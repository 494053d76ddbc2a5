#pragma once
// The advanced set-up screen "play": for one catalogue object, the game mode
// (eight mode buttons), another cut of the picture, the difficulty level and
// the rotation speed on one page, and whether every choice is the object's
// default (only such a game counts for the stored results). The content
// browser opens it only behind a build switch that is off; its setters run on
// every object tap all the same and change only the screen's own fields and
// its hidden buttons.
#include "shell/ShellScreen.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class Random;
}

namespace ui {
class Image;
}

namespace quadrel {

class IFolderDesc;
class IGameMode;
class IStarTally;
class IPadDesc;
class TouchButton;
class TouchSlider;

class PlayScreen : public ShellScreen {
public:
    /// Whether an object tap opens this screen instead of the mode screen.
    static constexpr bool ADVANCED_SETUP_ENABLED = false;
    /// Mode buttons on the page (the table has ten modes).
    static constexpr size_t MODE_BUTTONS = 8;
    /// The rotation speeds offered, degrees per second.
    static constexpr const char* ROTATIONS = "0,5,10,15,20,25,30";
    static constexpr size_t ROTATION_COUNT = 7;
    /// The levels there are (0 to 4).
    static constexpr uint32_t LEVELS = 5;
    /// Design width of the cancel and continue buttons and of the mode buttons.
    static constexpr double BUTTON_WIDTH = 140, MODE_BUTTON_WIDTH = 170;

    /// Builds the screen's own ten modes (counting their games' stars in stars, which must outlive the screen),
    /// its controls and the rotation values for the default 0.
    explicit PlayScreen(IStarTally& stars);
    ~PlayScreen() override;

    /// Keeps the application object and registers the screen's background picture ("zoom", gaps 50 and 50).
    void setShell(IShell* shell) override;

    /// The object's default level (set first; negative: none).
    void setGameAvailableDiffDefault(int32_t level) { _gameAvailableDiffDefault = level; }
    /// The offered levels (bit i: level i); a missing default becomes the lowest offered level, and the
    /// default becomes the level to start.
    void setGameAvailableDiffLevels(uint32_t levels);
    /// The object's rotation speed.
    void setGameDefaultRotation(double speed) { _gameDefaultRotation = speed; }
    /// The default mode id (set first).
    void setGameAvailableConveyorDefault(const std::string& id) { _gameAvailableConveyorDefault = id; }
    /// Every mode the object lists: the offered ones (one player, or two with touch input) get the mode
    /// buttons in table order, at most eight; the default's button is selected with three stars.
    void setGameAvailableConveyors(const std::vector<std::string>& ids);
    /// Prepares the page for the object and shows "play".
    void switchTo(std::shared_ptr<IPadDesc> desc);

    /// The rotation values for a default speed and the notch that carries it.
    void computeRotations(double defaultRotation);
    /// Whether every choice stands at the object's default; tells the results screen, the game view and the
    /// continue button's stars.
    bool checkContinue();
    /// Starts the game with the chosen settings (the continue button).
    void onContinue();
    /// The object that continue loads: the object itself at its default cut, else a copy of its list line
    /// whose name carries the chosen cut, sharing the object's text loader.
    std::shared_ptr<IPadDesc> descToStart() const;
    /// Resets the game view and returns to the content browser (the cancel button and the back key).
    bool hasBack() const override { return true; }
    void onBack(const ui::Event* event) override;
    /// Lays the controls out.
    void onResize(const ui::Event* event) override;

    /// Whether the device delivers touch events (two-player modes are offered only then).
    /// (Unset, the device's stage answers.)
    void setTouchAvailable(bool touch) { _touch = touch; }
    bool touchAvailable() const;
    /// The random source of the rotation's sign (none: always positive).
    void setRandom(platform::Random* random) { _random = random; }
    /// What gives the content browser's active folder, where the look-up of the modes folder starts (none:
    /// the object's own folder).
    void setActiveFolder(std::function<IFolderDesc*()> activeFolder) { _activeFolder = std::move(activeFolder); }

    // State, readable for the content browser's tests and the layout.
    const std::vector<std::string>& gameAvailableConveyors() const { return _gameAvailableConveyors; }
    int32_t gameAvailableDiffDefault() const { return _gameAvailableDiffDefault; }
    uint32_t gameAvailableDiffLevels() const { return _gameAvailableDiffLevels; }
    double gameDefaultRotation() const { return _gameDefaultRotation; }
    IGameMode* selectedConveyor() const { return _selectedConveyor; }
    uint32_t selectedDifficulty() const { return _selectedDifficulty; }
    const std::array<double, ROTATION_COUNT>& gameAvailableRotations() const { return _gameAvailableRotations; }
    uint32_t backgroundIndex() const { return _backgroundIndex; }
    const std::vector<std::pair<double, double>>& positions() const { return _positions; }
    /// The screen's own modes, in table order.
    const std::vector<std::shared_ptr<IGameMode>>& conveyors() const { return _Conveyors; }

    std::shared_ptr<ui::Image> _background;                ///< the strip behind the mode column
    std::vector<std::shared_ptr<TouchButton>> _buttonsConveyor;  ///< `_conveyor0` to `_conveyor7`
    std::shared_ptr<TouchSlider> _cuts, _difficulty, _rotation;
    std::shared_ptr<TouchButton> _cancel, _continue;

private:
    void onClickConveyor(TouchButton& button);
    void onSliderChanged(const TouchSlider& slider);
    bool offered(const IGameMode& mode) const;
    std::vector<const IGameMode*> offeredModes() const;
    uint32_t levelAtNotch(uint32_t notch) const;

    std::vector<std::shared_ptr<IGameMode>> _Conveyors;
    std::array<double, ROTATION_COUNT> _Rotations{};
    uint32_t _backgroundIndex = 0;
    IGameMode* _selectedConveyor = nullptr;
    uint32_t _selectedDifficulty = 0;
    std::vector<std::string> _gameAvailableConveyors;
    std::string _gameAvailableConveyorDefault;
    uint32_t _gameAvailableDiffLevels = 0;
    int32_t _gameAvailableDiffDefault = -1;
    double _gameDefaultRotation = 0;
    std::array<double, ROTATION_COUNT> _gameAvailableRotations{};
    std::shared_ptr<IPadDesc> _padDesc;
    std::vector<uint32_t> _cutCodes;
    std::vector<std::pair<double, double>> _positions;
    bool _positionsFromCentre = false;  // a modes folder's column; else the picture positions from its origin
    std::optional<bool> _touch;
    platform::Random* _random = nullptr;
    std::function<IFolderDesc*()> _activeFolder;
};

} // namespace quadrel

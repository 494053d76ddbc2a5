#pragma once
// The difficulty choice "difficulty": button i stands for level i and shows
// when the object offers that level. With one level (or none) the screen never
// shows: the level (level 0 when none is offered) goes to the game screen,
// which opens the loading screen at once.
#include "shell/ChoiceOffer.h"
#include "shell/ChoiceScreen.h"

#include <cstdint>
#include <vector>

namespace quadrel {

class DifficultyScreen : public ChoiceScreen {
public:
    /// The fill mode and gaps the screen's own picture is registered with.
    static constexpr const char* FILL_MODE = "zoom";
    static constexpr int32_t GAP_LEFT = 50, GAP_TOP = 50;
    /// A single level on show pulses: to PULSE_EXTREME and back in PULSE_SECONDS, for ever, from PULSE_DELAY.
    static constexpr double PULSE_EXTREME = 1.2, PULSE_SECONDS = 2, PULSE_DELAY = 0.5;

    /// The five level places: at the start and at every showing without a special folder.
    static const std::vector<Position>& DefaultPositions();

    /// The screen with one button per level, all hidden.
    DifficultyScreen();
    ~DifficultyScreen() override;

    /// Keeps the application object and registers the screen's own background picture.
    void setShell(IShell* shell) override;
    /// The default difficulty level of the coming game (negative: none).
    void setGameAvailableDiffDefault(int32_t level) { _gameAvailableDiffDefault = level; }
    int32_t gameAvailableDiffDefault() const { return _gameAvailableDiffDefault; }
    /// The offered levels as a bit mask (bit i = level i): stores it and dresses the buttons.
    void setGameAvailableDiffLevels(uint32_t levels);
    uint32_t gameAvailableDiffLevels() const { return _gameAvailableDiffLevels; }
    /// Narrows the offer to the default level when there is one and the offer differs from it.
    void setUseDefault();
    /// Shows the screen when more than one level is offered (also for one or none while the browser's
    /// show-all toggle is selected, and for a one-player mode when the mode screen keeps to the defaults;
    /// a single level's button then pulses); else hands the one level (0 when none) to the game screen and
    /// lets it open the loading screen.
    void switchTo();
    /// Completes the buttons' tweens, hands the clicked button's level to the game screen and lets it
    /// open the loading screen.
    void onClickStart(const ui::Event* event) override;
    /// Lays the buttons out and lets their running scale tweens start from the new placement.
    void onResize(const ui::Event* event) override;

    /// The screen's own picture in the background's list.
    uint32_t backgroundIndex() const { return _backgroundIndex; }

protected:
    /// Completes every tween of the five buttons.
    void beforeLeave() override;

private:
    void chooseLevel(uint32_t level);
    void pulseSingle(size_t level);

    uint32_t _backgroundIndex = 0;
    uint32_t _gameAvailableDiffLevels = 0;
    int32_t _gameAvailableDiffDefault = -1;
};

} // namespace quadrel

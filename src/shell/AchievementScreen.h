#pragma once
// The results of a won game "achievement". The game mode writes its result
// lines into the screen's table (IAchievementScreen), switchTo computes the
// game's score, experience and star counts and stores them by the object's
// complete name (the bests only for a game started with the object's default
// settings), and onContinue tests the global achievements, asks for the
// "fsAchievement" advert and returns to the content browser.
//
// The tally display: while "achievement" is current the rows appear one after
// another 1 s after switchTo, each row score flies into the running total, the
// experience bar fills with it and lights a star at each threshold (the
// achievements that the result earns are granted as the tally reveals them), a
// new best or the winner of two players is celebrated, and the continue button
// pulses. The build switch SHOW_ACHIEVEMENT_SCREEN is off: the continue handler
// of the game screen calls onContinue at once, which drops the tally's start,
// so only the preparation of the display runs.
#include "modes/IAchievementScreen.h"
#include "shell/ResultTable.h"
#include "shell/ShellScreen.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ui {
class Image;
class Label;
class Rect;
} // namespace ui

namespace quadrel {

class Fireworks;
class IGameMode;
class ITweenTarget;
class Results;
class TouchButton;

class AchievementScreen : public ShellScreen, public IAchievementScreen {
public:
    /// Whether a won game shows the tally before the content browser: off.
    static constexpr bool SHOW_ACHIEVEMENT_SCREEN = false;
    /// The advert placement requested on the way back to the content browser.
    static constexpr const char* ACHIEVEMENT_AD = "fsAchievement";
    /// Seconds from switchTo to the tally's first row and the continue button's enabling.
    static constexpr double TALLY_DELAY = 1;
    /// Star bits of expStars(); TALLY_STAR_RUNNING marks a star animation under way.
    static constexpr uint32_t TALLY_STAR_RUNNING = 0x80000000u;
    /// The texts of the title labels of the first and the last row.
    static constexpr const char* FIRST_ROW_TITLE = "Score";
    static constexpr const char* LAST_ROW_TITLE = "Total";
    /// The width-to-height ratio of a row icon without a picture.
    static constexpr double DEFAULT_ICON_RATIO = 3;

    /// Makes every child with its fixed look and wires the buttons; results are the stored results a won game
    /// is written to (they must outlive the screen).
    explicit AchievementScreen(Results& results);
    ~AchievementScreen() override;

    /// Keeps the application object and registers the results background pictures (the skin has none).
    void setShell(IShell* shell) override;
    /// Whether the coming game is played with the object's default settings (only then are bests stored).
    bool defaultSettings() const { return _table.defaultSettings(); }
    void setDefaultSettings(bool value) { _table.setDefaultSettings(value); }

    // ---------------------------------------------------------- the result lines
    /// Starts a new result: the rows of lines (at most five), emptied, the rest hidden; prepares the display.
    void setLines(const std::vector<std::string>& lines, uint32_t players) override;
    void setRight(const std::string& key, int32_t value) override;
    void setRightFactor(const std::string& key, int32_t value) override;
    void setRightScore(const std::string& key, int32_t value) override;
    void setLeft(const std::string& key, int32_t value) override;
    void setLeftFactor(const std::string& key, int32_t value) override;
    void setLeftScore(const std::string& key, int32_t value) override;

    // ---------------------------------------------------------- the results step
    /// The whole step of a won game: mode fills the table, switchTo stores the result, and (unless the tally
    /// shows) onContinue returns to the content browser. Errors before onContinue reach the caller.
    void showResults(IGameMode& mode);
    /// Shows the results background, computes and stores the result of the game view's object and schedules
    /// the tally's start and the continue button's enabling 1 s later; makes "achievement" current only
    /// while the tally shows.
    void switchTo();
    /// Ends the step: every tween and delayed call dropped, the fireworks removed, the achievements tested,
    /// the "fsAchievement" advert asked for, then the content browser. Errors are logged, never thrown.
    void onContinue(const ui::Event* event);
    /// Whether a won game shows the tally (the build switch; tests and automation turn it on).
    bool showsTally() const { return _showTally; }
    void setShowTally(bool show) { _showTally = show; }

    // ---------------------------------------------------------- the tally display
    /// The score the bar shows: the fill's height follows it; a lower score sets the stars at once, a
    /// higher one runs the star check.
    int32_t actScore() const { return _actScore; }
    void setActScore(int32_t score);
    /// Lights the next threshold the bar's score has reached (one per call, none while a star animates).
    void checkExpStars();
    /// The back key: continues when the continue button is enabled.
    bool hasBack() const override { return true; }
    void onBack(const ui::Event* event) override;
    /// Lays the tally out on the usable area.
    void onResize(const ui::Event* event) override;

    /// The table the mode wrote.
    const ResultTable& table() const { return _table; }
    /// The tally's current row.
    uint32_t actLine() const { return _actLine; }
    /// Bits 0 to 2: the lit experience stars; TALLY_STAR_RUNNING while one animates.
    uint32_t expStars() const { return _expStars; }
    /// The fill's height in pixels.
    double barFillHeight() const;

    // ---------------------------------------------------------- children
    /// One row: its group, icon and eight cells (ResultTable::Cell order).
    struct Row {
        std::shared_ptr<ui::Group> group;
        std::shared_ptr<ui::Image> icon;
        std::array<std::shared_ptr<ui::Label>, 8> cells;
    };
    std::array<Row, ResultTable::ROWS> _lines;
    std::shared_ptr<ui::Group> _bar, _barMask, _barEnd, _screenMask, _lineS;
    std::shared_ptr<ui::Rect> _barBackground, _barBar, _barClip, _barEndCap, _screenClip;
    std::array<std::shared_ptr<ui::Image>, 3> _barGreyStars, _barGoldStars;
    std::shared_ptr<TouchButton> _continue, _restart;
    std::shared_ptr<Fireworks> _fireworks;
    std::shared_ptr<ui::Label> _flyL, _flyR, _lineSRS;
    std::shared_ptr<ui::Image> _recordImg, _recordImgL, _recordImgR;
    std::shared_ptr<ui::Label> _line0T, _line0T2, _line4T, _line4T2;

protected:
    /// Reveals row actLine() and schedules the next; the end step after the last but one.
    void animateLine();
    /// Plays the tally again from row 0 (held-back gains stay released).
    void onRestart(const ui::Event* event);

private:
    Results& _results;
    class ScoreTarget;

    ui::Label& label(size_t row, ResultTable::Cell cell) const { return *_lines[row].cells[cell]; }
    void showCell(const std::string& key, ResultTable::Cell cell);
    void prepare();
    void resetTally();
    void endTally();
    void pulseContinue(double delay);
    void setWinnerBadges(double delay);
    void fly(bool right, int32_t rowScore, double delay);
    void placeStars();
    void placeBarFill();
    void checkHeld();
    void trace(const std::string& message) const;
    const std::vector<std::string>& lines() const;
    size_t listed() const;
    int32_t totalRow() const;

    ResultTable _table;
    uint32_t _backgroundIndex = 0, _backgroundIndex2 = 0;
    uint32_t _actLine = 0;
    uint32_t _expStars = 0;
    int32_t _actScore = 0;
    bool _showTally = SHOW_ACHIEVEMENT_SCREEN;
    std::array<double, ResultTable::ROWS> _aspectRatios{};
    std::shared_ptr<ScoreTarget> _scoreTarget;
    // False once the screen is gone: delayed calls check it.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace quadrel

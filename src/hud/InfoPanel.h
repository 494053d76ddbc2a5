#pragma once
// The information panel of one player on the game screen: play time, floor
// count with three floor gauges and three floor stars, the score in a small
// form (several players) or a big one (one player), the previous record and,
// for one player, an experience bar that fills with the score towards the
// object's three star thresholds and lights a gold star with firewheels at
// each threshold the running bar value passes. Three achievement counters are
// kept but never shown.
//
// The panel is 420 x 140 design units at construction; the game-screen
// layouts place and size its parts and show or hide them per mode; the panel
// itself places only its experience stars. The shown score and the bar value
// are the panel's tween properties "textScore" and "animScore".
#include "hud/Floor.h"
#include "hud/Star.h"
#include "ui/Group.h"
#include "ui/Image.h"
#include "ui/Label.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace platform {
class Clock;
}

namespace quadrel {

class IInfoPanelHost;
class Tween;

class InfoPanel : public ui::Group {
public:
    static constexpr int WIDTH = 420, HEIGHT = 140;
    static constexpr double SCORE_RUN_SECONDS = 1;
    static constexpr double SCORE_PULSE_SECONDS = 0.7, SCORE_PULSE_SCALE = 1.5;
    static constexpr double COUNTER_PULSE_SECONDS = 2, COUNTER_PULSE_SCALE = 2;
    static constexpr double GOLD_FADE_SECONDS = 0.3, FIREWHEEL_SECONDS = 0.7;
    static constexpr int EXP_STAR_SIZE = 50, EXP_STAR_Y = 70;

    /// A panel at score 0 whose floor gauges blink by clock (which must outlive it).
    explicit InfoPanel(const platform::Clock& clock);

    /// The game view asked for thresholds, players, firewheels and placements (not owning; may be null).
    void setHost(IInfoPanelHost* host) { _host = host; }
    /// The game view the panel asks, or null.
    IInfoPanelHost* host() const { return _host; }

    /// Score, both score labels and the bar back to 0; a running count-up stops.
    void resetScore();
    /// Adds points: the shown score and the bar run to the new total in 1 s and both score labels pulse.
    void increaseScore(int32_t value);
    /// The sum of all points received since the last reset.
    int32_t actScore() const { return _actScore; }
    /// The shown score.
    int32_t textScore() const { return _textScore; }
    /// Shows v in both score labels.
    void setTextScore(int32_t v);
    /// The bar value.
    int32_t animScore() const { return _animScore; }
    /// Redraws the bar for v and lights the thresholds passed since the last value.
    void setAnimScore(int32_t v);
    /// The visible score label, the target of flying score numbers.
    const ui::Node& scoreDest() const;
    /// Chooses the big form (single) or the small one and shows the record "(old)" when available and above 0.
    void setRecord(int32_t oldScore, bool recordAvailable, bool singlePlayer);
    /// The record given to setRecord.
    int32_t record() const { return _recordScore; }
    /// Places the experience stars on the bar for the running object's thresholds.
    void updateExpStars();
    /// Stores changed counters, writes and pulses their labels, and keeps labels and icons hidden.
    void updateAchievements(int32_t value0, int32_t value1, int32_t value2);
    /// All three counters to 0.
    void resetAchievements();
    /// The stored achievement counters.
    const std::array<int32_t, 3>& achievements() const { return _achievements; }

    /// The thresholds t1, t2, t3 (at least 1, 2 and 3) of the running object and the bar's full value M.
    struct Thresholds {
        std::array<int32_t, 3> t;
        int32_t full;
    };
    /// The thresholds of the host's object, or of an object without any when there is none.
    Thresholds thresholds() const;

    /// The tween properties "textScore" and "animScore" besides the node's own.
    std::optional<double> property(std::string_view name) const override;
    /// Writes "textScore" or "animScore" (cut to integers) or a property of the node.
    bool setProperty(std::string_view name, double value) override;

    // The parts, for the game-screen layouts and the players that write them.
    const std::shared_ptr<ui::Image>& panel() const { return _panel; }
    const std::shared_ptr<ui::Image>& panelBig() const { return _panelBig; }
    const std::shared_ptr<ui::Label>& time() const { return _time; }
    const std::shared_ptr<ui::Label>& score() const { return _score; }
    const std::shared_ptr<ui::Label>& scoreBig() const { return _scoreBig; }
    const std::shared_ptr<ui::Label>& recordLabel() const { return _record; }
    const std::shared_ptr<ui::Label>& countFloor() const { return _countFloor; }
    const std::array<std::shared_ptr<ui::Label>, 3>& achievementLabels() const { return _achievementLabels; }
    const std::array<std::shared_ptr<ui::Image>, 3>& achievementImages() const { return _achievementImages; }
    const std::shared_ptr<ui::Image>& barBackground() const { return _barBackground; }
    const std::shared_ptr<ui::Image>& barScore() const { return _barScore; }
    const std::shared_ptr<ui::Image>& barMask() const { return _barMask; }
    const std::shared_ptr<ui::Image>& barEnd() const { return _barEnd; }
    const std::array<std::shared_ptr<ui::Image>, 3>& greyStars() const { return _greyStars; }
    const std::array<std::shared_ptr<ui::Image>, 3>& goldStars() const { return _goldStars; }
    const std::shared_ptr<ui::Image>& recordImage() const { return _recordImg; }
    /// The floor stars 0, 1, 2.
    const std::array<std::shared_ptr<Star>, 3>& floorAchievements() const { return _floorAchievements; }
    /// The floor gauges 0, 1, 2.
    const std::array<std::shared_ptr<Floor>, 3>& floorPads() const { return _floorPads; }

private:
    void pulse(const std::shared_ptr<ui::Label>& label, std::shared_ptr<Tween>& running, double seconds,
               double extreme);

    IInfoPanelHost* _host = nullptr;
    std::shared_ptr<ui::Image> _panel, _panelBig;
    std::shared_ptr<ui::Label> _time, _score, _scoreBig, _record, _countFloor;
    std::array<std::shared_ptr<ui::Label>, 3> _achievementLabels;
    std::array<std::shared_ptr<ui::Image>, 3> _achievementImages;
    std::shared_ptr<ui::Image> _barBackground, _barScore, _barMask, _barEnd;
    std::array<std::shared_ptr<ui::Image>, 3> _greyStars, _goldStars;
    std::shared_ptr<ui::Image> _recordImg;
    std::array<std::shared_ptr<Star>, 3> _floorAchievements;
    std::array<std::shared_ptr<Floor>, 3> _floorPads;

    int32_t _actScore = 0, _textScore = 0, _animScore = 0;
    int32_t _recordScore = -1;
    std::array<int32_t, 3> _achievements{};
    std::shared_ptr<Tween> _scorePulse, _scoreBigPulse;
    std::array<std::shared_ptr<Tween>, 3> _achievementPulses;
};

} // namespace quadrel

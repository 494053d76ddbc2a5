#pragma once
// The controls of the game screen that the game view's placement and end of
// game drive, gathered from the game screen (tests fill it with controls of
// their own). Any member may be null: what is missing is left alone.
#include <array>
#include <memory>

namespace platform {
class Bitmap;
}

namespace ui {
class Image;
}

namespace quadrel {

class Clock;
class GameScreen;
class InfoPanel;
class OverlayManager;
class Scala;
class TouchButton;

struct Quadrel3DHud {
    /// Number of stage pictures of the four-star indicator.
    static constexpr size_t FOUR_STAR_STAGES = 9;

    /// The controls of screen.
    static Quadrel3DHud Of(const GameScreen& screen);

    std::shared_ptr<OverlayManager> overlays;                   ///< flying numbers, stars, switch icon, runners
    std::array<std::shared_ptr<Scala>, 2> scalas;               ///< star scale by player index
    std::array<std::shared_ptr<InfoPanel>, 2> infoPanels;       ///< info panel by player index (score label)
    std::array<std::shared_ptr<ui::Image>, 2> fourStars;        ///< four-star indicator by player index
    std::array<std::shared_ptr<ui::Image>, 2> fourStarsSuccess; ///< four-star success picture by player index
    std::array<std::shared_ptr<const platform::Bitmap>, FOUR_STAR_STAGES> stars; ///< indicator stage pictures

    std::shared_ptr<TouchButton> continueButton; ///< continue after a won game
    std::shared_ptr<TouchButton> cancel;         ///< back to the content browser
    std::shared_ptr<TouchButton> pause;          ///< pause
    std::shared_ptr<TouchButton> retry;          ///< the same game again
    std::shared_ptr<Clock> clock;                ///< the game-time dial
    std::shared_ptr<ui::Image> gameover;         ///< game-over picture of a lost game
    std::array<std::shared_ptr<ui::Image>, 2> gameovers; ///< game-over picture by player index (two players)
};

} // namespace quadrel

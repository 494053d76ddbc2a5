#pragma once
// The head-up display (HUD) of the in-game screen: every picture, label,
// panel, button, star, scale, layer and mask over the game view, made in
// drawing order with its fixed look and first visibility and added to the
// screen. The HUD owns its controls; the game view, the layouts, the players
// and the pad stages ask it to show things or reach a control through its
// accessors. Before create every control is null, and whoever asks for a
// missing one leaves it alone.
//
// Children, lowest first: pictures and the hint and diagnostic labels, the two
// info panels, the HUD buttons, the three time stars, the clock, the zoom
// slider and the two star scales, the coin label, the overlay layer, the
// four-star and game-over pictures, the tutorial finger and dialog, the
// fireworks layer and the two mask groups.
#include "hud/IViewInputHost.h"

#include <array>
#include <memory>
#include <string>

namespace platform {
class Bitmap;
class Clock;
class Random;
class Timers;
} // namespace platform

namespace ui {
class Group;
class Image;
class Label;
class Node;
class Rect;
} // namespace ui

namespace quadrel {

class Clock;
class Fireworks;
class IInfoPanelHost;
class IStarTally;
class IZoomView;
class InfoPanel;
class OverlayManager;
class Scala;
class Star;
class TouchButton;
class TouchZoom;

class GameHud {
public:
    /// Number of stage pictures of the four-star indicator.
    static constexpr size_t FOUR_STAR_STAGES = 9;

    template <typename T, size_t N>
    using List = std::array<std::shared_ptr<T>, N>;

    /// What the controls run on: the wall clock of the info panels, the platform timers of the overlay layer,
    /// the random source of the fireworks, the star totals the overlay layer counts gold stars in, the host of
    /// the info panels and the view the zoom slider zooms.
    struct Parts {
        const platform::Clock& clock;
        platform::Timers& timers;
        platform::Random& random;
        IStarTally& stars;
        IInfoPanelHost* panelHost = nullptr;
        IZoomView* zoomView = nullptr;
        bool touchEvents = false;  ///< the zoom slider follows touches (else the mouse)
    };

    /// A HUD whose controls are not made yet; one screen owns it (it is not copied).
    GameHud() = default;
    GameHud(const GameHud&) = delete;
    GameHud& operator=(const GameHud&) = delete;

    /// Makes every control in drawing order with its fixed look, fills the fixed lists and adds the controls
    /// to screen. Runs once: a second call does nothing.
    void create(ui::Group& screen, const Parts& parts);
    /// Whether create has run.
    bool created() const { return _pause != nullptr; }

    // ---------------------------------------------------------- what the HUD does
    /// Shows the game time: text on the first info panel's time label, seconds on the clock's dial.
    void showTime(const std::string& text, double seconds);
    /// Enables or disables the cancel button.
    void setCancelEnabled(bool enabled);
    /// Sizes the masks' clip rectangles (which cut the star scales) to the usable area.
    void setUsableArea(double x, double y, double width, double height);
    /// Shows one drag hint; hides all three.
    void showDragHint(IViewInputHost::DragHint hint);
    void hideDragHints();
    /// True when the touch hint has a picture of its own (wider than 2 pixels).
    bool touchHintHasPicture() const;
    /// Fireworks over obj (and fire wheels) for duration seconds; removes every firework.
    void addFireworksTo(const ui::Node& obj, double duration);
    void addFirewheelsTo(const ui::Node& obj, double duration);
    void removeFireworks();
    /// Whether the tutorial dialog shows; hides it.
    bool tutorialDialogVisible() const;
    void hideTutorialDialog();

    // ---------------------------------------------------------- the controls (null before create)
    const std::shared_ptr<TouchButton>& continueButton() const { return _continue; }
    const std::shared_ptr<TouchButton>& cancel() const { return _cancel; }
    const std::shared_ptr<TouchButton>& retry() const { return _retry; }
    const std::shared_ptr<TouchButton>& pause() const { return _pause; }
    const std::shared_ptr<TouchButton>& music() const { return _music; }
    const std::shared_ptr<TouchButton>& orientation() const { return _orientation; }
    const std::shared_ptr<TouchButton>& flip() const { return _flip; }
    const std::shared_ptr<TouchButton>& help() const { return _help; }
    const std::shared_ptr<TouchButton>& highlight() const { return _highlight; }
    const std::shared_ptr<TouchButton>& align() const { return _align; }
    const std::shared_ptr<TouchButton>& sort() const { return _sort; }
    const std::shared_ptr<TouchButton>& tutorialCancel() const { return _tutorialCancel; }
    const std::shared_ptr<TouchButton>& tutorialContinue() const { return _tutorialContinue; }
    const std::shared_ptr<TouchButton>& tutorialRetry() const { return _tutorialRetry; }
    const std::shared_ptr<ui::Label>& coins() const { return _coins; }
    const std::shared_ptr<ui::Label>& ctrl() const { return _ctrl; }
    const std::shared_ptr<ui::Label>& touch2nd() const { return _touch2nd; }
    const std::shared_ptr<ui::Label>& fraps() const { return _fraps; }
    const std::shared_ptr<ui::Label>& rotation() const { return _rotation; }
    const std::shared_ptr<ui::Image>& touch2ndImg() const { return _touch2ndImg; }
    const std::shared_ptr<ui::Image>& gameover() const { return _gameover; }
    const std::shared_ptr<ui::Image>& tutorialFinger() const { return _tutorialFinger; }
    const std::shared_ptr<ui::Image>& banner() const { return _banner; }
    const std::shared_ptr<ui::Group>& tutorialDialog() const { return _tutorialDialog; }
    const std::shared_ptr<Clock>& clock() const { return _clock; }
    const std::shared_ptr<TouchZoom>& touchZoom() const { return _touchZoom; }
    const std::shared_ptr<OverlayManager>& overlays() const { return _overlays; }
    const std::shared_ptr<Fireworks>& fireworks() const { return _fireworks; }
    /// Fixed lists, index = player index where there are two.
    const List<Scala, 2>& scalas() const { return _scalas; }
    const List<InfoPanel, 2>& infoPanels() const { return _infoPanels; }
    const List<Star, 3>& clockAchievements() const { return _clockAchievements; }
    const List<ui::Image, 2>& gameovers() const { return _gameovers; }
    const List<ui::Image, 2>& fourStars() const { return _4stars; }
    const List<ui::Image, 2>& fourStarsSuccess() const { return _4starsSuccess; }
    /// The masks that cut the star scales, and their clip rectangles, by player index.
    const List<ui::Group, 2>& screenMasks() const { return _screenMasks; }
    const List<ui::Rect, 2>& screenClips() const { return _screenClips; }
    /// The nine stage pictures of the four-star indicator.
    const std::array<std::shared_ptr<const platform::Bitmap>, FOUR_STAR_STAGES>& starPictures() const {
        return _starPictures;
    }

private:
    std::shared_ptr<Scala> _scala0, _scala1;
    std::shared_ptr<InfoPanel> _infoPanel0, _infoPanel1;
    std::shared_ptr<Clock> _clock;
    std::shared_ptr<Star> _clockStar0, _clockStar1, _clockStar2;
    std::shared_ptr<TouchZoom> _touchZoom;
    std::shared_ptr<OverlayManager> _overlays;
    std::shared_ptr<Fireworks> _fireworks;
    std::shared_ptr<TouchButton> _continue, _cancel, _retry, _pause, _music, _orientation, _flip, _help;
    std::shared_ptr<TouchButton> _highlight, _align, _sort;
    std::shared_ptr<ui::Label> _coins, _ctrl, _touch2nd, _fraps, _rotation;
    std::shared_ptr<ui::Image> _touch2ndImg;
    std::shared_ptr<ui::Image> _4stars0, _4stars1, _4stars0Success, _4stars1Success;
    std::shared_ptr<ui::Image> _gameover, _gameover0, _gameover1;
    std::shared_ptr<ui::Image> _tutorialFinger;
    std::shared_ptr<ui::Group> _tutorialDialog;
    std::shared_ptr<TouchButton> _tutorialCancel, _tutorialContinue, _tutorialRetry;
    std::shared_ptr<ui::Image> _banner;
    std::shared_ptr<ui::Group> _screenMask0, _screenMask1;
    std::shared_ptr<ui::Rect> _screenClip0, _screenClip1;

    List<Scala, 2> _scalas;
    List<InfoPanel, 2> _infoPanels;
    List<Star, 3> _clockAchievements;
    List<ui::Image, 2> _gameovers;
    List<ui::Image, 2> _4stars, _4starsSuccess;
    List<ui::Group, 2> _screenMasks;
    List<ui::Rect, 2> _screenClips;
    std::array<std::shared_ptr<const platform::Bitmap>, FOUR_STAR_STAGES> _starPictures;
};

} // namespace quadrel

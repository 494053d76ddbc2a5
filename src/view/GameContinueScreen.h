#pragma once
// The continue offer "game-continue", made to a single player whose star scale
// fell below its bottom: continue after a rewarded video where one is ready
// (the video button, pulsing), or give up (the give-up button or the back key).
// The screen pauses nothing itself: its opener pauses the game and hands it a
// callback of (continued, rewarded), which the screen calls once per offer.
// After the first answer both buttons are disabled until the next offer, so a
// second press before the delayed resume cannot answer twice.
#include "ui/Group.h"

#include <functional>
#include <memory>

namespace ui {
class Event;
class Image;
} // namespace ui

namespace quadrel {

class IApplication;
class Quadrel3D;
class TouchButton;

class GameContinueScreen : public ui::Group {
public:
    using Callback = std::function<void(bool continued, bool rewarded)>;

    /// The advert placement of the rewarded video.
    static constexpr const char* CONTINUE_AD = "fsGameContinue";
    /// Design width of both buttons.
    static constexpr double BUTTON_WIDTH = 170;
    /// The video button's pulse: seconds per cycle and its largest size factor.
    static constexpr double PULSE_SECONDS = 2;
    static constexpr double PULSE_EXTREME = 1.33;

    /// The screen with its layer picture and its two buttons, filling its parent and clipping its children.
    GameContinueScreen();
    ~GameContinueScreen() override;

    /// Stores the application object (not owning).
    void setQuadrel(IApplication* quadrel) { _quadrel = quadrel; }
    /// Stores the callback and the view, enables both buttons, switches to "game-continue" and starts the
    /// video button's pulse.
    void switchTo(Callback onBack, Quadrel3D* view = nullptr);
    /// Gives up: ends the pulse and calls the callback with (false, false); nothing after the offer was answered.
    void onBack(const ui::Event* event);
    /// Continues: ends the pulse, then shows the rewarded video where one is ready and calls the callback with
    /// (true, watched to the end) when it closes, at once with (true, false) when none is ready; nothing after
    /// the offer was answered.
    void onBuy(const ui::Event* event);
    /// Sets both icons again and places the give-up button (0, 200) at scale 2 and the video button (0, 50) at
    /// scale 3 from the centre of the usable area; the running pulse follows the video button.
    void onResize(const ui::Event* event);
    /// Whether the current offer has been answered (both buttons then disabled).
    bool answered() const { return _answered; }

    std::shared_ptr<ui::Image> _layer;   ///< the layer picture of the offer, lowest child
    std::shared_ptr<TouchButton> _back;  ///< the give-up button
    std::shared_ptr<TouchButton> _buy;   ///< the video button

private:
    void setIcons();
    void answer();

    IApplication* _quadrel = nullptr;
    Callback _onBack;
    Quadrel3D* _quadrel3d = nullptr;  // stored, read by nothing
    bool _answered = false;
};

} // namespace quadrel

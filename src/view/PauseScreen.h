#pragma once
// The pause screen "pause": the game stops behind the pause layer picture until
// the player comes back through the one back button or the back key. The
// screen pauses nothing itself: its opener pauses the game and hands it a
// callback, and every way back calls that callback.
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

class PauseScreen : public ui::Group {
public:
    using Callback = std::function<void()>;
    /// Design width of the back button.
    static constexpr double BACK_WIDTH = 140;

    /// The screen with its layer picture and back button, filling its parent and clipping its children.
    PauseScreen();
    ~PauseScreen() override;

    /// Stores the application object (not owning).
    void setQuadrel(IApplication* quadrel) { _quadrel = quadrel; }
    /// Stores the callback and the view, switches to "pause" and shows picture 0 of the background behind it.
    void switchTo(Callback onBack, Quadrel3D* view = nullptr);
    /// Calls the stored callback (the back button, the back key, the activation after a deactivation pause).
    void onBack(const ui::Event* event);
    /// Places the back button at the first button place from the top-left corner of the usable area.
    void onResize(const ui::Event* event);

    std::shared_ptr<ui::Image> _layer;   ///< the pause layer picture, lowest child
    std::shared_ptr<TouchButton> _back;  ///< the back button

private:
    IApplication* _quadrel = nullptr;
    Callback _onBack;
    Quadrel3D* _quadrel3d = nullptr;  // stored, read by nothing
};

} // namespace quadrel

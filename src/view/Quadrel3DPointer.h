#pragma once
// The game view's pointer chain, mouse and keyboard input. A press (a mouse
// press on the view, or a pad-finger touch) is offered to the chain of
// IMouseControl members in order; the first whose check answers true owns
// it, else the pointer itself does (the last member of its own chain). The owner gets the press's click, or its
// move start, moves and end. The handlers only record points and states;
// the frame loop turns the figure and moves the held pad from them.
//
// Also here: the hover notifications (held back while a press is owned), the
// view's own click and move start and end (drag a pad or turn the figure),
// the drag hooks, the interruption of the finger tutorial, the mouse wheel,
// the turning and slice keys, and the help toggle.
#include "view/Quadrel3DState.h"
#include "figure/IMouseControl.h"
#include "platform/KeyEvent.h"
#include "platform/MouseEvent.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>

namespace gfx {
class Node;
}

namespace quadrel {

class ITweenTarget;
class IViewInputHost;
class PadObject;
class Quadrel3D;
struct Quadrel3DState;
class IViewSettings;

class Quadrel3DPointer : public IMouseControl {
public:
    /// Mouse gesture states: no press; pressed and not yet moved beyond the threshold; moving.
    static constexpr int32_t MOUSE_STATE_NONE = 0, MOUSE_STATE_PRESSED = 1, MOUSE_STATE_MOVING = 2;
    /// A press moves once it travels more than this many whole pixels in x or in y.
    static constexpr int32_t MOVE_THRESHOLD = 5;
    /// One wheel line multiplies or divides the zoom by this.
    static constexpr double WHEEL_STEP = 1.01;
    /// Seconds of the help toggle's fade of the empty cells' colour.
    static constexpr double HELP_FADE_TIME = 0.3;
    /// The empty cells' colour with the help off and on (ARGB).
    static constexpr uint32_t HELP_OFF_COLOR = 0x00FFFFFF, HELP_ON_COLOR = 0xFFFFFFFF;
    /// Touch-mask bits: may take a pad; may turn the figure. The mouse passes every bit.
    static constexpr int32_t MASK_PAD = 1, MASK_TURN = 2, MASK_MOUSE = -1;

    /// The pointer input of view (the view is the last member of its own chain).
    Quadrel3DPointer(Quadrel3D& view, Quadrel3DState& state, const IViewSettings& settings);

    /// Touch input is in effect: the device has touch, the settings are loaded and the hand is not the mouse.
    bool touchActive() const;

    /// A mouse button went down; onView: the topmost thing under the point is the 3D view.
    void onMouseDown(const platform::MouseEvent& e, bool onView);
    /// The mouse moved.
    void onMouseMove(const platform::MouseEvent& e);
    /// A mouse button went up; onView as for the press (false takes the release path).
    void onMouseUp(const platform::MouseEvent& e, bool onView);
    /// The wheel turned by delta lines: the zoom steps by WHEEL_STEP per whole line.
    void onMouseWheel(double delta);
    /// A key went down or up (turning keys and slice keys, on the "game" screen only).
    void onKeyDown(const platform::KeyEvent& e);
    void onKeyUp(const platform::KeyEvent& e);

    /// The view as the last member of its chain: a released press that never moved.
    /// The pointer as the last member of its own chain: it owns every press no other member takes, and
    /// answers it with the game's own click and move start and end below (errors go to the error log).
    bool check(gfx::Node* target, double viewX, double viewY) override;
    void onMouseEnter(gfx::Node* target) override;
    void onMouseLeave(gfx::Node* target) override;
    void onClick(gfx::Node* target, double viewX, double viewY, bool altKey, bool ctrlKey, bool shiftKey) override;
    void onStartMovePressed(gfx::Node* target, int32_t touchMask, double viewX, double viewY, bool altKey,
                            bool ctrlKey, bool shiftKey) override;
    void onEndMovePressed(gfx::Node* target, int32_t touchMask, double viewX, double viewY, bool altKey,
                          bool ctrlKey, bool shiftKey) override;
    void onMovePressed(gfx::Node* target, int32_t touchMask, double viewX, double viewY, bool altKey, bool ctrlKey,
                       bool shiftKey) override;

    void onClick(double x, double y);
    /// The view as owner: a move starts (drag the pad under it, or turn the figure).
    void onStartMovePressed(int32_t touchMask, double x, double y);
    /// The view as owner: the move ends (let the held pad go, or stop turning).
    void onEndMovePressed(int32_t touchMask, double x, double y);

    /// Offers a press at (x, y) to the chain: the view owns it unless a member's check claims it.
    void offerPress(double x, double y);
    /// Forgets the press owner and target.
    void clearPress();
    /// The hover update: the object under the pointer now (the frame loop, a touch begin).
    void onMouseOver(const std::shared_ptr<gfx::Node>& target);
    /// At the end of a press: tells the chain about the hover that changed while the press was owned.
    void deliverPendingHover();

    /// Player 0 takes pad at (x, y); the drag hint shows unless the figure may not turn.
    void dragPadStart(const std::shared_ptr<PadObject>& pad, double x, double y);
    /// Player 0 lets the held pad go at (x, y); the drag hints hide.
    void dragPadEnd(double x, double y);
    /// A pad is held through dragPadStart.
    bool isPadDragged() const { return _mouseDragPad; }
    /// Forgets the drag without letting a pad go (the touch tap of the tap-and-drag mode).
    void clearPadDragged() { _mouseDragPad = false; }

    /// The player interrupts the finger tutorial: it is told to end, and ends now or at its next stop.
    void onTutorialEnd();
    /// The tutorial master ends the tutorial.
    void endTutorial();
    /// The tutorial master starts the tutorial again.
    void restartTutorial();
    /// The tutorial pointer, in whole pixels.
    void setLastMouse(int32_t x, int32_t y);
    double tutorialMouseX() const;
    double tutorialMouseY() const;

    /// The help button: the faint fill of the empty cells fades in or out, and the setting is stored.
    void toggleFillEmptyPadsAlpha();

    /// The press owner (null: no press), the target under the press and the gesture state.
    IMouseControl* mouse() const { return _mouseActiveControl; }
    const std::shared_ptr<gfx::Node>& mouseActiveTarget() const { return _mouseActiveTarget; }
    int32_t mouseState() const { return _mouseState; }
    void setMouseState(int32_t state) { _mouseState = state; }
    /// The press point, in whole pixels.
    int32_t mouseLastX() const { return _mouseLastX; }
    int32_t mouseLastY() const { return _mouseLastY; }
    void setPressPoint(double x, double y);
    /// The hover target and the one the chain was last told about.
    const std::shared_ptr<gfx::Node>& mouseOverTarget() const { return _mouseOverTarget; }
    const std::shared_ptr<gfx::Node>& mouseOverNotifiedTarget() const { return _mouseOverNotifiedTarget; }
    /// The pointer the frame loop uses for the hover, the held pad and the turning.
    glm::dvec2 lastMouse() const;
    void setLastMousePoint(double x, double y);
    /// While true the frame loop sets the hover to the object under lastMouse every frame.
    bool lastMouseMoved() const;
    void setLastMouseMoved(bool moved);

    /// Back to the state of a new view: no press, no hover, no drag.
    void reset();

    /// Appends ctrl to the pointer chain.
    void addMouseControl(IMouseControl* ctrl);
    /// Takes ctrl out of the pointer chain; a control not in it leaves the chain unchanged.
    void removeMouseControl(IMouseControl* ctrl);
    /// The pointer chain in offer order (not owned).
    const std::vector<IMouseControl*>& mouseControlChain() const { return _mouseControlChain; }
    /// Frees the touch slots, ends the press, hover, drag, turning and flip, and empties the pointer chain.
    void resetInput();
    /// Empties the pointer chain.
    void clearMouseControls() { _mouseControlChain.clear(); }

private:
    bool mouseGate() const;
    bool keyGate() const;
    bool tutorialActive() const;
    void sliceKey(uint32_t charCode);
    void tellLeave(const std::shared_ptr<gfx::Node>& target);
    void tellEnter(const std::shared_ptr<gfx::Node>& target);

    IViewInputHost& host() const;

    Quadrel3D& _view;

    Quadrel3DState& _s;  // the running game's record (the view owns it)
    const IViewSettings& _settings;  // where the user's settings are read
    std::vector<IMouseControl*> _mouseControlChain;  // in offer order, not owned
    glm::dvec2 _lastMouse{0, 0};  // the last pointer position, which hover, the held pads and turning follow
    bool _lastMouseMoved = true;
    double _tutorialMouseX = 0, _tutorialMouseY = 0;  // the tutorial's pointer (whole pixels)
    IMouseControl* _mouseActiveControl = nullptr;
    std::shared_ptr<gfx::Node> _mouseActiveTarget;
    int32_t _mouseState = MOUSE_STATE_NONE;
    int32_t _mouseLastX = 0, _mouseLastY = 0;
    std::shared_ptr<gfx::Node> _mouseOverTarget, _mouseOverNotifiedTarget;
    bool _mouseDragPad = false;
    std::shared_ptr<ITweenTarget> _helpColor;  // the tween target of the empty cells' colour
};

} // namespace quadrel

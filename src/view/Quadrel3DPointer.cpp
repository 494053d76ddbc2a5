/*
 * Turns mouse, wheel and key events into gestures on the figure and the pads. A press fixes its
 * owner and target; travel beyond the threshold turns it into a move, and the release ends it as a
 * click or a move end for that same owner. When the pointer itself is the owner, its handlers look
 * up the object at the point again and choose between a player's click, a pad drag and turning the
 * figure. Hover changes are recorded at once but told to the chain only while no press is owned.
 * The tutorial flags live in the view's game flags, and an active tutorial holds back clicks,
 * drags and keys here.
 */
#include "view/Quadrel3DPointer.h"
#include "view/Quadrel3DState.h"

#include "figure/IGameMode.h"
#include "view/IConveyor.h"
#include "figure/IMouseControl.h"
#include "figure/IPlayer.h"
#include "core/PadFlags.h"
#include "hud/IViewInputHost.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DFrameLoop.h"
#include "view/Quadrel3DSetup.h"
#include "view/Quadrel3DRotation.h"
#include "view/Quadrel3DTouch.h"
#include "view/InputGuard.h"
#include "view/IViewSettings.h"
#include "stores/ISetting.h"
#include "stores/Settings.h"
#include "figure/PadObject.h"
#include "figure/PaddedObject.h"
#include "figure/Axis.h"
#include "tween/ITweenTarget.h"
#include "tween/Linear.h"
#include "tween/Tween.h"
#include "tween/TweenProperties.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace quadrel {

namespace {

// The colour of the empty destination cells as a tween target: the help toggle fades it per channel.
class DestPadColorTarget : public ITweenTarget {
public:
    explicit DestPadColorTarget(Quadrel3D& view) : _view(view) {}
    double getProperty(std::string_view name) const override {
        return name == "destPadColor" ? double(_view.destPadColor()) : 0.0;
    }
    // The tween supplies doubles; an unsigned 32-bit colour fits a double exactly, and fractions
    // between the end values are cut off.
    void setProperty(std::string_view name, double value) override {
        if (name == "destPadColor") _view.setup().setDestPadColor(uint32_t(value));
    }

private:
    Quadrel3D& _view;
};

// Longer wheel turns than this many lines would only run the zoom into its limits.
constexpr double MAX_WHEEL_LINES = 10000;

// The player whose pad target is, or player 0.
uint32_t playerOf(const PadObject* pad) { return pad && pad->player() ? pad->player()->index() : 0; }

} // namespace

// One colour target is made for the pointer's whole life, so successive help toggles all tween the
// same object.
Quadrel3DPointer::Quadrel3DPointer(Quadrel3D& view, Quadrel3DState& state, const IViewSettings& settings)
    : _view(view), _s(state), _settings(settings), _helpColor(std::make_shared<DestPadColorTarget>(view)) {}

IViewInputHost& Quadrel3DPointer::host() const { return _view.inputHost(); }

// While the settings are not loaded this is false, so the mouse stays in effect.
bool Quadrel3DPointer::touchActive() const {
    const ISetting* settings = _settings.settings();
    return _view.touchInput() && settings && settings->control() != Settings::ControlMouse;
}

// Shared by press, move, wheel and release. The keys have their own gate, which asks neither for
// touch nor for the frame loop.
bool Quadrel3DPointer::mouseGate() const {
    return !touchActive() && host().viewOnStage() && _view.frameLoop().active() && _view.playerCount() > 0;
}

bool Quadrel3DPointer::keyGate() const {
    return _view.currentScreen() == "game" && !tutorialActive();
}

bool Quadrel3DPointer::tutorialActive() const {
    return (_view.gameFlags() & PadFlags::FLAG_TUTORIAL_ACTIVE) != 0;
}

// The cast cuts towards zero: a press at 10.9 is stored as 10. The move test cuts its difference
// too, so x = 15.9 gives 5 and is still a press, while x = 16 gives 6 and starts a move.
void Quadrel3DPointer::setPressPoint(double x, double y) {
    _mouseLastX = int32_t(x);
    _mouseLastY = int32_t(y);
}

void Quadrel3DPointer::onMouseDown(const platform::MouseEvent& e, bool onView) {
    if (e.button != platform::MouseEvent::LEFT) return;
    // A refused press changes nothing, so a gesture already under way keeps its owner and press
    // point.
    if (!mouseGate() || !host().screenVisible() || !onView || !_view.touch().allSlotsFree()) return;
    setPressPoint(e.x, e.y);
    offerPress(e.x, e.y);
    _mouseState = MOUSE_STATE_PRESSED;
    _lastMouseMoved = true;
}

void Quadrel3DPointer::onMouseMove(const platform::MouseEvent& e) {
    if (!mouseGate() || !host().screenVisible() || _view.frameLoop().paused()) return;
    _lastMouseMoved = true;
    // Recorded even without a press, because the hover follows this point too.
    _lastMouse = {e.x, e.y};
    if (!_mouseActiveControl) return;
    const int32_t dx = int32_t(e.x - _mouseLastX), dy = int32_t(e.y - _mouseLastY);
    // The step to moving happens once per press: coming back within the threshold does not make it
    // a click again. The event that crosses the threshold delivers both the move start and the
    // first move.
    if ((std::abs(dx) > MOVE_THRESHOLD || std::abs(dy) > MOVE_THRESHOLD) && _mouseState == MOUSE_STATE_PRESSED) {
        _mouseState = MOUSE_STATE_MOVING;
        _mouseActiveControl->onStartMovePressed(_mouseActiveTarget.get(), MASK_MOUSE, e.x, e.y, e.altKey, e.ctrlKey,
                                                e.shiftKey);
    }
    // The owner is tested again because its move start may have ended the press.
    if (_mouseActiveControl && _mouseState == MOUSE_STATE_MOVING)
        _mouseActiveControl->onMovePressed(_mouseActiveTarget.get(), MASK_MOUSE, e.x, e.y, e.altKey, e.ctrlKey,
                                           e.shiftKey);
}

void Quadrel3DPointer::onMouseUp(const platform::MouseEvent& e, bool onView) {
    if (e.button != platform::MouseEvent::LEFT) return;
    // Owner, target and state are copied before the press is cleared. The shared pointer keeps the
    // target alive through the callbacks, which already see the pointer without a press.
    IMouseControl* const owner = _mouseActiveControl;
    const std::shared_ptr<gfx::Node> target = _mouseActiveTarget;
    const int32_t state = _mouseState;
    // This comes before the gate, so a release always ends the press, even when the gate has
    // closed since the press began.
    clearPress();
    _mouseState = MOUSE_STATE_NONE;
    // A closed gate or a hidden screen takes the path further down as well, not just a release
    // over a control.
    if (mouseGate() && host().screenVisible() && onView) {
        if (owner && state == MOUSE_STATE_PRESSED)
            owner->onClick(target.get(), e.x, e.y, e.altKey, e.ctrlKey, e.shiftKey);
        else if (owner)
            owner->onEndMovePressed(target.get(), MASK_MOUSE, e.x, e.y, e.altKey, e.ctrlKey, e.shiftKey);
        // Told after the click or move end, so the owner finishes its gesture before the chain
        // hears of the new hover.
        deliverPendingHover();
        return;
    }
    // Released over a control of the game screen: a move still ends there, a click is dropped.
    if (owner && state != MOUSE_STATE_PRESSED)
        owner->onEndMovePressed(target.get(), MASK_MOUSE, e.x, e.y, e.altKey, e.ctrlKey, e.shiftKey);
    // On this path the chain is told of the leaving alone; the object now under the pointer is not
    // announced here.
    if (_mouseOverNotifiedTarget && _mouseOverNotifiedTarget != _mouseOverTarget) {
        const std::shared_ptr<gfx::Node> left = _mouseOverNotifiedTarget;
        _mouseOverNotifiedTarget = nullptr;
        tellLeave(left);
    }
}

void Quadrel3DPointer::onMouseWheel(double delta) {
    if (!mouseGate()) return;
    if (!std::isfinite(delta)) return;
    // The bound also limits the loops below to 10000 passes.
    double rest = std::clamp(delta, -MAX_WHEEL_LINES, MAX_WHEEL_LINES);
    double z = _view.zoomFactor();
    // A turn of 2.5 lines multiplies three times and leaves rest at -0.5; the loop below then
    // divides once, so the net zoom is two steps.
    while (rest > 0) {
        rest -= 1;
        z *= WHEEL_STEP;
    }
    while (rest < 0) {
        rest += 1;
        z /= WHEEL_STEP;
    }
    _view.setZoomFactor(z);
}

void Quadrel3DPointer::onKeyDown(const platform::KeyEvent& e) {
    if (!keyGate()) return;
    if (e.keyCode == platform::KeyEvent::CONTROL || e.keyCode == platform::KeyEvent::SHIFT) {
        // A flat figure does not turn by key, and these two keys never reach the slice handling.
        if (_view.flatObject()) return;
        const uint32_t flag = e.keyCode == platform::KeyEvent::CONTROL ? Quadrel3D::ROTATE_CTRL
                                                                         : Quadrel3D::ROTATE_SHIFT;
        // The turn starts from the last recorded pointer position, since a key event carries none
        // here.
        _view.rotation().rotateStart(_lastMouse.x, _lastMouse.y, flag);
        return;
    }
    sliceKey(e.charCode);
}

void Quadrel3DPointer::onKeyUp(const platform::KeyEvent& e) {
    if (e.keyCode != platform::KeyEvent::CONTROL && e.keyCode != platform::KeyEvent::SHIFT) return;
    // The flag is a bit number, not a mask: the test below shifts 1 by it, so this key ends its
    // own turn and leaves the others running.
    const uint32_t flag = e.keyCode == platform::KeyEvent::CONTROL ? Quadrel3D::ROTATE_CTRL : Quadrel3D::ROTATE_SHIFT;
    // A key let go anywhere ends its turning: one let go on another screen would otherwise turn the figure on.
    if ((_view.rotation().rotating() & (1u << flag)) != 0) _view.rotation().rotateEnd(flag);
}

void Quadrel3DPointer::sliceKey(uint32_t charCode) {
    // The position in each string is the axis number: 'w' is at index 1 of LOWER_UP, so it raises
    // the lower bound of axis 1.
    static constexpr std::string_view LOWER_DOWN = "123", LOWER_UP = "qwe", UPPER_DOWN = "asd", UPPER_UP = "yxc";
    const auto& axes = _view.setup().axes();
    const auto& figure = _view.setup().paddedObject();
    // Codes above 0x7F are refused before the narrowing to char, which could otherwise turn them
    // into another value.
    if (charCode == 0 || charCode > 0x7F || axes.size() != 3 || !figure) return;
    const char c = char(charCode);
    for (size_t i = 0; i < 3; ++i) {
        Axis* axis = axes[i].get();
        if (!axis) return;
        const int32_t lower = axis->lower(), upper = axis->upper();
        const int32_t limit = int32_t(figure->getPartition()[i]);
        // Each step is clamped to keep 0 <= lower <= upper <= limit. With lower 2 and upper 3, 'w'
        // moves axis 1's lower bound to 3, and a further 'w' leaves it there.
        if (c == LOWER_DOWN[i]) axis->setMin(std::max(0, lower - 1));
        else if (c == LOWER_UP[i]) axis->setMin(std::min(upper, lower + 1));
        else if (c == UPPER_DOWN[i]) axis->setMax(std::max(lower, upper - 1));
        else if (c == UPPER_UP[i]) axis->setMax(std::min(limit, upper + 1));
        else continue;
        // Runs for every matched key, even when the clamp left the bound unchanged.
        _view.recomputePaddedObject();
        return;
    }
}

void Quadrel3DPointer::onClick(double x, double y) {
    if (!host().screenVisible()) return;
    const std::shared_ptr<gfx::Node> over = host().computeMouseOver(x, y);
    // Empty space, an object that is no pad and a pad without a player all count as player 0.
    const uint32_t player = playerOf(dynamic_cast<PadObject*>(over.get()));
    // Once the game has finished, every click stops here. It continues the game only on the figure
    // and with no pads remaining.
    if (_view.frameLoop().finished()) {
        if (host().figureUnder(x, y) && host().remainingPads() == 0) host().clickContinue();
        return;
    }
    // A click anywhere but on the pause or options button also resumes a paused game, and is then
    // still handled as a normal click.
    if (!host().onPauseOrOptionsButton(x, y)) {
        host().deselectPauseButton();
        _view.frameLoop().setPaused(false);
    }
    if (host().playerFinished(player)) return;
    // The flag is read again because the call may end the tutorial at once. If the tutorial goes
    // on to its next stop, the click is dropped.
    if (tutorialActive()) onTutorialEnd();
    if (!tutorialActive()) host().playerClick(player, over, x, y);
}

void Quadrel3DPointer::onStartMovePressed(int32_t touchMask, double x, double y) {
    const std::shared_ptr<gfx::Node> over = host().computeMouseOver(x, y);
    const auto pad = std::dynamic_pointer_cast<PadObject>(over);
    const uint32_t player = playerOf(pad.get());
    // If any of these conditions fails, the gesture falls through to turning. A mouse move over a
    // pad of a finished player therefore turns the figure, because the mouse mask has both bits.
    if (pad && !host().activePad(player) && !host().playerFinished(player) && (touchMask & MASK_PAD) != 0 &&
        (_view.gameFlags() & PadFlags::FLAG_CLICK_PADS_ONLY) == 0) {
        // When the tutorial stays active after this call, the move neither drags the pad nor turns
        // the figure.
        if (tutorialActive()) onTutorialEnd();
        if (!tutorialActive()) dragPadStart(pad, x, y);
    } else if ((touchMask & MASK_TURN) != 0) {
        _view.rotation().rotateStart(x, y, Quadrel3D::ROTATE_MOUSE);
    }
}

void Quadrel3DPointer::onEndMovePressed(int32_t touchMask, double x, double y) {
    // The mouse mask has both bits, so the drag flag decides: a held pad is let go, otherwise the
    // turn ends.
    if (_mouseDragPad && (touchMask & MASK_PAD) != 0 && !tutorialActive()) dragPadEnd(x, y);
    else if ((touchMask & MASK_TURN) != 0) _view.rotation().rotateEnd(Quadrel3D::ROTATE_MOUSE);
}

// Claims nothing, since offerPress makes the pointer the owner whenever no chain member answers
// true.
bool Quadrel3DPointer::check(gfx::Node*, double, double) { return false; }
void Quadrel3DPointer::onMouseEnter(gfx::Node*) {}
void Quadrel3DPointer::onMouseLeave(gfx::Node*) {}
// The target and the modifier keys are ignored; the inner handler finds the object under the point
// itself.
void Quadrel3DPointer::onClick(gfx::Node*, double viewX, double viewY, bool, bool, bool) {
    guardInput([&] { onClick(viewX, viewY); });
}
void Quadrel3DPointer::onStartMovePressed(gfx::Node*, int32_t touchMask, double viewX, double viewY, bool, bool,
                                          bool) {
    guardInput([&] { onStartMovePressed(touchMask, viewX, viewY); });
}
void Quadrel3DPointer::onEndMovePressed(gfx::Node*, int32_t touchMask, double viewX, double viewY, bool, bool, bool) {
    guardInput([&] { onEndMovePressed(touchMask, viewX, viewY); });
}
// Nothing is needed per move: the point that the held pad and the turning follow is already
// stored.
void Quadrel3DPointer::onMovePressed(gfx::Node*, int32_t, double, double, bool, bool, bool) {}

void Quadrel3DPointer::offerPress(double x, double y) {
    // Set before the loop as the fallback, so a press has an owner even with an empty chain.
    _mouseActiveControl = this;
    _mouseActiveTarget = _mouseOverTarget;
    // Looping over a copy lets a check add or remove controls without breaking the iteration. A
    // control removed meanwhile is still called in this round, so it must stay alive until the
    // loop ends.
    const std::vector<IMouseControl*> chain = mouseControlChain();
    for (IMouseControl* member : chain) {
        if (member && member->check(_mouseActiveTarget.get(), x, y)) {
            _mouseActiveControl = member;
            break;
        }
    }
}

// The gesture state is left alone; onMouseUp and reset set it to none themselves.
void Quadrel3DPointer::clearPress() {
    _mouseActiveControl = nullptr;
    _mouseActiveTarget = nullptr;
}

void Quadrel3DPointer::tellLeave(const std::shared_ptr<gfx::Node>& target) {
    const std::vector<IMouseControl*> chain = mouseControlChain();
    for (IMouseControl* member : chain)
        if (member) member->onMouseLeave(target.get());
}

void Quadrel3DPointer::tellEnter(const std::shared_ptr<gfx::Node>& target) {
    const std::vector<IMouseControl*> chain = mouseControlChain();
    for (IMouseControl* member : chain)
        if (member) member->onMouseEnter(target.get());
}

// While a press is owned, only the hover target changes and the last notified one stays. Pressing
// on A, moving to B and releasing over the view therefore tells the chain "leave A" and then
// "enter B" at the release.
void Quadrel3DPointer::onMouseOver(const std::shared_ptr<gfx::Node>& target) {
    if (target == _mouseOverTarget) return;
    if (!_mouseActiveControl && _mouseOverNotifiedTarget) {
        const std::shared_ptr<gfx::Node> left = _mouseOverNotifiedTarget;
        // Cleared before the call, so a member that reads the notified target while handling the
        // leave finds null.
        _mouseOverNotifiedTarget = nullptr;
        tellLeave(left);
    }
    _mouseOverTarget = target;
    // Both conditions are tested again because the leave callbacks may have started a press or
    // announced a hover.
    if (!_mouseActiveControl && !_mouseOverNotifiedTarget && target) {
        _mouseOverNotifiedTarget = target;
        tellEnter(target);
    }
}

void Quadrel3DPointer::deliverPendingHover() {
    if (_mouseOverNotifiedTarget == _mouseOverTarget) return;
    const std::shared_ptr<gfx::Node> left = _mouseOverNotifiedTarget, entered = _mouseOverTarget;
    // Updated before the callbacks, so a nested call finds both targets equal and does not
    // announce the change twice.
    _mouseOverNotifiedTarget = entered;
    if (left) tellLeave(left);
    if (entered) tellEnter(entered);
}

void Quadrel3DPointer::dragPadStart(const std::shared_ptr<PadObject>& pad, double x, double y) {
    host().activatePad(0, pad, x, y);
    _mouseDragPad = true;
    // The pad is already held at this point; returning here skips just the hint.
    if ((_view.gameFlags() & PadFlags::FLAG_ROTATION_DISABLED) != 0) return;
    if (!touchActive()) host().showDragHint(IViewInputHost::DragHint::Ctrl);
    else
        host().showDragHint(host().touchHintHasPicture() ? IViewInputHost::DragHint::TouchPicture
                                                         : IViewInputHost::DragHint::TouchLabel);
}

void Quadrel3DPointer::dragPadEnd(double x, double y) {
    host().deactivatePad(0, x, y, false);
    // Falls after the pad is let go, so isPadDragged() is still true while the host handles that.
    _mouseDragPad = false;
    host().hideDragHints();
}

void Quadrel3DPointer::onTutorialEnd() {
    if (!tutorialActive()) return;
    // The request is set before the master is called, so the master can read it there. The active
    // flag stays set, and without a mode or master the request simply remains in the flags.
    _view.setup().setGameFlags(_view.gameFlags() | PadFlags::FLAG_TUTORIAL_DEACTIVATE);
    IGameMode* mode = _view.gameSettings();
    if (IConveyor* master = mode ? mode->getTutorialMaster() : nullptr) master->tutorial();
}

void Quadrel3DPointer::endTutorial() {
    // Both bits go together: restartTutorial sets the active bit alone, so a leftover request
    // would carry over into the new run.
    _view.setup().setGameFlags(_view.gameFlags() & ~(PadFlags::FLAG_TUTORIAL_DEACTIVATE | PadFlags::FLAG_TUTORIAL_ACTIVE));
}

void Quadrel3DPointer::restartTutorial() { _view.setup().setGameFlags(_view.gameFlags() | PadFlags::FLAG_TUTORIAL_ACTIVE); }

// Sets the tutorial's own pointer; the real pointer position is set by setLastMousePoint.
void Quadrel3DPointer::setLastMouse(int32_t x, int32_t y) {
    _tutorialMouseX = x;
    _tutorialMouseY = y;
}

void Quadrel3DPointer::toggleFillEmptyPadsAlpha() {
    const uint32_t flags = _view.gameFlags() ^ PadFlags::FLAG_FILL_EMPTY_PADS_ALPHA;
    _view.setup().setGameFlags(flags);
    const bool on = (flags & PadFlags::FLAG_FILL_EMPTY_PADS_ALPHA) != 0;
    // The two end colours differ in the alpha byte alone, so white fades between transparent and
    // opaque.
    Tween::to(_helpColor, HELP_FADE_TIME,
              TweenProperties()
                  .set("ease", EaseFunction(&Linear::easeNone))
                  .set("destPadColor", double(on ? HELP_ON_COLOR : HELP_OFF_COLOR)));
    // The stored value is the help button's selected state, not the flag flipped above. Without
    // loaded settings nothing is stored.
    if (ISetting* settings = _settings.settings()) settings->setDestPadAlpha(host().helpButtonSelected());
}

glm::dvec2 Quadrel3DPointer::lastMouse() const { return _lastMouse; }
void Quadrel3DPointer::setLastMousePoint(double x, double y) { _lastMouse = {x, y}; }
bool Quadrel3DPointer::lastMouseMoved() const { return _lastMouseMoved; }
void Quadrel3DPointer::setLastMouseMoved(bool moved) { _lastMouseMoved = moved; }
double Quadrel3DPointer::tutorialMouseX() const { return _tutorialMouseX; }
double Quadrel3DPointer::tutorialMouseY() const { return _tutorialMouseY; }

// The chain is not told of a leave, and both the chain and the last pointer position are kept.
void Quadrel3DPointer::reset() {
    clearPress();
    _mouseState = MOUSE_STATE_NONE;
    _mouseOverTarget = _mouseOverNotifiedTarget = nullptr;
    _mouseDragPad = false;
    // Makes the frame loop look up the hover again, since the hover targets were just dropped.
    _lastMouseMoved = true;
}

// Null is ignored but duplicates are not: a control added twice gets each hover call twice and has
// to be removed twice.
void Quadrel3DPointer::addMouseControl(IMouseControl* ctrl) {
    if (ctrl) _mouseControlChain.push_back(ctrl);
}

void Quadrel3DPointer::removeMouseControl(IMouseControl* ctrl) {
    const auto it = std::find(_mouseControlChain.begin(), _mouseControlChain.end(), ctrl);
    if (it != _mouseControlChain.end()) _mouseControlChain.erase(it);
}

// Unlike reset(), this also drops every registered control, so controls must be added again
// afterwards.
void Quadrel3DPointer::resetInput() {
    _view.touch().reset();
    reset();
    _view.rotation().reset();
    _mouseControlChain.clear();
}

} // namespace quadrel

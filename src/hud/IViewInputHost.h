#pragma once
// What the game view's pointer, touch and key input asks of the parts around
// it: the game screen (its visibility, the controls above the view, the drag
// hints, the help button, the zoom slider, the continue action), the picking
// of pads and of the figure, and the players of the running game. The game
// view forwards each to the game screen and the players; tests hand the
// input a fake. Points are stage pixels.
#include <cstdint>
#include <memory>

namespace gfx {
class Node;
}

namespace quadrel {

class IConveyor;
class PadObject;

class IViewInputHost {
public:
    /// The hint the game screen shows while a pad is held: Control turns the figure; or, on touch devices,
    /// a second finger does (the hint's picture, or its label when it has no picture).
    enum class DragHint { Ctrl, TouchPicture, TouchLabel };

    virtual ~IViewInputHost() = default;

    /// The 3D view is on the stage.
    virtual bool viewOnStage() const = 0;
    /// The game screen is shown.
    virtual bool screenVisible() const = 0;
    /// The topmost thing under the stage point is the 3D view itself, not a control of the game screen.
    virtual bool hitsView(double x, double y) const = 0;
    /// The stage point lies within the pause button or the options button.
    virtual bool onPauseOrOptionsButton(double x, double y) const = 0;
    /// Deselects the game screen's pause button.
    virtual void deselectPauseButton() = 0;
    /// The game screen's continue action after a won game.
    virtual void clickContinue() = 0;
    /// The touch hint has a picture (its source is wider than 2 pixels).
    virtual bool touchHintHasPicture() const = 0;
    /// Shows one drag hint.
    virtual void showDragHint(DragHint hint) = 0;
    /// Hides all three drag hints.
    virtual void hideDragHints() = 0;
    /// The help button is selected.
    virtual bool helpButtonSelected() const = 0;
    /// The zoom slider is shown.
    virtual bool zoomSliderVisible() const = 0;
    /// The stage point lies inside the zoom slider.
    virtual bool zoomSliderConsumes(double x, double y) const = 0;
    /// The zoom slider follows a finger at the stage point (it sets the zoom).
    virtual void zoomSliderMove(double x, double y) = 0;
    /// The zoom slider's knob moves to the place of zoom.
    virtual void zoomSliderChanged(double zoom) = 0;

    /// The scene object under the stage point: the pressed pad while a chain member owns a press on a pad,
    /// else the nearest pad of any player; null for none.
    virtual std::shared_ptr<gfx::Node> computeMouseOver(double x, double y) = 0;
    /// The camera ray through the stage point hits a placed, unclipped cell of the figure.
    virtual bool figureUnder(double x, double y) = 0;
    /// The number of the figure's cells that still wait for a pad (0 without a figure).
    virtual int32_t remainingPads() = 0;

    /// Player p's part of the game has ended.
    virtual bool playerFinished(uint32_t p) = 0;
    /// The pad player p holds, or null.
    virtual std::shared_ptr<PadObject> activePad(uint32_t p) = 0;
    /// Player p takes pad into the hand at the stage point.
    virtual void activatePad(uint32_t p, const std::shared_ptr<PadObject>& pad, double x, double y) = 0;
    /// Player p lets the held pad go at the stage point (with ignore: neither set nor dropped); the pad or null.
    virtual std::shared_ptr<PadObject> deactivatePad(uint32_t p, double x, double y, bool ignore) = 0;
    /// Player p's click on target (a pad, or null) at the stage point.
    virtual void playerClick(uint32_t p, const std::shared_ptr<gfx::Node>& target, double x, double y) = 0;
    /// Player p's band and floor stages (not owned), or null.
    virtual IConveyor* band(uint32_t p) = 0;
    virtual IConveyor* floor(uint32_t p) = 0;
    /// The pad is one of player p's dummy pads.
    virtual bool isDummy(uint32_t p, const std::shared_ptr<PadObject>& pad) = 0;
    /// Player p solves pad: it flies into its cell.
    virtual void solvePad(uint32_t p, const std::shared_ptr<PadObject>& pad) = 0;
};

} // namespace quadrel

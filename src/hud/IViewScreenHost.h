#pragma once
// What the game view's pointer, touch and key input asks of the game screen
// around the view: its visibility, the controls above the view, the drag
// hints, the help button, the zoom slider and the continue action. Points are
// stage pixels.

namespace quadrel {

class IViewScreenHost {
public:
    /// The hint the game screen shows while a pad is held: Control turns the figure; or, on touch devices,
    /// a second finger does (the hint's picture, or its label when it has no picture).
    enum class DragHint { Ctrl, TouchPicture, TouchLabel };

    virtual ~IViewScreenHost() = default;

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
};

} // namespace quadrel

#pragma once
// The game view's two faces that the cut figure hands down to its parts, its
// cells and its pads: the running game's facts and the scene's view. Either
// may be null (a figure or pad made without a game view, as in tests of the
// stages), which reads as a flat-less, flag-less game without a view.
namespace quadrel {

class IFigureView;
class IRunningGame;

struct FigureHost {
    const IRunningGame* game = nullptr;
    IFigureView* view = nullptr;
};

} // namespace quadrel

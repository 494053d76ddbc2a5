#pragma once
// The faces of a game view that a cut figure is built for, as the game view's
// set-up hands them to the figure.
#include "figure/FigureHost.h"
#include "view/IGameView.h"

namespace quadrel {

inline FigureHost HostOf(IGameView& view) { return {&view, &view}; }

} // namespace quadrel

#pragma once
// Everything code below the game view asks of it, as one name: the running
// game's facts (IRunningGame), the scene the figure stands in (IFigureView,
// with the stage, IStageView), what a slice axis asks (IAxisHost) and the
// shared background layer (IBackgroundSource). The game view (Quadrel3D)
// implements it; each user is handed only the role it asks for.
#include "descriptors/IBackgroundSource.h"
#include "figure/IAxisHost.h"
#include "figure/IFigureView.h"
#include "figure/IRunningGame.h"

namespace quadrel {

struct IGameView : public IRunningGame, public IFigureView, public IAxisHost, public IBackgroundSource {};

} // namespace quadrel

#pragma once
// A pad stage: holds a player's pads from the moment a placement opens them
// until they are set into the figure. The whole of the roles the player, the
// game view, the extras and the other stages ask of it; a caller that needs
// one role is handed that role.
#include "view/IDropArea.h"
#include "view/IPadHolder.h"
#include "view/IPadTools.h"
#include "view/IStageLife.h"
#include "view/ITapTarget.h"

namespace quadrel {

/// No functions of its own: the roles together.
class IConveyor : public IPadHolder, public IStageLife, public IPadTools, public ITapTarget, public IDropArea {};

} // namespace quadrel

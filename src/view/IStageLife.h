#pragma once
// What the player and the game view ask of a pad stage over a game: the
// level, the preparation, the layout in the scene and on the screen, the
// frames, the finger tutorial, the end and the clearing.
#include "core/Rectangle.h"
#include "view/IPadHolder.h"

#include <glm/vec4.hpp>

#include <cstdint>

namespace quadrel {

class IStageLife {
public:
    virtual ~IStageLife() = default;
    /// The level, 0 to 4; set once per game, before init.
    virtual void setDifficultyLevel(uint32_t level) = 0;
    /// Prepares the stage for the game, right after the level is set.
    virtual void init() = 0;
    /// Lays the stage out anew in the scene (when made and after every resize).
    virtual void reposition(const glm::dvec4& start, const glm::dvec4& end) = 0;
    /// Shrinks clip and center by the screen area the stage covers.
    virtual void addClipPlanes(Rectangle& clip, Rectangle& center) = 0;
    /// Advances by delay ms at wall-clock time now (ms); returns the pads it gives up.
    virtual PadList tick(int32_t delay, double now, bool paused) = 0;
    /// One step of the stage's finger tutorial.
    virtual void tutorial() = 0;
    /// The game ended, won or lost.
    virtual void onFinished(bool win) = 0;
    /// Drops every pad and leaves the mouse-control chain.
    virtual void clear() = 0;
};

} // namespace quadrel

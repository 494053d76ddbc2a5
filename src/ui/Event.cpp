/*
 * Computes local coordinates on each call, since the current target can change.
 */
#include "ui/Event.h"

#include "ui/Node.h"

namespace ui {

Point Event::local() const { return _currentTarget ? _currentTarget->globalToLocal(_stage) : _stage; }

} // namespace ui

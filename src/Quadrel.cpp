#include "Quadrel.h"

namespace quadrel {

void Quadrel::onActivate() { _deactivated = false; }

void Quadrel::onDeactivate() { _deactivated = true; }

} // namespace quadrel

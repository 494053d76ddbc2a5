/*
 * Keeps a copy of the offered mode ids, replacing the previous list; switchTo does nothing.
 */
#include "screens/ConveyorScreen.h"

namespace quadrel {

ConveyorScreen::ConveyorScreen() = default;
ConveyorScreen::~ConveyorScreen() = default;

void ConveyorScreen::setGameAvailableConveyors(const std::vector<std::string>& ids) { _offered = ids; }

void ConveyorScreen::switchTo() {}

} // namespace quadrel

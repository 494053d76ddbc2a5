/*
 * Defines the trailer screen's constructor and destructor, both defaulted.
 */
#include "screens/TrailerScreen.h"

namespace quadrel {

TrailerScreen::TrailerScreen() = default;
TrailerScreen::~TrailerScreen() = default;

} // namespace quadrel

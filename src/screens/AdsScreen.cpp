/*
 * Defines the advert screen's constructor and destructor, both defaulted.
 */
#include "screens/AdsScreen.h"

namespace quadrel {

AdsScreen::AdsScreen() = default;
AdsScreen::~AdsScreen() = default;

} // namespace quadrel

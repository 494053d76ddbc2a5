/*
 * Stores the level mask, the offered mode ids and the object's description for the set-up page;
 * each call replaces the earlier value.
 */
#include "screens/PlayScreen.h"

namespace quadrel {

PlayScreen::PlayScreen() = default;
PlayScreen::~PlayScreen() = default;

void PlayScreen::setGameAvailableDiffLevels(uint32_t levels) { _levels = levels; }

void PlayScreen::setGameAvailableConveyors(const std::vector<std::string>& ids) { _offered = ids; }

void PlayScreen::switchTo(std::shared_ptr<IPadDesc> desc) { _desc = std::move(desc); }

} // namespace quadrel

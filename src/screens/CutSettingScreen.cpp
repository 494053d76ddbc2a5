/*
 * Shares ownership of the given descriptor until another call replaces it.
 */
#include "screens/CutSettingScreen.h"

namespace quadrel {

CutSettingScreen::CutSettingScreen() = default;
CutSettingScreen::~CutSettingScreen() = default;

void CutSettingScreen::switchTo(std::shared_ptr<IPadDesc> desc) { _desc = std::move(desc); }

} // namespace quadrel

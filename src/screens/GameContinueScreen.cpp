/*
 * switchTo and the event handlers each write one trace line with their own name and ignore their
 * arguments. setIcons and answer are empty and leave no trace, so a call to them does not show in
 * the log.
 */
#include "screens/GameContinueScreen.h"

#include "TraceSink.h"
#include "components/TouchButton.h"
#include "ui/Image.h"

namespace quadrel {

GameContinueScreen::GameContinueScreen() = default;
GameContinueScreen::~GameContinueScreen() = default;
void GameContinueScreen::switchTo(Callback, Quadrel3D*) { TraceSink::Write("not built yet: GameContinueScreen::switchTo"); }
void GameContinueScreen::onBack(const ui::Event*) { TraceSink::Write("not built yet: GameContinueScreen::onBack"); }
void GameContinueScreen::onBuy(const ui::Event*) { TraceSink::Write("not built yet: GameContinueScreen::onBuy"); }
void GameContinueScreen::onResize(const ui::Event*) { TraceSink::Write("not built yet: GameContinueScreen::onResize"); }
void GameContinueScreen::setIcons() {}
void GameContinueScreen::answer() {}

} // namespace quadrel

/*
 * Passes a chosen object on to the game view and keeps the application pointer and the layout.
 * load is the one method that reaches the view; it finds it through Quadrel3D::Instance rather
 * than through a member. The other operations, apart from setQuadrel and the empty setInternalAd,
 * write a trace line with their name, and those that return a value give false or 0.
 */
#include "screens/GameScreen.h"

#include "IPadDesc.h"
#include "IScreenLayout.h"
#include "TraceSink.h"
#include "components/Quadrel3D.h"

namespace quadrel {

namespace {
// Wrapping the literal in std::string makes the + a string concatenation, since two char pointers
// cannot be added. The op "reset" gives "not built yet: GameScreen::reset".
void notBuilt(const char* op) { TraceSink::Write(std::string("not built yet: GameScreen::") + op); }
} // namespace

GameScreen::GameScreen() = default;
GameScreen::~GameScreen() = default;

void GameScreen::createChildren(const Services&, Quadrel3D*) { notBuilt("createChildren"); }
// The pointer is stored without ownership, so the application must outlive its use here.
void GameScreen::setQuadrel(IApplication* quadrel) { _quadrel = quadrel; }
// The layout is moved into a shared pointer, which keeps it alive as long as the screen holds it.
void GameScreen::setScreenLayout(std::shared_ptr<IScreenLayout> layout) { _layout = std::move(layout); notBuilt("setScreenLayout"); }
bool GameScreen::needsPauseScreen() const { notBuilt("needsPauseScreen"); return false; }

void GameScreen::load(std::shared_ptr<IPadDesc> desc, int32_t andFlags) {
    // Without a view the call ends here and the screen does not keep desc, so nothing is loaded
    // later.
    Quadrel3D* view = Quadrel3D::Instance();
    if (!view) return;
    // The reset comes first so that it clears the previous game and not the one being loaded.
    view->reset();
    view->load(std::move(desc), andFlags);
}
void GameScreen::reset() { notBuilt("reset"); }
void GameScreen::createConveyor(IGameMode*) { notBuilt("createConveyor"); }
void GameScreen::setDifficultyLevel(uint32_t) { notBuilt("setDifficultyLevel"); }
void GameScreen::setRotationSpeed(double) { notBuilt("setRotationSpeed"); }
void GameScreen::switchTo() { notBuilt("switchTo"); }
bool GameScreen::onEnterPause(bool) { notBuilt("onEnterPause"); return false; }
void GameScreen::onLeavePause(bool, bool) { notBuilt("onLeavePause"); }
void GameScreen::showWebView() { notBuilt("showWebView"); }
void GameScreen::onClickPause(const ui::Event*) { notBuilt("onClickPause"); }
void GameScreen::onTogglePause(const ui::Event*) { notBuilt("onTogglePause"); }
void GameScreen::onClickMusic(const ui::Event*) { notBuilt("onClickMusic"); }
void GameScreen::onClickContinue(const ui::Event*) { notBuilt("onClickContinue"); }
void GameScreen::onClickCancel(const ui::Event*) { notBuilt("onClickCancel"); }
void GameScreen::onClickRetry(const ui::Event*) { notBuilt("onClickRetry"); }
void GameScreen::onBack(const ui::Event*) { notBuilt("onBack"); }
void GameScreen::onClickOrientation(const ui::Event*) { notBuilt("onClickOrientation"); }
void GameScreen::onClickFlip(const ui::Event*) { notBuilt("onClickFlip"); }
void GameScreen::onToggleHelp(const ui::Event*) { notBuilt("onToggleHelp"); }
void GameScreen::onClickHighlight(const ui::Event*) { notBuilt("onClickHighlight"); }
void GameScreen::onClickAlign(const ui::Event*) { notBuilt("onClickAlign"); }
void GameScreen::onClickSort(const ui::Event*) { notBuilt("onClickSort"); }
void GameScreen::onClickTutorialContinue(const ui::Event*) { notBuilt("onClickTutorialContinue"); }
void GameScreen::onClickTutorialCancel(const ui::Event*) { notBuilt("onClickTutorialCancel"); }
void GameScreen::onClickTutorialRetry(const ui::Event*) { notBuilt("onClickTutorialRetry"); }
void GameScreen::onResize(const ui::Event*) { notBuilt("onResize"); }
void GameScreen::resizeLayout() { notBuilt("resizeLayout"); }
void GameScreen::addFireworksTo(const ui::Node&, double) { notBuilt("addFireworksTo"); }
void GameScreen::addFirewheelsTo(const ui::Node&, double) { notBuilt("addFirewheelsTo"); }
void GameScreen::hideBanner() { notBuilt("hideBanner"); }
void GameScreen::showBanner() { notBuilt("showBanner"); }
bool GameScreen::isBannerEnabled() const { notBuilt("isBannerEnabled"); return false; }
// Both position getters return 0, the same value as a real position at the origin, so callers
// cannot read it as "no banner".
int32_t GameScreen::getBannerPosX() const { notBuilt("getBannerPosX"); return 0; }
int32_t GameScreen::getBannerPosY() const { notBuilt("getBannerPosY"); return 0; }
void GameScreen::setBanner(bool) { notBuilt("setBanner"); }
void GameScreen::setInternalAd() {}

} // namespace quadrel

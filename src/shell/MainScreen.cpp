/*
 * Runs the main menu or, with _showMainScreen off, passes through to the content browser. switchTo
 * picks the path: the pass-through polls the catalogue in check and then opens the browser, while
 * showMenu makes the screen current and lays it out. onResize works out the visible buttons as a
 * bit mask, places them through the background's coordinates and ends with the banner, whose place
 * getBannerPosX and getBannerPosY report. setShell has to come before switchTo, since both paths
 * return without a shell.
 */
#include "shell/MainScreen.h"

#include "hud/GFX.h"
#include "hud/SkinIcons.h"
#include "services/GameServices.h"
#include "services/Native.h"
#include "shell/IShell.h"
#include "core/TraceSink.h"
#include "hud/Background.h"
#include "hud/ButtonSkin.h"
#include "hud/SkinPictures.h"
#include "hud/TouchButton.h"
#include "platform/Log.h"
#include "shell/CreditsScreen.h"
#include "view/GameScreen.h"
#include "shell/IContentBrowser.h"
#include "tween/Tween.h"
#include "ui/Image.h"

#include <bit>
#include <cmath>

namespace quadrel {

namespace {

std::shared_ptr<TouchButton> iconButton(const char* id, std::string_view icon) {
    auto b = std::make_shared<TouchButton>();
    b->setId(id);
    b->setTouchWidth(MainScreen::BUTTON_WIDTH);
    b->setIcon(SkinPictures::Get(icon));
    return b;
}

// A big button wears pictures of its own in place of an icon.
std::shared_ptr<TouchButton> pictureButton(const char* id, std::string_view normal, std::string_view pressed) {
    auto b = std::make_shared<TouchButton>();
    b->setId(id);
    b->setTouchWidth(MainScreen::BIG_BUTTON_WIDTH);
    b->skin()._img->setPicture(SkinPictures::Get(normal));
    b->skin()._pressed->setPicture(SkinPictures::Get(pressed));
    b->setIcon(nullptr);
    return b;
}

// The flag chooses between the normal picture (false) and the pressed one (true) of the same
// button.
std::shared_ptr<TouchButton> menuButton(const char* id, GFX::MainButton which) {
    return pictureButton(id, GFX::MainButtonImage(which, false), GFX::MainButtonImage(which, true));
}

// A design offset of a big button from the centre.
struct Offset {
    double x, y;
};

} // namespace

MainScreen::MainScreen()
    : _achievements(iconButton("achievements", SkinIcons::AchievementsIcon())),
      _credits(menuButton("credits", GFX::MainButton::Credits)),
      _exit(iconButton("exit", SkinIcons::ExitIcon())),
      _more(pictureButton("more", GFX::MoreGamesImage(), GFX::MoreGamesPressedImage())),
      _options(menuButton("options", GFX::MainButton::Options)),
      _selection(menuButton("selection", GFX::MainButton::Play)),
      _trailer(iconButton("trailer", SkinIcons::TrailerIcon())),
      _banner(std::make_shared<ui::Image>()),
      _noInternet(std::make_shared<ui::Image>()),
      _moreAppsLink(CreditsScreen::MoreAppsLink) {
    setId("main");
    _banner->setId("banner");
    _banner->setMouseEnabled(false);
    _noInternet->setId("noInternet");
    _noInternet->setPicture(SkinPictures::Get(GFX::NoInternetImage()));
    _noInternet->setVisible(false);
    addChild(_banner);
    for (const auto& b : {_achievements, _credits, _exit, _more, _options, _selection, _trailer}) addChild(b);
    addChild(_noInternet);

    _selection->addEventListener(TouchButton::PUSH_CLICKED, [this](ui::Event&) {
        if (_shell) _shell->switchToSelection();
    });
    _options->addEventListener(TouchButton::PUSH_CLICKED, [this](ui::Event&) {
        if (_shell) _shell->switchToOptions([this] { switchTo(); });
    });
    _credits->addEventListener(TouchButton::PUSH_CLICKED, [this](ui::Event&) {
        if (_shell) _shell->switchToCredits([this] { switchTo(); });
    });
    _trailer->addEventListener(TouchButton::PUSH_CLICKED, [this](ui::Event&) { _trailerAction.run(_trailer, _noInternet); });
    _more->addEventListener(TouchButton::PUSH_CLICKED, [this](ui::Event&) { onClickMore(); });
    _achievements->addEventListener(TouchButton::PUSH_CLICKED, [this](ui::Event&) {
        GameServices::ShowAchievements();
        // The layout asks HasAchievementsScreen again, so the button and the row follow if the
        // answer has changed.
        onResize(nullptr);
    });
    _exit->addEventListener(TouchButton::PUSH_CLICKED, [this](ui::Event&) {
        if (_shell) _shell->exit();
    });
}

MainScreen::~MainScreen() = default;

void MainScreen::setShell(IShell* shell) {
    ShellScreen::setShell(shell);
    _trailerAction.setShell(shell);
    const std::string_view picture = GFX::MainBackgroundImage();
    // With an empty picture name nothing is registered and _backgroundIndex keeps its value, which
    // showMenu then uses.
    if (_shell && !picture.empty()) _backgroundIndex = _shell->background().addImage(picture, "zoom", 50, 50);
}

bool MainScreen::ShowTrailerScreen() { return TrailerAction().offered(); }

void MainScreen::setLinkOpener(TrailerAction::LinkOpener opener) {
    // Copied here first and moved on the next line; in the other order _openLink could end up
    // empty.
    _openLink = opener;
    _trailerAction.setLinkOpener(std::move(opener));
}

// ------------------------------------------------------------------ the pass-through

void MainScreen::switchTo() {
    if (_showMainScreen) return showMenu();
    if (_passedThrough) return;
    check(0);
}

// checks counts the waits already made. If CATALOGUE_CHECKS were 3, calls 0, 1 and 2 would each
// schedule the next one, and call 3 would go on with whatever has loaded.
void MainScreen::check(int checks) {
    if (!_shell) return;
    IContentBrowser* const browser = _shell->contentBrowser();
    // Without a content browser there is no catalogue to wait for.
    const bool loaded = !browser || browser->isLoaded();
    if (!loaded && checks < CATALOGUE_CHECKS) {
        Tween::delayedCall(CHECK_DELAY, [this, checks] { check(checks + 1); });
        return;
    }
    if (!loaded) {
        const std::string missing = browser ? browser->pendingItems() : std::string("the content browser");
        TraceSink::Write("the catalogue did not finish loading; showing what loaded. Not loaded: " + missing);
    }
    // Set before onLoaded, so a switchTo reached from there returns at once instead of starting
    // another round of checks.
    _passedThrough = true;
    if (browser) browser->onLoaded();
    // The delayed call captures the shell and not this screen, so it needs only the shell to be
    // alive when it runs.
    IShell* const app = _shell;
    Tween::delayedCall(CHECK_DELAY, [app] { app->switchToSelection(); });
}

// ------------------------------------------------------------------ the menu

void MainScreen::showMenu() {
    if (!_shell) return;
    _shell->setScreen(std::string(IApplication::MAIN));
    _shell->background().showImage(_backgroundIndex);
    onResize(nullptr);
}

void MainScreen::onClickMore() {
    if (_moreAppsLink.empty()) return;
    // With no opener, or one that answers false, the link goes to the log instead.
    if (!_openLink || !_openLink(_moreAppsLink)) platform::Log::info("more apps: %s", _moreAppsLink.c_str());
}

void MainScreen::onBack(const ui::Event*) {
    // Back follows the exit button's visibility as onResize last set it, so it does nothing where
    // that button is hidden.
    if (_exit->visible() && _shell) _shell->exit();
}

void MainScreen::onResize(const ui::Event*) {
    if (!_shell) return;
    // Starts with all eight low bits set; each test below clears the bit of a button that has
    // nothing to offer.
    uint32_t mask = 255;
    if (!SHOW_CREDIT_SCREEN) mask &= ~MASK_CREDITS;
    if (!_trailerAction.offered()) mask &= ~MASK_TRAILER;
    if (!GameServices::HasAchievementsScreen()) mask &= ~MASK_ACHIEVEMENTS;
    if (_moreAppsLink.empty()) mask &= ~MASK_MORE;
    _mask = mask;
    _credits->setVisible(mask & MASK_CREDITS);
    _trailer->setVisible(mask & MASK_TRAILER);
    _achievements->setVisible(mask & MASK_ACHIEVEMENTS);
    _more->setVisible(mask & MASK_MORE);
    _exit->setVisible(Native::GetOS().find("iPhone") == std::string::npos);
    _noInternet->setVisible(false);

    Background& bg = _shell->background();
    bg.transformButton(*_exit, Background::ButtonX(0), Background::ButtonY(0), true, true);
    // The small buttons stand in a row below the centre, as wide as the buttons that count.
    const int n = std::popcount(mask & 0x7Cu);
    // Centres the row: n = 1 starts at 0, and n = 3 starts at -ROW_STEP / 2 * 2, one step left of
    // the centre.
    double x = -ROW_STEP / 2 * (n - 1);
    bg.transformButton(*_trailer, x, ROW_Y, true, true, true, true);
    // Only a shown button moves x on, so a hidden one leaves no gap and the next button takes its
    // place.
    if (mask & MASK_TRAILER) x += ROW_STEP;
    bg.transformButton(*_achievements, x, ROW_Y, true, true, true, true);
    if (mask & MASK_ACHIEVEMENTS) x += ROW_STEP;
    bg.transformButton(*_more, x, ROW_Y, true, true, true, true);
    // The big buttons climb from the lower left to the upper right; with the more button one step further.
    const bool more = mask & MASK_MORE;
    // Neighbouring big buttons lie 24 across and 46 down from each other. The more button shifts
    // the stair by half a step, from 42, -32 to 54, -55, so three steps and four both centre on
    // 18, 14.
    const Offset play = more ? Offset{54, -55} : Offset{42, -32};
    const Offset options = more ? Offset{30, -9} : Offset{18, 14};
    const Offset credits = more ? Offset{6, 37} : Offset{-6, 60};
    bg.transformButton(*_selection, play.x, play.y, true, true, true, true, BIG_SCALE);
    bg.transformButton(*_options, options.x, options.y, true, true, true, true, BIG_SCALE);
    bg.transformButton(*_credits, credits.x, credits.y, true, true, true, true, BIG_SCALE);
    // Overrides the row placement above with the fourth step: credits at 6, 37 plus -24, 46 gives
    // -18, 83.
    if (more) bg.transformButton(*_more, -18, 83, true, true, true, true, BIG_SCALE);
    // Copies the trailer button's frame, so it has to follow that button's placement.
    _noInternet->setPosition(_trailer->x(), _trailer->y());
    _noInternet->setSize(_trailer->width(), _trailer->height());
    placeBanner();
}

// ------------------------------------------------------------------ the banner frame

double MainScreen::dpiScale() const {
    // Without a shell or a game screen the scale falls back to 1.
    const GameScreen* const game = _shell ? _shell->gameScreen() : nullptr;
    return game ? game->dpiScale() : 1;
}

// Uses _shell unchecked; onResize has tested it before calling.
void MainScreen::placeBanner() {
    const double d = dpiScale();
    // The width is compared in unscaled units: 1536 pixels at a scale of 2 count as 768.
    _isTablet = _shell->root()->width() / d >= TABLET_WIDTH;
    _banner->setPicture(GameScreen::BannerPicture(_isTablet));
    // The game screen gets the same tablet choice, so both work with the same banner variant.
    if (GameScreen* const game = _shell->gameScreen()) game->setBanner(_isTablet);
    const auto& picture = _banner->picture();
    // Rounded up to whole pixels: a height of 75 at a scale of 1.5 is 112.5 and becomes 113.
    const double w = std::ceil(picture->width() * d), h = std::ceil(picture->height() * d);
    const Background& bg = _shell->background();
    const double left = bg.transformPointX(0, true, false), right = bg.transformPointX(0, false, true);
    _banner->setSize(w, h);
    // Centres the banner between the two edges: with left 0, right 1000 and w 300 it starts at
    // 350.
    _banner->setPosition(std::round((left + right - w) / 2), bg.transformPointY(0, true, false));
    _isBannerReady = true;
}

// A hidden banner stays hidden through later layouts, which set its picture, size and place but
// not its visibility.
void MainScreen::hideBanner() { _banner->setVisible(false); }

void MainScreen::showBanner() { _banner->setVisible(true); }

// Follows the banner's current position, so the value is current only after placeBanner has run
// for the present size; the inset is scaled and rounded up like the banner's own size.
int32_t MainScreen::getBannerPosX() const { return int32_t(_banner->x() + std::ceil(GameScreen::BANNER_INSET * dpiScale())); }

int32_t MainScreen::getBannerPosY() const { return int32_t(_banner->y() + std::ceil(GameScreen::BANNER_INSET * dpiScale())); }

} // namespace quadrel

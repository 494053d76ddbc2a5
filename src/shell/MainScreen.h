#pragma once
// The main menu "main". The build switch SHOW_MAIN_SCREEN is off: switchTo then
// only waits for the catalogue (asking at once, then every 0.1 s as delayed
// calls of the tween engine) and opens the content browser 0.1 s after its
// onLoaded. A catalogue that has not finished after CATALOGUE_CHECKS checks
// (10 s or more) no longer holds the start picture: the browser opens with what
// loaded, and the log says what did not.
//
// With the switch on (tests and other builds), switchTo shows the menu: play
// (the content browser), options and credits (each returning to the menu), the
// trailer button, the more-apps link, the achievements view of the game
// services and the exit, laid out on the usable area, with the advert banner's
// frame centred at its top. A button whose feature this build lacks stays
// hidden: the trailer (no trailer text), achievements (no achievements view),
// more (no more-apps link) and, on an iPhone, exit.
#include "shell/ShellScreen.h"
#include "shell/TrailerAction.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace ui {
class Image;
}

namespace quadrel {

class TouchButton;

class MainScreen : public ShellScreen {
public:
    /// Whether the main menu shows: off, the content browser carries its buttons.
    static constexpr bool SHOW_MAIN_SCREEN = false;
    /// The credits are reachable.
    static constexpr bool SHOW_CREDIT_SCREEN = true;
    /// Seconds between two catalogue checks, and from onLoaded to the browser.
    static constexpr double CHECK_DELAY = 0.1;
    /// Checks the start road makes (at least 10 s at 0.1 s apart) before it opens the browser anyway.
    static constexpr int CATALOGUE_CHECKS = 100;
    /// Bits of the layout mask: the credits, trailer, achievements and more buttons show by theirs.
    static constexpr uint32_t MASK_CREDITS = 1u << 3, MASK_TRAILER = 1u << 4, MASK_ACHIEVEMENTS = 1u << 5,
                              MASK_MORE = 1u << 6;
    /// Design width of the small buttons (exit, trailer, achievements) and of the big ones before their scale.
    static constexpr double BUTTON_WIDTH = 140, BIG_BUTTON_WIDTH = 64;
    /// The big buttons' scale, which also multiplies their offsets from the centre.
    static constexpr double BIG_SCALE = 4;
    /// Design units of the row of small buttons below the centre, and between two of them.
    static constexpr double ROW_Y = 150, ROW_STEP = 300;
    /// Stage width over the DPI scale from which the screen counts as a tablet's.
    static constexpr double TABLET_WIDTH = 960;

    /// A hidden screen with every button of the menu.
    MainScreen();
    ~MainScreen() override;

    /// Keeps the application object; registers the menu's own picture when the skin has one (it has none).
    void setShell(IShell* shell) override;
    /// Whether a trailer button is offered: never in this build (no more-apps view, no trailer text).
    static bool ShowTrailerScreen();
    /// Switched off: waits for the catalogue, then opens the content browser. On: shows the menu.
    void switchTo();
    /// Whether the pass-through has scheduled the browser.
    bool passedThrough() const { return _passedThrough; }
    /// Whether the menu shows (the build switch; tests and automation turn it on).
    bool showsMainScreen() const { return _showMainScreen; }
    void setShowMainScreen(bool show) { _showMainScreen = show; }

    /// The menu's layout mask (bits MASK_*) after the last layout.
    uint32_t mask() const { return _mask; }
    /// Lays the menu out: which buttons show and where, the banner frame and the no-internet picture.
    void onResize(const ui::Event* event) override;
    /// The back key: exit while the exit button shows.
    bool hasBack() const override { return true; }
    void onBack(const ui::Event* event) override;

    // The banner frame (the advert service shows no banner in it).
    void hideBanner();
    void showBanner();
    /// The frame is used on phones and tablets alike.
    bool isBannerEnabled() const { return true; }
    /// Whether the frame has been sized and placed (at the first layout: its picture is made in memory).
    bool isBannerReady() const { return _isBannerReady; }
    int32_t getBannerPosX() const;
    int32_t getBannerPosY() const;
    bool isTablet() const { return _isTablet; }

    /// The trailer buttons' action, shared with the content browser.
    TrailerAction& trailer() { return _trailerAction; }
    /// What opens the trailer and more-apps links in the system browser.
    void setLinkOpener(TrailerAction::LinkOpener opener);
    /// The link of the more button (a test or another build may set one); empty hides it.
    void setMoreAppsLink(std::string link) { _moreAppsLink = std::move(link); }

    std::shared_ptr<TouchButton> _achievements, _credits, _exit, _more, _options, _selection, _trailer;
    std::shared_ptr<ui::Image> _banner, _noInternet;

private:
    void check(int checks);
    void showMenu();
    void onClickMore();
    void placeBanner();
    double dpiScale() const;

    bool _passedThrough = false;
    bool _showMainScreen = SHOW_MAIN_SCREEN;
    bool _isTablet = false;
    bool _isBannerReady = false;
    uint32_t _backgroundIndex = 0;
    uint32_t _mask = 0;
    std::string _moreAppsLink;
    TrailerAction::LinkOpener _openLink;
    TrailerAction _trailerAction;
};

} // namespace quadrel

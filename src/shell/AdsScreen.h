#pragma once
// The in-house advert screen "ad": one screen advert with its link, a
// countdown from 8 to 0 and a back button that shows after 9 seconds; back
// (button or back key) works only while that button shows, and a click on the
// picture opens the advert's link. In-house adverts are switched off, so no
// live road opens this screen; it shows no web view and fetches nothing.
#include "shell/Ads.h"
#include "shell/ShellScreen.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class Image;
class Label;
} // namespace ui

namespace quadrel {

class TouchButton;
class Tween;

class AdsScreen : public ShellScreen {
public:
    /// The maker's web site: the link before the first advert (empty: a click opens nothing).
    static constexpr const char* MakerSiteBase = "";
    /// Seconds of the countdown, and until the back button shows.
    static constexpr int COUNTDOWN = 8;
    static constexpr double BACK_AFTER = 9;
    /// Seconds from the switch to the layout.
    static constexpr double LAYOUT_DELAY = 0.001;
    /// Design width of the back, dummy and next buttons.
    static constexpr double BUTTON_WIDTH = 140;

    /// What picks the next screen advert (the application object's rotation), and what opens a link.
    using AdvertSource = std::function<std::optional<AdvertRecord>()>;
    using LinkOpener = std::function<bool(const std::string&)>;

    AdsScreen();
    ~AdsScreen() override;

    /// Shows the next screen advert (or keeps the last one) with its countdown; onBack runs when the player
    /// leaves.
    void switchTo(std::function<void()> onBack);
    /// The back button and the back key: the callback, only once the back button shows.
    bool hasBack() const override { return true; }
    void onBack(const ui::Event* event) override;
    /// A click on the advert picture: opens its link.
    void onClickAdvert();
    /// Buttons at the first button places, the picture fitted between them and the opposite corner.
    void onResize(const ui::Event* event) override;

    void setAdvertSource(AdvertSource source) { _advertSource = std::move(source); }
    void setLinkOpener(LinkOpener opener) { _openLink = std::move(opener); }
    /// The current link.
    const std::string& url() const { return _url; }

    std::shared_ptr<ui::Image> _screen;
    std::shared_ptr<TouchButton> _back, _dummy, _next;
    std::shared_ptr<ui::Label> _timer;

private:
    void stopCountdown();

    std::function<void()> _onBack;
    std::string _url = MakerSiteBase;
    AdvertSource _advertSource;
    LinkOpener _openLink;
    std::vector<std::shared_ptr<Tween>> _calls;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace quadrel

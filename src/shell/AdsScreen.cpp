/*
 * Shows an advert whose back button is withheld for a countdown. switchTo asks the advert source
 * for a picture and link, makes the screen current and schedules the layout, the timer texts and
 * the button's release as delayed calls kept in _calls. onBack then runs the callback given to
 * switchTo, while a click on the picture opens its link. A new opening and the destructor both end
 * the calls still pending.
 */
#include "shell/AdsScreen.h"

#include "hud/Fonts.h"
#include "hud/GFX.h"
#include "hud/SkinIcons.h"
#include "shell/IShell.h"
#include "hud/Background.h"
#include "hud/SkinPictures.h"
#include "hud/TouchButton.h"
#include "tween/Tween.h"
#include "ui/Event.h"
#include "ui/Image.h"
#include "ui/Label.h"

#include <string>

namespace quadrel {

namespace {

std::shared_ptr<TouchButton> button(const char* id, std::string_view icon) {
    auto b = std::make_shared<TouchButton>();
    b->setId(id);
    b->setTouchWidth(AdsScreen::BUTTON_WIDTH);
    if (!icon.empty()) b->setIcon(SkinPictures::Get(icon));
    return b;
}

} // namespace

AdsScreen::AdsScreen()
    : _screen(std::make_shared<ui::Image>()),
      _back(button("back", SkinIcons::BackIcon())),
      _dummy(button("dummy", {})),
      _next(button("next", SkinIcons::ContinueIcon())),
      _timer(std::make_shared<ui::Label>()) {
    setId("ad");
    // The default advert is the game's own title picture.
    _screen->setId("advert");
    _screen->setPicture(SkinPictures::Get(GFX::CreditsImage()));
    _screen->addEventListener(ui::Event::CLICK, [this](ui::Event&) { onClickAdvert(); });
    _next->setVisible(false);
    _timer->setColor(0xFFFFFF);
    // onResize gives the label the same box as the back button, so it must not take the clicks
    // meant for the button.
    _timer->setMouseEnabled(false);
    _back->addEventListener(TouchButton::PUSH_CLICKED, [this](ui::Event& e) { onBack(&e); });
    for (const auto& node : std::initializer_list<std::shared_ptr<ui::Node>>{_screen, _back, _dummy, _next, _timer})
        addChild(node);
}

AdsScreen::~AdsScreen() {
    *_alive = false;
    stopCountdown();
}

// Emptying the list makes a repeated call harmless and lets the next opening start with its own
// calls only.
void AdsScreen::stopCountdown() {
    for (const auto& call : _calls) call->complete(false, false);
    _calls.clear();
}

void AdsScreen::switchTo(std::function<void()> onBack) {
    _onBack = std::move(onBack);
    if (_advertSource) {
        // Picture and link change together, so a click always belongs to the picture shown.
        // Without a new advert both stay as they were.
        if (const std::optional<AdvertRecord> advert = _advertSource(); advert && advert->bitmap) {
            _screen->setPicture(advert->bitmap);
            _url = advert->url;
        }
    }
    stopCountdown();  // a countdown still running from an earlier opening ends here
    // The delayed calls capture a weak pointer beside this and do nothing once it no longer locks.
    std::weak_ptr<bool> alive = _alive;
    if (_shell) {
        _shell->setScreen(std::string(IApplication::AD));
        _shell->background().showImage(Background::FIRST_PICTURE);
    }
    _calls.push_back(Tween::delayedCall(LAYOUT_DELAY, [this, alive] {
        if (alive.lock()) onResize(nullptr);
    }));
    // onResize places both buttons with the same arguments, so the dummy stands in for the back
    // button until the swap below.
    _back->setVisible(false);
    _dummy->setVisible(true);
    _timer->setText(std::to_string(COUNTDOWN));
    // All texts are scheduled at once instead of each call starting the next. If COUNTDOWN were 5,
    // the call for s = 2 would write "3" and the last one "0".
    for (int s = 1; s <= COUNTDOWN; ++s)
        _calls.push_back(Tween::delayedCall(double(s), [this, alive, s] {
            if (alive.lock()) _timer->setText(std::to_string(COUNTDOWN - s));
        }));
    _calls.push_back(Tween::delayedCall(BACK_AFTER, [this, alive] {
        if (!alive.lock()) return;
        _back->setVisible(true);
        _dummy->setVisible(false);
    }));
}

void AdsScreen::onBack(const ui::Event*) {
    // The button's visibility doubles as the lock, so a call that does not come from the button is
    // held back as well.
    if (!_back->visible()) return;  // during the countdown back does nothing
    if (_onBack) _onBack();
}

void AdsScreen::onClickAdvert() {
    if (!_url.empty() && _openLink) _openLink(_url);
}

void AdsScreen::onResize(const ui::Event*) {
    if (!_shell) return;
    Background& bg = _shell->background();
    // The back button must be transformed first, because the picture's box and the timer are
    // computed from its position and size.
    bg.transformButton(*_back, Background::ButtonX(), Background::ButtonY(), true, true);
    bg.transformButton(*_dummy, Background::ButtonX(), Background::ButtonY(), true, true);
    bg.transformButton(*_next, 250, Background::ButtonY(), true, true);
    // The picture's box runs from the back button's bottom-right corner to the point opposite it about the
    // usable area's centre; the picture keeps its proportions inside it, centred.
    const Background::Area area = bg.area();
    const double left = _back->x() + _back->width(), top = _back->y() + _back->height();
    // With offset 20, width 800 and left 120 the box is 40 + 800 - 240 = 600 wide and ends at 720,
    // 100 short of the area's right edge, as it begins 100 after the left.
    const double boxW = 2 * area.offsetX + area.width - 2 * left;
    const double boxH = 2 * area.offsetY + area.height - 2 * top;
    const double pw = _screen->sourceWidth(), ph = _screen->sourceHeight();
    double x = left, y = top, w = boxW, h = boxH;
    if (pw > 0 && ph > 0) {
        // Compares the proportions by cross-multiplying. A 400 by 300 picture in a 600 by 300 box
        // gives 120000 < 180000, so it takes the full height, becomes 400 wide and moves 100
        // right. A picture without a size fills the box.
        if (pw * boxH < ph * boxW) {
            w = pw * boxH / ph;
            x = left + (boxW - w) / 2;
        } else {
            h = ph * boxW / pw;
            y = top + (boxH - h) / 2;
        }
    }
    _screen->setPosition(Background::Round(x), Background::Round(y));
    _screen->setSize(Background::Round(w), Background::Round(h));
    _timer->setPosition(_back->x(), _back->y());
    _timer->setSize(_back->width(), _back->height());
    bg.transformFontSize(*_timer, Fonts::AdsTimer);
}

} // namespace quadrel

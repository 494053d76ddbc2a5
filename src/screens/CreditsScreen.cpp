/*
 * Builds the credits page with its picture, three labels and two buttons, and handles its clicks
 * and layout. The constructor creates and wires the children once, while sizes and positions are
 * set only in onResize. switchTo stores the callback that the back button later runs.
 */
#include "screens/CreditsScreen.h"

#include "Fonts.h"
#include "GFX.h"
#include "Quadrel.h"
#include "components/SkinPictures.h"
#include "components/TouchButton.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "ui/Image.h"
#include "ui/Label.h"

namespace quadrel {

CreditsScreen::CreditsScreen()
    : _image(std::make_shared<ui::Image>()),
      _text(std::make_shared<ui::Label>()),
      _text0(std::make_shared<ui::Label>()),
      _text1(std::make_shared<ui::Label>()),
      _back(std::make_shared<TouchButton>()),
      _more(std::make_shared<TouchButton>()) {
    setId("credits");
    _image->setPicture(SkinPictures::Get(GFX::CreditsImage()));
    addChild(_image);
    for (const auto& text : {_text, _text0, _text1}) {
        text->setColor(0xFFFFFF);
        addChild(text);
    }
    _back->setId("back");
    _back->setIcon(SkinPictures::Get(GFX::BackIcon()));
    // The handlers capture this, so the screen must still exist whenever one of its buttons fires.
    _back->addEventListener(TouchButton::PUSH_CLICKED, [this](ui::Event& e) { onBack(&e); });
    addChild(_back);
    _more->setId("more");
    _more->setGlobalScale(4);
    _more->setIcon(SkinPictures::Get(GFX::MoreGamesImage()));
    _more->addEventListener(TouchButton::PUSH_CLICKED, [this](ui::Event& e) { onClickMore(&e); });
    addChild(_more);
}

CreditsScreen::~CreditsScreen() = default;

// The callback is stored even when no application object is set; an empty one makes the back
// button do nothing.
void CreditsScreen::switchTo(std::function<void()> onBack) {
    _onBack = std::move(onBack);
    if (!_quadrel) return;
    _quadrel->setScreen(std::string(Quadrel::CREDITS));
    _quadrel->background().showImage(0);
}

void CreditsScreen::onBack(const ui::Event*) {
    if (_onBack) _onBack();
}

void CreditsScreen::onClickMore(const ui::Event*) {
    if (_moreAppsLink.empty()) return;
    // The link goes to the log when there is no device or when openLink reports failure.
    if (!_device || !_device->openLink(_moreAppsLink)) platform::Log::info("more apps: %s", _moreAppsLink.c_str());
}

void CreditsScreen::onResize(const ui::Event*) {
    if (!_quadrel) return;
    Background& bg = _quadrel->background();
    // The credits picture covers the usable area.
    const double x = bg.transformPointX(0, true, false), y = bg.transformPointY(0, true, false);
    _image->setPosition(x, y);
    // The size is the far corner less the near one: a left edge at 20 and a right edge at 1260
    // give a width of 1240.
    _image->setSize(bg.transformPointX(0, false, true) - x, bg.transformPointY(0, false, true) - y);
    bg.transformButton(*_back, Background::ButtonX(0), Background::ButtonY(0), true, true);
    bg.transformButton(*_more, 0, Background::ButtonY(1), false, false, false, true);
    bg.transformFontSize(*_text, Fonts::CreditsScreen1);
    bg.transformFontSize(*_text0, Fonts::CreditsScreen2);
    bg.transformFontSize(*_text1, Fonts::CreditsScreen2);
    // Visibility is decided here, so a link that changes later shows or hides the button only at
    // the next resize.
    _more->setVisible(!_moreAppsLink.empty());
}

} // namespace quadrel

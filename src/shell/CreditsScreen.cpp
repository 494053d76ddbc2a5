/*
 * Shows the credits picture with a way back and an optional link to more apps. The constructor
 * builds the children once, and onResize computes their sizes and places from the background's
 * coordinate transform. switchTo stores the opener's callback, which onBack later runs. Links go
 * through _openLink, a replaceable function that setDevice or setLinkOpener fills, the last call
 * winning.
 */
#include "shell/CreditsScreen.h"

#include "hud/Fonts.h"
#include "hud/GFX.h"
#include "hud/SkinIcons.h"
#include "shell/IShell.h"
#include "hud/Background.h"
#include "hud/SkinPictures.h"
#include "hud/TouchButton.h"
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
    _back->setTouchWidth(BACK_WIDTH);
    _back->setIcon(SkinPictures::Get(SkinIcons::BackIcon()));
    _back->addEventListener(TouchButton::PUSH_CLICKED, [this](ui::Event& e) { onBack(&e); });
    addChild(_back);
    _more->setId("more");
    _more->setTouchWidth(MORE_WIDTH);
    // The skin dresses the more-apps button in its more-games pictures instead of an icon, four times as large.
    _more->skin()._img->setPicture(SkinPictures::Get(GFX::MoreGamesImage()));
    _more->skin()._pressed->setPicture(SkinPictures::Get(GFX::MoreGamesPressedImage()));
    _more->setIcon(nullptr);
    // The touch width of 64 is thus enlarged to 256.
    _more->setGlobalScale(4);
    _more->addEventListener(TouchButton::PUSH_CLICKED, [this](ui::Event& e) { onClickMore(&e); });
    addChild(_more);
}

CreditsScreen::~CreditsScreen() = default;

void CreditsScreen::switchTo(std::function<void()> onBack) {
    // The callback is kept even when there is no shell to show the screen on.
    _onBack = std::move(onBack);
    if (!_shell) return;
    _shell->setScreen(std::string(IApplication::CREDITS));
    _shell->background().showImage(0);
}

void CreditsScreen::setDevice(platform::Device* device) {
    // An empty function marks that nothing can open links, which onClickMore tests. Otherwise the
    // lambda holds the bare device pointer, so the device must outlive it or be cleared with a
    // null call.
    if (!device) _openLink = {};
    else _openLink = [device](const std::string& link) { return device->openLink(link); };
}

void CreditsScreen::onBack(const ui::Event*) {
    if (_onBack) _onBack();
}

void CreditsScreen::onClickMore(const ui::Event*) {
    if (_moreAppsLink.empty()) return;
    // The link is logged both when no opener is set and when the opener reports false.
    if (!_openLink || !_openLink(_moreAppsLink)) platform::Log::info("more apps: %s", _moreAppsLink.c_str());
}

void CreditsScreen::onResize(const ui::Event*) {
    if (!_shell) return;
    Background& bg = _shell->background();
    // The credits picture fills the usable area above the more-apps button's row as far as its proportions
    // allow, centred across.
    const double left = bg.transformPointX(0, true, false), top = bg.transformPointY(0, true, false);
    const double boxW = bg.transformPointX(0, false, true) - left;
    // The box ends PICTURE_BOTTOM design units above the bottom edge, hence the negative offset.
    const double boxH = bg.transformPointY(-PICTURE_BOTTOM, false, true) - top;
    const double pw = _image->sourceWidth(), ph = _image->sourceHeight();
    // These values stand when the picture has no size, so it then takes the whole box and the
    // divisions below are skipped.
    double w = boxW, h = boxH;
    if (pw > 0 && ph > 0) {
        // Cross-multiplying compares the proportions without dividing. A 1000 by 500 picture in an
        // 800 by 600 box gives 600000 against 400000, so the width limits it and h becomes 500 *
        // 800 / 1000 = 400.
        if (pw * boxH < ph * boxW) w = pw * boxH / ph;
        else h = ph * boxW / pw;
    }
    // Half of the spare room goes on each side: in that example the picture starts (600 - 400) / 2
    // = 100 below the top of the box.
    _image->setPosition(Background::Round(left + (boxW - w) / 2), Background::Round(top + (boxH - h) / 2));
    _image->setSize(Background::Round(w), Background::Round(h));
    bg.transformButton(*_back, Background::ButtonX(0), Background::ButtonY(0), true, true);
    // Centred across, the second button place above the bottom edge.
    bg.transformButton(*_more, 0, -Background::ButtonY(1), true, false, true, true);
    bg.transformFontSize(*_text, Fonts::CreditsScreen1);
    bg.transformFontSize(*_text0, Fonts::CreditsScreen2);
    bg.transformFontSize(*_text1, Fonts::CreditsScreen2);
    // Visibility is refreshed here, so a link changed by setMoreAppsLink affects the button at the
    // next resize.
    _more->setVisible(!_moreAppsLink.empty());
}

} // namespace quadrel

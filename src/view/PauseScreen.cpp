/*
 * Shows a picture and a back button over the stopped game and turns a press on that button into a
 * call of the opener's callback. The application object must be set first: without it switchTo
 * only stores its arguments and onResize does nothing.
 */
#include "view/PauseScreen.h"

#include "hud/GFX.h"
#include "hud/SkinIcons.h"
#include "view/IApplication.h"
#include "hud/Background.h"
#include "hud/SkinPictures.h"
#include "hud/TouchButton.h"
#include "ui/Image.h"

namespace quadrel {

PauseScreen::PauseScreen() {
    setId("pause");
    setFillsParent(true);
    setClipContent(true);
    _layer = std::make_shared<ui::Image>();
    _layer->setPicture(SkinPictures::Get(GFX::PauseLayerImage()));
    addChild(_layer);
    _back = std::make_shared<TouchButton>();
    _back->setId("back");
    _back->setTouchWidth(BACK_WIDTH);
    _back->setIcon(SkinPictures::Get(SkinIcons::BackIcon()));
    // The listener keeps a bare this, so the button must not be clicked after the screen is gone.
    _back->addEventListener(TouchButton::PUSH_CLICKED, [this](ui::Event& e) { onBack(&e); });
    addChild(_back);
}

PauseScreen::~PauseScreen() = default;

void PauseScreen::switchTo(Callback onBack, Quadrel3D* view) {
    // Stored before the application test and before the switch, so the callback is in place as
    // soon as the screen can be left.
    _onBack = std::move(onBack);
    _quadrel3d = view;
    if (!_quadrel) return;
    _quadrel->setScreen(std::string(IApplication::PAUSE));
    _quadrel->background().showImage(Background::FIRST_PICTURE);
}

void PauseScreen::onBack(const ui::Event*) {
    // The callback stays stored after the call, so a second way back would run it again.
    if (_onBack) _onBack();
}

void PauseScreen::onResize(const ui::Event*) {
    if (!_quadrel) return;
    Background& bg = _quadrel->background();
    // The layer picture covers the usable area.
    const double x = bg.transformPointX(0, true, false), y = bg.transformPointY(0, true, false);
    // The size is the far edge minus the near one: edges at 40 and 1240 give a width of 1200.
    _layer->setPosition(x, y);
    _layer->setSize(bg.transformPointX(0, false, true) - x, bg.transformPointY(0, false, true) - y);
    bg.transformButton(*_back, Background::ButtonX(), Background::ButtonY(), true, true);
}

} // namespace quadrel

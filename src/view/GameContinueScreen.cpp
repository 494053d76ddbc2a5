/*
 * Asks the player whether to go on by watching a video or to give up, and reports the choice
 * through the callback given to switchTo. Each switchTo opens one question, and the first click
 * closes it through answer. Layout is separate and is redone in onResize.
 */
#include "view/GameContinueScreen.h"

#include "services/Advertising.h"
#include "hud/GFX.h"
#include "hud/SkinIcons.h"
#include "view/IApplication.h"
#include "hud/Background.h"
#include "hud/SkinPictures.h"
#include "hud/TouchButton.h"
#include "hud/TouchDesc2Skin.h"
#include "tween/Bump.h"
#include "tween/Tween.h"
#include "tween/UiTweenTarget.h"
#include "ui/Image.h"

namespace quadrel {

GameContinueScreen::GameContinueScreen() {
    setId("game-continue");
    setFillsParent(true);
    setClipContent(true);
    _layer = std::make_shared<ui::Image>();
    _layer->setPicture(SkinPictures::Get(GFX::ContinueLayerImage()));
    addChild(_layer);
    _back = std::make_shared<TouchButton>(std::make_shared<TouchDesc2Skin>());
    _buy = std::make_shared<TouchButton>(std::make_shared<TouchDesc2Skin>());
    _back->setId("back");
    _buy->setId("buy");
    // The video button's touch box (at three times the size, pulsing) reaches over the give-up button below
    // it: the give-up button lies on top, so that a tap on it gives up.
    for (const auto& b : {_buy, _back}) {
        b->setTouchWidth(BUTTON_WIDTH);
        addChild(b);
    }
    setIcons();
    _back->addEventListener(TouchButton::PUSH_CLICKED, [this](ui::Event& e) { onBack(&e); });
    _buy->addEventListener(TouchButton::PUSH_CLICKED, [this](ui::Event& e) { onBuy(&e); });
}

GameContinueScreen::~GameContinueScreen() = default;

// Called again on every resize, so the buttons then take the pictures SkinPictures has at that
// time.
void GameContinueScreen::setIcons() {
    _back->setIcon(SkinPictures::Get(SkinIcons::BackIcon()));
    _buy->setIcon(SkinPictures::Get(SkinIcons::VideoIcon()));
}

void GameContinueScreen::switchTo(Callback onBack, Quadrel3D* view) {
    _onBack = std::move(onBack);
    _quadrel3d = view;
    // Reopens the question: without this and the enabling below, a screen shown a second time
    // would ignore both buttons.
    _answered = false;
    _back->setEnabled(true);
    _buy->setEnabled(true);
    if (_quadrel) _quadrel->setScreen(std::string(IApplication::GAME_CONTINUE));
    TweenProperties pulse;
    pulse.set("scale", 3).set("repeat", -1).set("yoyo", false).set("ease", Bump::GetBump(PULSE_EXTREME));
    // The pulse belongs to the open question; answer ends it.
    Tween::to(UiTweenTarget::Of(_buy), PULSE_SECONDS, pulse);
}

void GameContinueScreen::answer() {
    // The flag makes a second click, on the same or the other button, return early, so one
    // question starts at most one report.
    _answered = true;
    _back->setEnabled(false);
    _buy->setEnabled(false);
    Tween::killTweensOf(UiTweenTarget::Of(_buy), true);
}

void GameContinueScreen::onBack(const ui::Event*) {
    if (_answered) return;
    answer();
    // Giving up reports at once: no video, no reward.
    if (_onBack) _onBack(false, false);
}

void GameContinueScreen::onBuy(const ui::Event*) {
    if (_answered) return;
    answer();
    // The result may come after a later switchTo has replaced _onBack. The copy keeps it with the
    // question it answers, and the lambda does not need this screen. The second argument passes on
    // whether the ad was rewarded.
    const Callback callback = _onBack;
    Advertising::ShowFullscreenAd(CONTINUE_AD, [callback](bool rewarded) {
        if (callback) callback(true, rewarded);
    });
}

void GameContinueScreen::onResize(const ui::Event*) {
    setIcons();
    // Without the application there is no background to measure by, so only the icons are renewed.
    if (!_quadrel) return;
    Background& bg = _quadrel->background();
    // The layer picture covers the usable area.
    const double x = bg.transformPointX(0, true, false), y = bg.transformPointY(0, true, false);
    _layer->setPosition(x, y);
    // The size is the far corner minus the near one: edges at 40 and 1240 make a width of 1200.
    _layer->setSize(bg.transformPointX(0, false, true) - x, bg.transformPointY(0, false, true) - y);
    bg.transformButton(*_back, 0, 200, true, true, true, true, 2);
    bg.transformButton(*_buy, 0, 50, true, true, true, true, 3);
    // Comes last, once the button has its new layout, as its pulse may be running during the
    // resize.
    Tween::UpdateScale(UiTweenTarget::Of(_buy));
}

} // namespace quadrel

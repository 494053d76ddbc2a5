#include "shell/StartScreen.h"

#include "hud/GFX.h"
#include "shell/IShell.h"
#include "hud/Background.h"
#include "shell/LoginScreen.h"
#include "tween/Tween.h"
#include "ui/Event.h"
#include "ui/Rect.h"

namespace quadrel {

StartScreen::StartScreen() {
    setId("start");
    setVisible(true);
    // The picture lies in the background layer beneath: a clear area over the whole screen takes the clicks.
    auto clickArea = std::make_shared<ui::Rect>();
    clickArea->setId("startClickArea");
    clickArea->setFillsParent(true);
    clickArea->setAlpha(0);
    addChild(clickArea);
}

StartScreen::~StartScreen() = default;

void StartScreen::setShell(IShell* shell) {
    ShellScreen::setShell(shell);
    if (_shell) _backgroundIndex0 = _shell->background().addImage(GFX::StartImage(), "zoom", 50, 50);
}

void StartScreen::onAddedToStage() {
    if (_index == 0) return;
    if (_shell) _shell->background().showImage(_backgroundIndex0);
    if (!_listening) {
        _clickListener = addEventListener(ui::Event::CLICK, [this](ui::Event&) { onMouseClick(); });
        _listening = true;
    }
    Tween::delayedCall(START_DELAY, [this] { onMouseClick(); });
}

void StartScreen::onMouseClick() {
    if (_index == 0) return;
    Tween::killAll(false);
    --_index;
    if (_index > 0) {
        // A sequence of start pictures would show the next one here; only one is registered.
        if (_shell && _index == 1) _shell->background().showImage(_backgroundIndex1);
        Tween::delayedCall(3, [this] { onMouseClick(); });
        return;
    }
    if (_listening) {
        removeEventListener(ui::Event::CLICK, _clickListener);
        _listening = false;
    }
    if (_shell) _shell->loginScreen().onAddedToStage();
}

} // namespace quadrel

/*
 * Wires the application, game screen and view to a fake stage, then turns test calls into stage
 * input and frames. Mouse events travel from the stage through the router to the application's
 * tree, and the back key goes to the application directly. Input is queued on the stage, so it
 * takes effect only when step runs frames.
 */
#include "support/ChoiceRoadStage.h"

#include "services/Native.h"
#include "platform/StageEvent.h"
#include "hud/TouchButton.h"
#include "stores/Results.h"
#include "view/Quadrel3DSetup.h"

namespace quadrel {

void RecordingBrowser::switchTo() {
    // Counted even when no application is set.
    ++shown;
    if (app) app->setScreen(std::string(IApplication::SELECTION));
}

ChoiceRoadStage::ChoiceRoadStage(int width, int height, bool touch)
    : GameViewRig({.width = width, .height = height, .keepErrors = false}) {
    stage.setHasTouch(touch);
    Native::Init(stage, native);

    app.errorLog().setViewCreated();
    app.setTimers(&stage.timers());
    browser.app = &app;
    app.setContentBrowser(&browser);
    // The screen's children take the view's address, and the application gets the screen only once
    // they exist.
    putOnStage(view, stage.timers(), [this] {
        screen->createChildren({clock, stage.timers(), random, Results::Instance()}, &view);
        app.setGameScreen(screen);
    });

    root->setId("stage");
    root->setSize(width, height);
    root->addChild(app.root());
    app.background().setStage(&stage);
    // These handlers capture this, so the stage object must stay at its address; the class is not
    // copyable.
    stage.mouseDown.connect([this](const platform::MouseEvent& e) { router.mouseDown(e); });
    stage.mouseUp.connect([this](const platform::MouseEvent& e) { router.mouseUp(e); });
    stage.mouseMove.connect([this](const platform::MouseEvent& e) { router.mouseMove(e); });
    stage.backKey.connect([this] { app.onKeyBack(); });
    app.onResize();
    app.setScreen(std::string(IApplication::SELECTION));
}

// Runs before the members are destroyed, so the view's setup is reset while app and screen still
// exist, and Native lets go of the device before native goes.
ChoiceRoadStage::~ChoiceRoadStage() {
    view.setup().reset();
    Native::Reset();
}

void ChoiceRoadStage::step(int frames) { stage.step(frames); }

bool ChoiceRoadStage::stepUntil(const std::function<bool()>& done, double seconds) {
    const double end = clock.nowMs() + seconds * 1000;
    // The condition is checked before the clock: one that already holds runs no frame, and one met
    // by the last frame still counts. With 0 seconds it is checked once.
    while (!done()) {
        if (clock.nowMs() >= end) return false;
        step();
    }
    return true;
}

ui::Point ChoiceRoadStage::centreOf(const ui::Node& node) {
    return node.localToGlobal({node.width() / 2, node.height() / 2});
}

void ChoiceRoadStage::click(const ui::Node& node) {
    const ui::Point p = centreOf(node);
    clickAt(p.x, p.y);
}

void ChoiceRoadStage::clickAt(double x, double y) {
    // The move comes first so that the pointer is already over the target when the button goes
    // down.
    stage.injectMouse(platform::StageEvent::Type::MouseMove, x, y, platform::MouseEvent::NONE);
    stage.injectMouse(platform::StageEvent::Type::MouseDown, x, y);
    stage.injectMouse(platform::StageEvent::Type::MouseUp, x, y);
    step(2);
}

std::vector<std::string> ChoiceRoadStage::captions(const std::vector<std::shared_ptr<TouchButton>>& buttons) {
    std::vector<std::string> shown;
    // Hidden buttons leave no gap: with the second of three hidden, the third's caption is at
    // index 1.
    for (const auto& b : buttons)
        if (b->visible()) shown.push_back(b->text());
    return shown;
}

} // namespace quadrel

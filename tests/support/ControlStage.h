#pragma once
// A stage for tests of the UI controls, driven as a player drives the game:
// a root group standing for an 800 x 480 stage with the UI layer's pointer
// router over it, the tween engine on a frame event of its own and a manual
// clock. The pointer helpers send mouse (or finger) input through the router
// to whatever lies at the point; frames move the clock by 1/30 s each and fire
// the frame event; heard() lists the events of a type that bubbled up to the
// root. The tween engine is reset when the stage goes.
#include "platform/Clock.h"
#include "platform/Signal.h"
#include "ui/Group.h"
#include "ui/PointerRouter.h"
#include "ui/RecordingRenderer.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quadrel {

class ControlStage {
public:
    static constexpr int WIDTH = 800, HEIGHT = 480;
    static constexpr double FRAME_MS = 1000.0 / 30;

    ControlStage();
    ~ControlStage();
    ControlStage(const ControlStage&) = delete;
    ControlStage& operator=(const ControlStage&) = delete;

    /// Adds node on top of the stage's root.
    void add(const std::shared_ptr<ui::Node>& node) { root->addChild(node); }

    /// Runs frames of 1/30 s until seconds have passed (at least one frame).
    void run(double seconds);
    /// Runs one frame of ms milliseconds.
    void frame(double ms = FRAME_MS);

    /// The mouse's left button goes down at the stage point.
    void press(double x, double y);
    /// The mouse moves to the stage point.
    void move(double x, double y);
    /// The left button comes up at the stage point.
    void release(double x, double y);
    /// Press and release at the same point.
    void click(double x, double y);
    /// A finger touches, moves, lifts.
    void touchDown(double x, double y);
    void touchMove(double x, double y);
    void touchUp(double x, double y);

    /// From now on, records every event of type that reaches the root.
    void listen(std::string_view type);
    /// The events recorded so far, each as "type@target id".
    const std::vector<std::string>& heard() const { return _heard; }
    /// The targets of the recorded events, in order.
    const std::vector<ui::Node*>& heardTargets() const { return _targets; }

    /// Records what a frame of the stage draws now.
    const ui::RecordingRenderer& render();

    platform::ManualClock clock{1000};
    platform::Signal<> enterFrame;
    const std::shared_ptr<ui::Group> root;
    ui::PointerRouter router;

private:
    ui::RecordingRenderer _renderer;
    std::vector<std::string> _heard;
    std::vector<ui::Node*> _targets;
};

} // namespace quadrel

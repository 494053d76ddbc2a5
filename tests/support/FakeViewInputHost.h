#pragma once
// What the game view's input asks of the game screen and the players, for
// tests: the screen's answers are fields, the players are small records with
// their held pad and a band and floor stage each, and every action is written
// to log as a line of text ("activate 0 10 20", "deactivate 0 10 20 ignore",
// "click 1 10 20", "continue", "deselect pause", "hint ctrl", "hide hints",
// "slider 10 20", "slider zoom 2", "solve 0"; points in whole pixels).
// Picking is real: the pads of pads under the point through the view's camera,
// the pressed pad while a chain member owns a press on a pad, and the figure's
// own ray test.
#include "hud/IViewInputHost.h"
#include "figure/PadOwner.h"
#include "support/FakeTapStage.h"

#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace quadrel {

class Quadrel3D;

class FakeViewInputHost : public IViewInputHost {
public:
    /// One player's side.
    struct Side {
        bool finished = false;
        std::shared_ptr<PadObject> held;
        FakeTapStage band, floor;
        std::set<PadObject*> dummies;
    };

    /// Answers for view's input, and makes itself view's input host.
    explicit FakeViewInputHost(Quadrel3D& view);
    ~FakeViewInputHost() override;

    bool viewOnStage() const override { return onStage; }
    bool screenVisible() const override { return visible; }
    bool hitsView(double x, double y) const override { return !overControl || !overControl(x, y); }
    bool onPauseOrOptionsButton(double x, double y) const override { return onButton && onButton(x, y); }
    void deselectPauseButton() override { log.push_back("deselect pause"); }
    void clickContinue() override { log.push_back("continue"); }
    bool touchHintHasPicture() const override { return hintPicture; }
    void showDragHint(DragHint hint) override;
    void hideDragHints() override { log.push_back("hide hints"); }
    bool helpButtonSelected() const override { return helpSelected; }
    bool zoomSliderVisible() const override { return sliderVisible; }
    bool zoomSliderConsumes(double x, double y) const override { return inSlider && inSlider(x, y); }
    void zoomSliderMove(double x, double y) override;
    void zoomSliderChanged(double zoom) override;
    std::shared_ptr<gfx::Node> computeMouseOver(double x, double y) const override;
    bool figureUnder(double x, double y) const override;
    int32_t remainingPads() const override;
    bool playerFinished(uint32_t p) const override { return sides[p].finished; }
    std::shared_ptr<PadObject> activePad(uint32_t p) const override { return sides[p].held; }
    void activatePad(uint32_t p, const std::shared_ptr<PadObject>& pad, double x, double y) override;
    std::shared_ptr<PadObject> deactivatePad(uint32_t p, double x, double y, bool ignore) override;
    void playerClick(uint32_t p, const std::shared_ptr<gfx::Node>& target, double x, double y) override;
    IConveyor* band(uint32_t p) override { return &sides[p].band; }
    IConveyor* floor(uint32_t p) override { return &sides[p].floor; }
    bool isDummy(uint32_t p, const std::shared_ptr<PadObject>& pad) const override { return sides[p].dummies.count(pad.get()); }
    void solvePad(uint32_t p, const std::shared_ptr<PadObject>& pad) override;

    /// The log lines that start with prefix.
    std::vector<std::string> logged(const std::string& prefix) const;

    bool onStage = true, visible = true, hintPicture = false, helpSelected = false, sliderVisible = false;
    std::function<bool(double, double)> overControl, onButton, inSlider;
    PadOwner pads;                            ///< the pads that can be picked, of every player
    std::array<Side, 2> sides;
    std::vector<std::string> log;
    std::vector<std::shared_ptr<gfx::Node>> clickTargets;  ///< the target of every player click

private:
    Quadrel3D& _view;
};

} // namespace quadrel

#pragma once
// The game's own answers to what the game view's input asks: it forwards to
// the game screen that holds the view, to the running game's players and to
// the cut figure. A player that is not there counts as finished.
#include "hud/IViewInputHost.h"

namespace quadrel {

class GameScreen;
class Player;
class Quadrel3D;

class Quadrel3DInputHost : public IViewInputHost {
public:
    /// The host of view's input (view owns it).
    explicit Quadrel3DInputHost(Quadrel3D& view) : _view(view) {}

    // What IViewInputHost asks, answered from the view's game screen, its figure and its players.
    bool viewOnStage() const override;
    bool screenVisible() const override;
    bool hitsView(double x, double y) const override;
    bool onPauseOrOptionsButton(double x, double y) const override;
    void deselectPauseButton() override;
    void clickContinue() override;
    bool touchHintHasPicture() const override;
    void showDragHint(DragHint hint) override;
    void hideDragHints() override;
    bool helpButtonSelected() const override;
    bool zoomSliderVisible() const override;
    bool zoomSliderConsumes(double x, double y) const override;
    void zoomSliderMove(double x, double y) override;
    void zoomSliderChanged(double zoom) override;
    std::shared_ptr<gfx::Node> computeMouseOver(double x, double y) const override;
    bool figureUnder(double x, double y) const override;
    int32_t remainingPads() const override;
    bool playerFinished(uint32_t p) const override;
    std::shared_ptr<PadObject> activePad(uint32_t p) const override;
    void activatePad(uint32_t p, const std::shared_ptr<PadObject>& pad, double x, double y) override;
    std::shared_ptr<PadObject> deactivatePad(uint32_t p, double x, double y, bool ignore) override;
    void playerClick(uint32_t p, const std::shared_ptr<gfx::Node>& target, double x, double y) override;
    IConveyor* band(uint32_t p) override;
    IConveyor* floor(uint32_t p) override;
    bool isDummy(uint32_t p, const std::shared_ptr<PadObject>& pad) const override;
    void solvePad(uint32_t p, const std::shared_ptr<PadObject>& pad) override;

private:
    Player* player(uint32_t p) const;
    GameScreen* screen() const;

    Quadrel3D& _view;

};

} // namespace quadrel

#pragma once
// One player's side of a running game. The game view makes one per player of
// the mode when the mode is chosen and drops them at its reset. A player owns
// its four pad stages (band, conveyor, floor and flying stage, made through
// the mode's stage kinds), four pad groups (conveyor, held, floor, dummies),
// the pad in hand, the dropped-pad counter and the score. Every frame it runs
// the stage chain flying, band, conveyor, floor and hands on what each stage
// gives up; it moves pads between stages and groups when they are taken,
// let go, solved, thrown back or removed, and reports placements to the game
// view.
//
// A player made without a 3D view or game screen, or with a mode whose kinds
// are missing, logs the fault and goes without those stages; every operation
// skips a missing stage.
#include "figure/IPlayer.h"
#include "core/Rectangle.h"
#include "hud/IScoreReceiver.h"
#include "figure/MouseOverResult.h"
#include "figure/PadOwner.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace gfx {
class Node;
}

namespace quadrel {

class IConveyor;
class IGameMode;
class InfoPanel;
class PadObj;
class PadObject;
class PaddedObject;
class Quadrel3D;

class Player : public IPlayer, public IScoreReceiver {
public:
    /// Makes the player's four stages through mode's kinds (the flat show-all floor for a flat figure whose
    /// gameFlags hold FLAG_SHOW_ALL_PADS), then credits a score of 0.
    Player(IGameMode& mode, uint32_t gameFlags, Quadrel3D& view, uint32_t index);
    ~Player() override;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // --- state -------------------------------------------------------------------------------------------

    /// The player's number: 0 for the first, 1 for the second.
    uint32_t index() const override { return _index; }
    /// The pad the player holds, or null.
    std::shared_ptr<PadObject> activePad() const override { return _activePad; }
    /// The player's points of the game.
    int32_t score() const { return _score; }
    /// The player's part of the game has ended.
    bool finished() const { return _finished; }
    /// The band stage (receives new pads first), or null.
    const std::shared_ptr<IConveyor>& band() const { return _band; }
    /// The conveyor stage (middle), or null.
    const std::shared_ptr<IConveyor>& conveyor() const { return _conveyor; }
    /// The floor stage (where pads come to rest or are judged), or null.
    const std::shared_ptr<IConveyor>& floor() const { return _floor; }
    /// The flying stage (flies solved pads into their cells), or null.
    const std::shared_ptr<IConveyor>& flyingPads() const { return _flyingPads; }
    /// The figure of the running game, or null before the set-up hands it over.
    const std::shared_ptr<PaddedObject>& paddedObject() const { return _paddedObject; }
    /// Hands the player the running figure.
    void setPaddedObject(std::shared_ptr<PaddedObject> figure) { _paddedObject = std::move(figure); }
    /// When true, pads falling from the stages no longer raise the dropped-pad counter (the floor rows set it).
    bool padDroppedFixed() const { return _padsDroppedFixed; }
    void setPadDroppedFixed(bool fixed) { _padsDroppedFixed = fixed; }
    /// Gives the level (0 to 4) to band, conveyor, floor and flying stage, then initialises them in that order.
    void setDifficultyLevel(uint32_t level);
    /// Pads that fell from the stages onto the floor.
    int32_t padsDropped() const { return _padsDropped; }
    /// The player's clock (wall-clock ms) for pick-ups and drag steps; it stands still while paused.
    double lastTick() const { return _lastTick; }

    /// The conveyor group: pads on their way through the stages; the game view adds every new pad here.
    PadOwner& groupConveyor() { return _groupConveyor; }
    /// The held group: the held pad and pads let go that have not landed yet.
    PadOwner& groupStylus() { return _groupStylus; }
    /// The floor group: pads that have landed.
    PadOwner& groupFloor() { return _groupFloor; }
    /// The dummies group: the player's dummy pads in the search modes.
    PadOwner& groupDummies() { return _groupDummies; }

    // --- holding a pad -----------------------------------------------------------------------------------

    /// Takes pad into the hand when no pad is held and a stage holds it; one drag step towards view pixel (x, y).
    void activatePad(const std::shared_ptr<PadObject>& pad, double x, double y);
    /// Lets go of the held pad at (x, y): placed when its last drag step reached a slot, else to the floor stage;
    /// with ignore it only leaves the held group. Returns the pad that was held, or null.
    std::shared_ptr<PadObject> deactivatePad(double x, double y, bool ignore = false);
    /// A click at (x, y) on target (a scene object or null): lets go of a held pad, taps or takes a pad, or
    /// catches the pad last let go that is still falling.
    void onMouseClick(const std::shared_ptr<gfx::Node>& target, double x, double y);
    /// One drag step of the held pad towards (x, y); once it reached the pointer the floor keeps it in bounds.
    void animateActivePad(double x, double y);

    // --- solving, throwing back, removing ----------------------------------------------------------------

    /// Places pad automatically: its stage gives it up and the flying stage flies it into its cell.
    void solvePad(const std::shared_ptr<PadObject>& pad);
    /// Throws pad back: the held pad returns to the conveyor group; a floor pad is offered to the stages again.
    void rethrowPad(const std::shared_ptr<PadObject>& pad);
    /// Takes pad out of the groups, the physics world, its cell slot and the scene, and disposes it.
    void removePad(const std::shared_ptr<PadObject>& pad);
    /// A new hidden dummy pad of cell for this player, kept in the dummies group; null without a figure.
    std::shared_ptr<PadObject> cloneDummyFrom(const std::shared_ptr<PadObj>& cell);
    /// The pad is one of the player's dummy pads.
    bool isDummy(const std::shared_ptr<PadObject>& pad) const;
    /// After a swap: wherever the stages and the conveyor, floor and held groups hold setPad, they hold dropped.
    void replacePad(const std::shared_ptr<PadObject>& setPad, const std::shared_ptr<PadObject>& dropped);
    /// The first of band, conveyor, floor and flying stage that holds pad, or null.
    IConveyor* findConveyor(const std::shared_ptr<PadObject>& pad) const;
    /// The nearest visible pickable pad of the floor, conveyor, held and dummies groups under view pixel (x, y).
    MouseOverResult getMouseOver(double x, double y) const;

    // --- per frame ---------------------------------------------------------------------------------------

    /// Ticks the stage chain by delay ms at wall-clock time now (ms); unless paused hands on what the stages
    /// give up, moves landed pads to the floor group, counts drops and punishes double drops.
    void animateConveyors(int32_t delay, double now, bool paused);
    /// Animates the conveyor, floor, held and dummies groups by the elapsed seconds.
    void animateGroups(double timeElapsed);
    /// Band, conveyor and floor stage shrink clip and center by their screen areas.
    void addClipPlanes(Rectangle& clip, Rectangle& center);
    /// Lays the four stages out anew between the game view's stage points.
    void reposition();
    /// Shows the dropped-pad counter against the three floor limits in the player's info panel.
    void updateCounter(const std::vector<int32_t>& limits);
    /// Adds points to the score and counts them up in the player's info panel.
    void updateScore(int32_t points) override;

    // --- end -----------------------------------------------------------------------------------------------

    /// Ends the player's game once: lets go of a held pad at the view's centre, then ends the four stages.
    void onFinished(bool win);
    /// Lets go of a held pad, clears the stages, empties the groups, drops stages, pad and figure, zeroes the score.
    void reset();

private:
    IGameMode& _mode;
    Quadrel3D& _view;
    const uint32_t _index;
    const uint32_t _gameFlags;
    std::shared_ptr<IConveyor> _band, _conveyor, _floor, _flyingPads;
    std::shared_ptr<PadObject> _activePad;
    IConveyor* _activePadConveyor = nullptr;
    int32_t _padsDropped = 0;
    bool _padsDroppedFixed = false;
    std::shared_ptr<PaddedObject> _paddedObject;
    int32_t _score = 0;
    bool _finished = false;
    PadOwner _groupConveyor, _groupStylus, _groupFloor, _groupDummies;
    double _lastTick = 0;

    /// The player's info panel on the game screen, or null.
    InfoPanel* infoPanel() const;
    /// Makes a stage through kind when the kind exists and gives one; logs the fault otherwise.
    template <class Kind, class... Args>
    std::shared_ptr<IConveyor> make(const char* role, const Kind& kind, Args&&... args);
    /// One drag step of pad towards (x, y) at the player's clock (nothing without the 3D view or the figure).
    void dragStep(PadObject& pad, double x, double y);
    /// With FLAG_OUTLINE_ENABLED, the open cells of pad's colour start (or stop) pulsing.
    void pulseColour(const PadObject& pad, bool on);
    /// pads offered to the band, what it does not keep to the conveyor, then to the floor; source dest.
    void offerToStages(const std::vector<std::shared_ptr<PadObject>>& pads, bool fromFlying);
    /// Lets go of the held pad without placing it: no pad is held afterwards.
    void emptyHand();
    /// The centre of the 3D view in view pixels ((0, 0) without a view).
    std::pair<double, double> viewCentre() const;
    /// The band is the fly-to-centre band, which takes solved pads that no stage holds (tapped flying pads).
    bool bandFliesToCenter() const;
    /// Asks the game view to place pad, let go at (x, y), as this player's own placement.
    void connect(const std::shared_ptr<PadObject>& pad, double x, double y);
    /// The game view's flip after a released pad.
    void autoFlipAfterInactivePad();
};

} // namespace quadrel

#pragma once
// The stage host of a running game: forwards a stage's questions and calls
// to its player, the game view and the application's shared Background.
#include "stages/IBeltHost.h"
#include "stages/IStageHost.h"
#include "stages/ITrayHost.h"

namespace quadrel {

class IStarTally;
class Player;
class Quadrel3D;

class GameStageHost final : public IStageHost, public IBeltHost, public ITrayHost {
public:
    /// The host of player's stages, drawing in view, in the game of comp, counting four-star chains in stars
    /// (all four must outlive it).
    GameStageHost(gfx::View& view, Quadrel3D& comp, Player& player, IStarTally& stars);

    /// The player's number.
    uint32_t playerIndex() const override;
    /// The player's held pad, or null.
    std::shared_ptr<PadObject> activePad() const override;
    /// Whether pad is one of the player's dummies.
    bool isDummy(const std::shared_ptr<PadObject>& pad) const override;
    /// A new dummy of cell from the player.
    std::shared_ptr<PadObject> cloneDummyFrom(const std::shared_ptr<PadObj>& cell) override;
    /// The player places pad automatically.
    void solvePad(const std::shared_ptr<PadObject>& pad) override;
    /// The player throws pad back.
    void rethrowPad(const std::shared_ptr<PadObject>& pad) override;
    /// The player's band stage.
    IPadHolder* band() const override;

    /// The 3D view the stages were made with.
    gfx::View& view() const override { return _view; }
    /// The game view's flags, figure, rotation, zoom, pad scale, player count and settings mark.
    uint32_t gameFlags() const override;
    PaddedObject* paddedObject() const override;
    glm::dmat4 getRotation(bool withPadScale) const override;
    double zoomFactor() const override;
    double padScale() const override;
    uint32_t playerCount() const override;
    bool defaultSettings() const override;
    /// The game view's star and score flights, four-star indicator, counters and not-perfect mark, for the player.
    int32_t addScala3D(int32_t stars, const glm::dvec3& pos) override;
    void addScore3D(int32_t points, const glm::dvec3& pos) override;
    void add4Stars(bool chain) override;
    void progress4Stars(double progress) override;
    void hide4Stars() override;
    void achieve(const std::string& key, int32_t value) override;
    /// The running four-star total of the star tally.
    void inc4Stars() override;
    void notPerfect() override;
    /// The game view connects pad for the player.
    void onPadConnected(const std::shared_ptr<PadObject>& pad, double viewX, double viewY,
                        bool solvedByUser) override;
    /// The automatic flip, which is switched off: nothing.
    void autoFlipOrientation() override;
    /// The game view takes the cell's border markers away.
    void removePadBorder(const std::shared_ptr<PadObj>& cell) override;
    /// The game view's error log.
    void trace(const std::string& msg) override;

    /// The shared Background's unprojection through the 3D view.
    glm::dvec3 unproject(double x, double y, const Anchor& anchor) const override;
    /// The 3D view's camera position.
    glm::dvec3 cameraPosition() const override;
    /// The run's random source.
    platform::Random& random() const override;

    IDropArea* floor() const override;
    void onNewClipPlanes() override;
    Physics* physics() const override;
    gfx::Node* computeMouseOver(double viewX, double viewY) const override;
    /// The game view's own pad drag, and its click handling, for the stages that own a press (the tray).
    void dragPadStart(const std::shared_ptr<PadObject>& pad, double viewX, double viewY) override;
    void dragPadEnd(double viewX, double viewY) override;
    bool isPadDragged() const override;
    void onViewClick(gfx::Node* target, double viewX, double viewY, bool altKey, bool ctrlKey,
                     bool shiftKey) override;

private:
    gfx::View& _view;
    Quadrel3D& _comp;
    Player& _player;
    IStarTally& _stars;
};

} // namespace quadrel

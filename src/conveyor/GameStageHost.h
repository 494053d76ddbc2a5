#pragma once
// The stage host of a running game: forwards a stage's questions and calls
// to its player, the game view and the application's shared Background.
#include "conveyor/IStageHost.h"

namespace quadrel {

class Player;
class Quadrel3D;

class GameStageHost final : public IStageHost {
public:
    /// The host of player's stages, drawing in view, in the game of comp (all three must outlive it).
    GameStageHost(gfx::View& view, Quadrel3D& comp, Player& player);

    uint32_t playerIndex() const override;
    std::shared_ptr<PadObject> activePad() const override;
    bool isDummy(const std::shared_ptr<PadObject>& pad) const override;
    std::shared_ptr<PadObject> cloneDummyFrom(const std::shared_ptr<PadObj>& cell) override;
    void solvePad(const std::shared_ptr<PadObject>& pad) override;
    void rethrowPad(const std::shared_ptr<PadObject>& pad) override;
    IConveyor* band() const override;

    gfx::View& view() const override { return _view; }
    uint32_t gameFlags() const override;
    PaddedObject* paddedObject() const override;
    glm::dmat4 getRotation(bool withPadScale) const override;
    double zoomFactor() const override;
    double padScale() const override;
    uint32_t playerCount() const override;
    bool defaultSettings() const override;
    int32_t addScala3D(int32_t stars, const glm::dvec3& pos) override;
    void addScore3D(int32_t points, const glm::dvec3& pos) override;
    void add4Stars(bool chain) override;
    void progress4Stars(double progress) override;
    void hide4Stars() override;
    void achieve(const std::string& key, int32_t value) override;
    void inc4Stars() override;
    void notPerfect() override;
    void onPadConnected(const std::shared_ptr<PadObject>& pad, double viewX, double viewY,
                        bool solvedByUser) override;
    void autoFlipOrientation() override;
    void removePadBorder(const std::shared_ptr<PadObj>& cell) override;
    void trace(const std::string& msg) override;

    glm::dvec3 unproject(double x, double y, const Anchor& anchor) const override;
    glm::dvec3 cameraPosition() const override;
    platform::Random& random() const override;

    IConveyor* floor() const override;
    Physics* physics() const override;
    gfx::Node* computeMouseOver(double viewX, double viewY) override;

private:
    gfx::View& _view;
    Quadrel3D& _comp;
    Player& _player;
};

} // namespace quadrel

#pragma once
// A pad stage's world for tests: the figure, rotation, zoom and pad scale come
// from a real game view (when given) and the 3D view is a real one; design
// points unproject through that view as through a usable area that fills it
// at scale 1 (a pinhole camera on the scene layer). The player's and the
// HUD's side are recorded: stars sent (with the gold points a hook gives, 0
// without one), scores, the four-star indicator, counters, stored chain
// links, not-perfect marks, connections, solves, rethrows, removed borders and
// error-log lines. Dummy pads it clones are kept as the player's dummies.
#include "stages/IStageHost.h"
#include "view/IConveyor.h"
#include "platform/Random.h"

#include <glm/vec3.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quadrel {

class IPlayer;
class Quadrel3D;

class FakeStageHost : public IStageHost {
public:
    struct Stars {
        int32_t stars;
        glm::dvec3 pos;
    };
    struct Score {
        int32_t points;
        glm::dvec3 pos;
    };
    struct Connection {
        std::shared_ptr<PadObject> pad;
        double viewX, viewY;
        bool solvedByUser;
    };

    /// A host over view; game (may be null) answers the figure's questions, owner becomes the cloned dummies' player.
    FakeStageHost(gfx::View& view, Quadrel3D* game = nullptr, IPlayer* owner = nullptr);

    uint32_t playerIndex() const override { return index; }
    std::shared_ptr<PadObject> activePad() const override { return held; }
    bool isDummy(const std::shared_ptr<PadObject>& pad) const override;
    std::shared_ptr<PadObject> cloneDummyFrom(const std::shared_ptr<PadObj>& cell) override;
    void solvePad(const std::shared_ptr<PadObject>& pad) override;
    void rethrowPad(const std::shared_ptr<PadObject>& pad) override;
    IPadHolder* band() const override { return bandStage; }

    gfx::View& view() const override { return _view; }
    uint32_t gameFlags() const override { return flags; }
    PaddedObject* paddedObject() const override;
    glm::dmat4 getRotation(bool withPadScale) const override;
    double zoomFactor() const override;
    double padScale() const override;
    uint32_t playerCount() const override { return players; }
    bool defaultSettings() const override { return defaults; }
    int32_t addScala3D(int32_t stars, const glm::dvec3& pos) override;
    void addScore3D(int32_t points, const glm::dvec3& pos) override { scores.push_back({points, pos}); }
    void add4Stars(bool chain) override { fourStars.push_back(chain); }
    void progress4Stars(double progress) override { progress4.push_back(progress); }
    void hide4Stars() override { ++hidden4Stars; }
    void achieve(const std::string& key, int32_t value) override { counters[key] += value; }
    void inc4Stars() override { ++storedChainLinks; }
    void notPerfect() override { ++notPerfectCalls; }
    void onPadConnected(const std::shared_ptr<PadObject>& pad, double viewX, double viewY,
                        bool solvedByUser) override;
    void autoFlipOrientation() override { ++autoFlips; }
    void removePadBorder(const std::shared_ptr<PadObj>& cell) override { bordersRemoved.push_back(cell); }
    void trace(const std::string& msg) override { log.push_back(msg); }

    glm::dvec3 unproject(double x, double y, const Anchor& anchor) const override;
    glm::dvec3 cameraPosition() const override;
    platform::Random& random() const override { return rng; }

    /// The counter key, 0 when never raised.
    int32_t counter(const std::string& key) const;
    /// The sum of the stars sent (gains positive, losses negative).
    int32_t starSum() const;

    uint32_t index = 0;
    std::shared_ptr<PadObject> held;
    std::vector<std::shared_ptr<PadObject>> dummies;
    IConveyor* bandStage = nullptr;
    uint32_t flags = 0;
    uint32_t players = 1;
    bool defaults = true;
    /// Gives the gold points of a call of addScala3D (none: 0).
    std::function<int32_t(int32_t stars, const glm::dvec3& pos)> scalaHook;
    /// Runs at solvePad and rethrowPad after recording (none: nothing more).
    std::function<void(const std::shared_ptr<PadObject>&)> solveHook, rethrowHook;
    /// Runs at onPadConnected after recording.
    std::function<void(const Connection&)> connectHook;

    std::vector<Stars> stars;
    std::vector<Score> scores;
    std::vector<bool> fourStars;
    std::vector<double> progress4;
    int hidden4Stars = 0;
    std::map<std::string, int32_t> counters;
    int storedChainLinks = 0;
    int notPerfectCalls = 0;
    std::vector<Connection> connections;
    std::vector<std::shared_ptr<PadObject>> solved, rethrown;
    int autoFlips = 0;
    std::vector<std::shared_ptr<PadObj>> bordersRemoved;
    std::vector<std::string> log;
    mutable platform::Random rng{12345};

private:
    gfx::View& _view;
    Quadrel3D* _game;
    IPlayer* _owner;
};

} // namespace quadrel

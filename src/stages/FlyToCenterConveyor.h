#pragma once
// The band of Fly To Center: keeps the player's real pads hidden and launches
// one pad at a time from a random point of a frame 150 design units inside the
// usable area's edges; each flies straight to the centre in 12 s. Two
// launches in five take a correct pad, the others a dummy. A tap on a correct
// flying pad, or a drag of it into its cell, scores by its flight time; a tap
// on any other flying pad costs 3 stars; a pad reaching the centre goes down
// the stage chain to the timeout floor.
#include "view/IFlyToCenterBand.h"
#include "stages/ConveyorBase.h"
#include "stages/PlacementScoring.h"

#include <glm/vec3.hpp>

#include <vector>

namespace quadrel {

class FlyToCenterConveyor final : public ConveyorBase, public IFlyToCenterBand {
public:
    /// Design units between the launch frame and the usable area's edges.
    static constexpr double FRAME_INSET = 150;
    /// The least number of dummy pads made with the first batch.
    static constexpr size_t MIN_DUMMIES = 72;

    /// A band talking through host, laid out at the drop depth.
    explicit FlyToCenterConveyor(std::shared_ptr<IStageHost> host);

    /// Lays out the launch frame and the centre at the drop position's depth.
    void reposition(const glm::dvec4& dropPosition, const glm::dvec4& conveyorEnd) override;
    /// The launch frame and centre at depth z (what reposition does).
    void layOut(double z);
    /// The launch interval: max(6 - level, 2) seconds.
    void setDifficultyLevel(uint32_t level) override;
    /// Makes the dummies with the first batch, hides every pad and keeps the real ones; keeps all.
    PadList addPads(const PadList& pads, int32_t scores, PadDestination dest) override;
    /// The real pads the band holds.
    PadList getAllPads() const override;
    /// Whether pad is one of the real pads or a dummy.
    bool contains(const std::shared_ptr<PadObject>& pad) const override;
    /// The pad leaves the real pads; a flying pad's cell scores its flight so far and its flight ends.
    void pickPad(const std::shared_ptr<PadObject>& pad) override;
    /// Launches when due, moves the flights and returns the pads that reached the centre.
    PadList tick(int32_t delay, double now, bool paused) override;
    /// Where old is a real pad (and flies), pad takes its place.
    void replacePad(const std::shared_ptr<PadObject>& old, const std::shared_ptr<PadObject>& pad) override;
    /// Disposes the real pads and the dummies and empties every list.
    void clear() override;
    /// A tap on a flying pad: a correct one is solved and scored, any other one costs 3 stars.
    void onPadClicked(const std::shared_ptr<PadObject>& pad) override;

    /// Scores a placement with score at position: tiers, chain, PAD_POINTS with achievePads, gold stars; shows
    /// the total and counts "stars".
    void onScoredPad(const glm::dvec3& position, int32_t score, bool achievePads = false);
    /// A correct placement: onScoredPad with pad points, and "pads" + 1.
    void onCorrectPad(const glm::dvec3& position, int32_t score) override;
    /// A wrong tap: -3 stars, "nstars" + 3, "npads" + 1, not perfect, the chain ends.
    void onWrongPadClicked(const glm::dvec3& position) override;
    /// Ends the four-star chain.
    void reset4StarChain();

    /// State for tests: the launch interval and timer (seconds), the centre, the frame offsets, the flights.
    double intervalTime() const { return _intervalTime; }
    double intervalTimer() const { return _intervalTimer; }
    const glm::dvec3& center() const { return _center; }
    const glm::dvec3& up() const { return _up; }
    const glm::dvec3& left() const { return _left; }
    const glm::dvec3& down() const { return _down; }
    const glm::dvec3& right() const { return _right; }
    const PadList& dummies() const { return _dummies; }
    const PadList& movingPads() const { return _movingPads; }
    const std::vector<glm::dvec3>& startPositions() const { return _startPos; }
    const std::vector<double>& flightTimes() const { return _time; }
    const PlacementScoring& scoring() const { return _scoring; }

    /// The start offset from the centre for a draw a in [0, 4) (side by a rounded half up, modulo 4).
    glm::dvec3 startOffset(double a) const;
    /// Whether a launch draw picks the correct candidates: r = round(1347 x (u + now x 1e-7)) mod 5 is 0 or 1.
    static bool PicksCorrect(double u, double now);

private:
    glm::dvec3 _up{0.0}, _left{0.0}, _down{0.0}, _right{0.0};
    glm::dvec3 _center{0.0};
    double _intervalTime = 3;
    double _intervalTimer = 0;
    double _padTime = PlacementScoring::MAX_TIME;
    double _minTime = PlacementScoring::MIN_TIME;
    double _maxScores = PlacementScoring::MAX_SCORES;
    PlacementScoring _scoring;
    PadList _pads;
    PadList _dummies;
    PadList _movingPads;
    std::vector<glm::dvec3> _startPos;
    std::vector<double> _time;

    int32_t flightScore(size_t flight) const;
    void endFlight(size_t flight);
    void launch(double now);
};

} // namespace quadrel

#pragma once
// The band stage of Relaxed Search and Dual Relaxed: the search pipes, but a
// search that runs out of time only drops one dummy pad (at a rising cost in
// a one-player game) and from then on scores 0; when its last dummy pad goes,
// the correct pad is placed for nothing, in every player's band at once.
// The timer starts once the first fill has come to rest and then runs on
// through sliding pads.
#include "stages/ClickPipeConveyor.h"

namespace quadrel {

class ClickRelaxedPipeConveyor final : public ClickPipeConveyor {
public:
    /// A band talking to the game through host and click, its finger demo through tutorial (none when null),
    /// laid out for drop.
    ClickRelaxedPipeConveyor(std::shared_ptr<IStageHost> host, std::shared_ptr<IClickHost> click,
                             std::shared_ptr<ITutorialHost> tutorial, const glm::dvec3& drop);

    /// The search's end without a find: the correct pad is placed with score 0, the rest falls.
    void onTimeout();
    /// This search has timed out: its correct tap scores 0.
    bool ignoreScore() const { return _ignoreScore; }

protected:
    int32_t& line() const override;
    bool holdTimer(bool empty, bool moving) override;
    void onSearchTimeout() override;
    double fourStarProgress() const override;
    double hintBase() const override;
    int32_t correctScore() const override;
    void onSearchEnded() override;
    void onFill() override;
    void onOwnWrongTap(const std::shared_ptr<PadObject>& pad) override;

private:
    /// The pad falls as a wrong pad; with penalty it costs stars and raises the next cost.
    void onWrongPad(const std::shared_ptr<PadObject>& pad, bool penalty);

    bool _ignoreScore = false;
    bool _countdownStarted = false;
};

} // namespace quadrel

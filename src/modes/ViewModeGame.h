#pragma once
// The running game a mode is played in, answered from the game view: its
// info panels, its players and its figure, asked anew at every call.
#include "modes/IModeGame.h"

namespace quadrel {

class Quadrel3D;

class ViewModeGame final : public IModeGame {
public:
    /// Answers from view, which must outlive this object.
    explicit ViewModeGame(Quadrel3D& view);

    /// The view's info panels show the counters anew.
    void refreshAchievements() override;
    IConveyor* firstPlayerBand() const override;
    int32_t padCount() const override;
    std::vector<int32_t> playerScores() const override;

private:
    Quadrel3D& _view;
};

} // namespace quadrel

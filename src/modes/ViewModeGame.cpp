/*
 * Forwards a mode's questions to the game view and keeps no copies, so answers follow the view's
 * current players and figure.
 */
#include "modes/ViewModeGame.h"

#include "figure/PaddedObject.h"
#include "view/IConveyor.h"
#include "view/Player.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DFrameLoop.h"
#include "view/Quadrel3DSetup.h"

namespace quadrel {

ViewModeGame::ViewModeGame(Quadrel3D& view) : _view(view) {}

void ViewModeGame::refreshAchievements() { _view.frameLoop().updateAchievements(); }

IConveyor* ViewModeGame::firstPlayerBand() const {
    const auto& players = _view.setup().gamePlayers();
    // The list may be empty or hold a null first entry; both count as having no band.
    if (players.empty() || !players.front()) return nullptr;
    return players.front()->band().get();
}

int32_t ViewModeGame::padCount() const {
    const auto& figure = _view.setup().paddedObject();
    return figure ? figure->countPads() : 0;
}

std::vector<int32_t> ViewModeGame::playerScores() const {
    std::vector<int32_t> scores;
    // A null player still adds a 0, so positions keep matching player indices: a score of 120 and
    // a missing second player give {120, 0}.
    for (const auto& player : _view.setup().gamePlayers()) scores.push_back(player ? player->score() : 0);
    return scores;
}

} // namespace quadrel

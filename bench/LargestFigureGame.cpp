/*
 * Picks the catalogue object with the most pads once, at construction, and then plays it on
 * demand. Each start begins a game of that figure, and act feeds it a tap spread over three calls,
 * with one stage frame expected between them.
 */
#include "LargestFigureGame.h"

#include "view/IConveyor.h"
#include "view/Player.h"
#include "loader/BitmapLoader.h"
#include "loader/BitmapLoaderHelper.h"
#include "loader/ContentPackage.h"
#include "loader/OfflineContentTable.h"
#include "figure/PadObject.h"

#include <sys/resource.h>
#include "view/Quadrel3DSetup.h"

namespace quadrel {

namespace {

// The object with the most pads under folder (ties: the first in catalogue order).
void largestUnder(const IFolderDesc& folder, std::shared_ptr<IPadDesc>& best) {
    for (const auto& object : folder.objects())
        if (object && (!best || object->pads() > best->pads())) best = object;
    for (const auto& sub : folder.folders())
        if (sub) largestUnder(*sub, best);
}

} // namespace

LargestFigureGame::LargestFigureGame(int width, int height, gfx::GpuDevice* gpu) : game(width, height, gpu) {
    // The packed archive and its tables in place of the test catalogue that PlayedGame points at.
    ContentPackage::useFolder("");
    OfflineContentTable::use(nullptr);
    BitmapLoaderHelper::use(nullptr);
    // Cleared after the sources are switched and before the catalogue loads, so that nothing
    // cached from the earlier source is served.
    BitmapLoader::ClearCache();
    game.catalogue = FolderDesc::CreateRoot(&game.gameView());
    game.catalogue->loadContent();
    std::shared_ptr<IPadDesc> best;
    largestUnder(*game.catalogue, best);
    // With no object found the name stays empty, and start then returns false without touching the
    // game.
    if (best) {
        _figure = best->completeName();
        _pads = best->pads();
    }
}

bool LargestFigureGame::start(IGameMode& mode) {
    // Drops a tap left half done by the previous game; the frame count and the players' turn carry
    // on.
    _tapPhase = 0;
    return !_figure.empty() && game.start(_figure, mode);
}

// With tapEvery 10, call 10 aims, 11 presses, 12 releases and 20 aims again. A tap in progress
// goes first, so a tapEvery of 1 still gives one tap per three calls.
void LargestFigureGame::act(int tapEvery) {
    ++_frames;
    if (_tapPhase == 1) {
        game.press(_tapX, _tapY);
        _tapPhase = 2;
        return;
    }
    if (_tapPhase == 2) {
        game.release(_tapX, _tapY);
        _tapPhase = 0;
        return;
    }
    const auto& players = game.view.setup().gamePlayers();
    if (tapEvery <= 0 || _frames % uint64_t(tapEvery) != 0 || players.empty()) return;
    // The turn passes on even when this player has no band or no visible pad, so that aim is
    // simply skipped.
    const Player& player = *players[_nextPlayer++ % players.size()];
    if (!player.band()) return;
    for (const auto& pad : player.band()->getAllPads())
        if (pad && pad->visible()) {
            const glm::dvec2 at = game.pointOn(*pad);
            _tapX = at.x, _tapY = at.y;
            game.move(_tapX, _tapY);  // the hover finds the pad before the press
            _tapPhase = 1;
            return;
        }
}

double LargestFigureGame::PeakResidentMB() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

} // namespace quadrel

#include "support/SoakPlayer.h"

#include "view/IConveyor.h"
#include "view/Player.h"
#include "figure/PadObject.h"
#include "support/PadHand.h"

#include <memory>
#include "view/Quadrel3DFrameLoop.h"
#include "view/Quadrel3DSetup.h"

namespace quadrel {

// The soak's player waits until a pad stands still before it aims, not only until it is nearly still.
std::string SoakPlayer::playToTheEnd(PlayedGame& g, Play play, int& misses) {
    if (play == Play::BothResting) return "the soak plays every game with the first player alone";
    Player& player = *g.view.setup().gamePlayers()[0];
    const double end = g.clock.nowMs() + 60000;
    while (g.view.frameLoop().remainingPads() > 0) {
        if (g.clock.nowMs() >= end) return "the game did not end within a minute";
        const int32_t remaining = g.view.frameLoop().remainingPads();
        std::shared_ptr<PadObject> pad;
        switch (play) {
        case Play::DragResting:
        case Play::DragFromBand:
            if (!g.stepUntil([&] { return player.groupConveyor().count() >= 1; }, 10)) return "no pad came";
            pad = player.groupConveyor().pads()[0];
            if (play == Play::DragResting && !PadHand::restOn(g, pad, 6, PadHand::STILL))
                return "the pad never came to rest";
            if (play == Play::DragFromBand &&
                !g.stepUntil([&] { return pad->visible() && player.band()->contains(pad); }, 3))
                return "the pad never showed on the band";
            PadHand::dragIntoCell(g, pad);
            break;
        case Play::TapFlying:
        case Play::TapResting:
            if (!g.stepUntil([&] { return (pad = PadHand::shownPad(player)) != nullptr; }, 30))
                return "the correct pad never showed";
            if (play == Play::TapResting && !PadHand::restOn(g, pad, 6, PadHand::STILL))
                return "the pad never came to rest";
            PadHand::click(g, *pad);
            break;
        case Play::BothResting:  // refused before the first pad
            break;
        }
        if (!g.stepUntil([&] { return g.view.frameLoop().remainingPads() < remaining; }, 3)) ++misses;
    }
    // The last pad ends the game once it has flown into its cell and the points have landed.
    if (!g.stepUntil([&] { return g.view.frameLoop().finished(); }, 10)) return "the game did not end after its last pad was set";
    g.run(1.6);  // the way out shows
    return "";
}

} // namespace quadrel

#include "support/SoakPlayer.h"

#include "IConveyor.h"
#include "game/Player.h"
#include "pads/PadObject.h"

#include <glm/geometric.hpp>

#include <memory>

namespace quadrel {

namespace {

// Frames until pad has stood still for five frames where it shows; whether it did within seconds.
bool restOn(PlayedGame& g, const std::shared_ptr<PadObject>& pad, double seconds = 6) {
    glm::dvec3 last = pad->position();
    int steady = 0;
    return g.stepUntil([&] {
        const glm::dvec3 now = pad->position();
        steady = glm::length(now - last) < 1e-3 ? steady + 1 : 0;
        last = now;
        return pad->visible() && steady >= 5;
    }, seconds);
}

// The first player's pad that shows on its band or floor stage, or null.
std::shared_ptr<PadObject> shownPad(Player& player) {
    std::shared_ptr<PadObject> pad;
    for (const auto& stage : {player.band(), player.floor()})
        if (stage)
            for (const auto& real : stage->getAllPads())
                if (real->visible()) pad = real;
    return pad;
}

// Hovers, presses and releases at the pad.
void tap(PlayedGame& g, const PadObject& pad) {
    const glm::dvec2 at = g.pointOn(pad);
    g.move(at.x, at.y);
    g.step();
    g.press(at.x, at.y);
    g.step();
    g.release(at.x, at.y);
    g.step();
}

// Hovers the pad, presses, drags in ten steps onto its cell and releases there.
void dragIntoCell(PlayedGame& g, const std::shared_ptr<PadObject>& pad) {
    const glm::dvec2 from = g.pointOn(*pad);
    g.move(from.x, from.y);
    g.step();
    g.press(from.x, from.y);
    g.step();
    for (int i = 1; i <= 10; ++i) {
        const glm::dvec2 to = g.pixelOf(pad->destPosition());
        g.move(from.x + (to.x - from.x) * i / 10, from.y + (to.y - from.y) * i / 10);
        g.step();
    }
    const glm::dvec2 to = g.pixelOf(pad->destPosition());
    g.move(to.x, to.y);
    g.step();
    g.release(to.x, to.y);
    g.step();
}

} // namespace

std::string SoakPlayer::playToTheEnd(PlayedGame& g, Play play, int& misses) {
    Player& player = *g.view.gamePlayers()[0];
    const double end = g.clock.nowMs() + 60000;
    while (g.view.remainingPads() > 0) {
        if (g.clock.nowMs() >= end) return "the game did not end within a minute";
        const int32_t remaining = g.view.remainingPads();
        std::shared_ptr<PadObject> pad;
        switch (play) {
        case Play::DragResting:
        case Play::DragFromBand:
            if (!g.stepUntil([&] { return player.groupConveyor().count() >= 1; }, 10)) return "no pad came";
            pad = player.groupConveyor().pads()[0];
            if (play == Play::DragResting && !restOn(g, pad)) return "the pad never came to rest";
            if (play == Play::DragFromBand &&
                !g.stepUntil([&] { return pad->visible() && player.band()->contains(pad); }, 3))
                return "the pad never showed on the band";
            dragIntoCell(g, pad);
            break;
        case Play::TapFlying:
        case Play::TapResting:
            if (!g.stepUntil([&] { return (pad = shownPad(player)) != nullptr; }, 30))
                return "the correct pad never showed";
            if (play == Play::TapResting && !restOn(g, pad)) return "the pad never came to rest";
            tap(g, *pad);
            break;
        }
        if (!g.stepUntil([&] { return g.view.remainingPads() < remaining; }, 3)) ++misses;
    }
    // The last pad ends the game once it has flown into its cell and the points have landed.
    if (!g.stepUntil([&] { return g.view.finished(); }, 10)) return "the game did not end after its last pad was set";
    g.run(1.6);  // the way out shows
    return "";
}


} // namespace quadrel

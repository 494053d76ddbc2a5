/*
 * Turns pads and cells into stage pixels and plays the mouse there. shownPad() chooses a pad,
 * restOn() runs the surface until it is steady, and click() or dragIntoCell() aims through
 * pointOn() and pixelOf(). A step follows each mouse event, so the game runs between hover, press
 * and release.
 */
#include "support/PadHand.h"

#include "view/IConveyor.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DFrameLoop.h"
#include "view/Player.h"
#include "gfx/View.h"
#include "figure/MouseOverResult.h"
#include "figure/PadObj.h"
#include "figure/PadObject.h"
#include "support/PlaySurface.h"

#include <glm/geometric.hpp>

namespace quadrel {

glm::dvec2 PadHand::pixelOf(const PlaySurface& on, const glm::dvec3& world) {
    const glm::vec3 p = on.gameView().view()->project(glm::vec3(world));
    return {p.x, p.y};
}

glm::dvec2 PadHand::pointOn(const PlaySurface& on, const PadObject& pad, bool topmost) {
    Quadrel3D& game = on.gameView();
    const gfx::View& view = *game.view();
    const glm::dvec3 centre = pad.screenPosition(view);
    // A pad is one face of its cell, which need not cover the cell's centre: aim at the middle of the part of
    // the screen around it where the pad is picked.
    glm::dvec2 sum(0);
    // Samples a square of 61 by 61 pixels, 4 apart, and returns the average of the hits. With
    // topmost, a hit must also be the pad that the game itself finds under the mouse.
    int hits = 0;
    for (int dy = -120; dy <= 120; dy += 4)
        for (int dx = -120; dx <= 120; dx += 4)
            if (pad.getMouseDistance(view, centre.x + dx, centre.y + dy) < MouseOverResult::NONE &&
                (!topmost || game.frameLoop().computeMouseOver(centre.x + dx, centre.y + dy) == &pad)) {
                sum += glm::dvec2(centre.x + dx, centre.y + dy);
                ++hits;
            }
    return hits > 0 ? sum / double(hits) : glm::dvec2(centre.x, centre.y);
}

bool PadHand::fitsNow(Player& player, const std::shared_ptr<PadObject>& pad) {
    const auto cell = pad->padObj();
    return cell && cell->isOpen() && !player.isDummy(pad);
}

std::shared_ptr<PadObject> PadHand::shownPad(Player& player) {
    std::shared_ptr<PadObject> pad;
    // The band comes before the floor. A fitting pad ends the search at once; otherwise each
    // visible pad replaces the one before, so one on the floor wins over one in the band.
    for (const auto& stage : {player.band(), player.floor()})
        if (stage)
            for (const auto& real : stage->getAllPads())
                if (real->visible()) {
                    if (fitsNow(player, real)) return real;
                    pad = real;
                }
    return pad;
}

bool PadHand::restOn(PlaySurface& on, const std::shared_ptr<PadObject>& pad, double seconds, double stillWithin) {
    glm::dvec3 last = pad->position();
    int steady = 0;
    return on.runUntil([&] {
        const glm::dvec3 now = pad->position();
        // One larger movement sets the count back to 0, so the five checks must be consecutive.
        // The first compares with the position at the call.
        steady = glm::length(now - last) < stillWithin ? steady + 1 : 0;
        last = now;
        return pad->visible() && steady >= 5;
    }, seconds);
}

void PadHand::click(PlaySurface& on, const PadObject& pad) {
    const glm::dvec2 at = pointOn(on, pad, true);
    on.move(at.x, at.y);
    on.step();
    on.press(at.x, at.y);
    on.step();
    on.release(at.x, at.y);
    on.step();
}

void PadHand::dragIntoCell(PlaySurface& on, const std::shared_ptr<PadObject>& pad) {
    const glm::dvec2 from = pointOn(on, *pad);
    on.move(from.x, from.y);
    on.step();
    on.press(from.x, from.y);
    on.step();
    for (int i = 1; i <= 10; ++i) {
        // Projected anew in each step because the cell may move. The point lies i tenths of the
        // way from the start to the present target: from 100 to 200, step 3 gives 130.
        const glm::dvec2 to = pixelOf(on, pad->destPosition());
        on.move(from.x + (to.x - from.x) * i / 10, from.y + (to.y - from.y) * i / 10);
        on.step();
    }
    // The last step may have moved the cell again, so the target is taken once more before the
    // release.
    const glm::dvec2 to = pixelOf(on, pad->destPosition());
    on.move(to.x, to.y);
    on.step();
    on.release(to.x, to.y);
    on.step();
}

} // namespace quadrel

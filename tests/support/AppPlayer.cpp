/*
 * Plays games to their end through AppHarness by mouse or touch input alone. Each round waits for
 * a pad, acts on it with the gesture the mode calls for, and then watches the frame loop's count
 * of remaining pads: a drop means the try worked, no drop means a miss and another round. PadHand
 * picks and aims at the pads, and the waits run on the harness's clock, so a time limit is game
 * time. An empty string returned means success; otherwise the text says what failed.
 */
#include "support/AppPlayer.h"

#include "view/IConveyor.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DFrameLoop.h"
#include "view/Quadrel3DSetup.h"
#include "stages/FlyToCenterConveyor.h"
#include "view/Player.h"
#include "figure/PadObj.h"
#include "figure/PadObject.h"
#include "support/AppHarness.h"
#include "support/FakeStage.h"
#include "support/PadHand.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <memory>

namespace quadrel {

namespace {

// Drags pad from where it shows further out from the middle of the stage and lets it go there, away from the
// figure and every cell.
void dragAway(AppHarness& app, const PadObject& pad) {
    const glm::dvec2 from = PadHand::pointOn(app, pad, true);
    const glm::dvec2 middle(app.stage().stageWidth() / 2.0, app.stage().stageHeight() / 2.0);
    glm::dvec2 out = from - middle;
    // Within a pixel of the middle there is no usable direction, and dividing by a zero length
    // would give NaN, so the pad goes to the right.
    out = glm::length(out) > 1 ? out / glm::length(out) : glm::dvec2(1, 0);
    // On an 800 by 480 stage a pad at (700, 240) is sent to x 880, which the clamp brings back to
    // 770, 30 pixels inside the edge.
    const glm::dvec2 to = glm::clamp(from + out * 180.0, glm::dvec2(30), glm::dvec2(app.stage().stageWidth() - 30, app.stage().stageHeight() - 30));
    app.drag(from.x, from.y, to.x, to.y, 8);
}

} // namespace

void AppPlayer::clickPad(AppHarness& app, const PadObject& pad) { PadHand::click(app, pad); }

void AppPlayer::dragPadIntoCell(AppHarness& app, const std::shared_ptr<PadObject>& pad) {
    PadHand::dragIntoCell(app, pad);
}

std::shared_ptr<PadObject> AppPlayer::restingCorrectPad(AppHarness& app, size_t index, double seconds) {
    const auto& players = app.gameView().setup().gamePlayers();
    if (index >= players.size()) return nullptr;
    Player& player = *players[index];
    std::shared_ptr<PadObject> pad;
    // The condition also stores the pad it found, so pad is set as soon as the wait succeeds. A
    // null return covers a bad index, a timeout and a pad that never rests.
    if (!app.runUntil([&] { return (pad = PadHand::shownPad(player)) != nullptr; }, seconds)) return nullptr;
    return PadHand::restOn(app, pad) ? pad : nullptr;
}

AppPlayer::Play AppPlayer::PlayOf(const std::string& modeId) {
    if (modeId == "gameover" || modeId == "gameoverone" || modeId == "stack") return Play::DragResting;
    if (modeId == "conveyor") return Play::DragFromBand;
    if (modeId == "flytocenter") return Play::TapFlying;
    if (modeId == "dualsearch" || modeId == "dualrelaxed") return Play::BothResting;
    return Play::TapResting;
}

// misses is added to and never reset here, so the caller sets its starting value.
std::string AppPlayer::playToTheEnd(AppHarness& app, Play play, int& misses) {
    Quadrel3D& view = app.gameView();
    if (view.setup().gamePlayers().empty()) return "no player in the game";
    const double end = app.clock().nowMs() + 120000;
    size_t turn = 0;
    while (view.frameLoop().remainingPads() > 0 && !view.frameLoop().finished()) {
        if (app.clock().nowMs() >= end) return "the game did not end within two minutes (" + std::to_string(view.frameLoop().remainingPads()) +
                   " pads left, " + std::to_string(misses) + " tries missed)";
        // Taken at the start of each round, since the check after the gesture looks for a drop
        // below it.
        const int32_t remaining = view.frameLoop().remainingPads();
        std::shared_ptr<PadObject> pad;
        switch (play) {
        case Play::DragResting:
        case Play::DragFromBand: {
            Player& player = *view.setup().gamePlayers()[0];
            if (!app.runUntil([&] { return player.groupConveyor().count() >= 1 || view.frameLoop().remainingPads() < remaining; }, 10))
                return "no pad came";
            if (player.groupConveyor().count() < 1) continue;  // a stage set the last pads by itself meanwhile
            pad = player.groupConveyor().pads()[0];
            // The pad that shows (a pipe keeps more than it shows).
            for (const auto& candidate : player.groupConveyor().pads())
                if (candidate->visible()) {
                    pad = candidate;
                    break;
                }
            if (play == Play::DragResting && !PadHand::restOn(app, pad)) return "the pad never came to rest";
            // A pad on the band is taken without waiting for it to rest: showing there is enough.
            if (play == Play::DragFromBand &&
                !app.runUntil([&] { return pad->visible() && player.band()->contains(pad); }, 3))
                return "the pad never showed on the band";
            PadHand::dragIntoCell(app, pad);
            break;
        }
        case Play::TapFlying: {
            // Every flying pad is dealt with before it reaches the middle, the oldest first: the one that fits
            // is clicked, any other one dragged off and let go, which costs nothing.
            Player& player = *view.setup().gamePlayers()[0];
            const auto* band = dynamic_cast<const FlyToCenterConveyor*>(player.band().get());
            if (!band) return "the band is no flying band";
            if (!app.runUntil([&] { return !band->movingPads().empty() || view.frameLoop().remainingPads() == 0; }, 30))
                return "no pad flew";
            if (band->movingPads().empty()) continue;
            pad = band->movingPads().front();
            app.runUntil([&] { return false; }, 0.6);  // well inside the frame, as a person takes it
            // The pad may have been set, hidden or overtaken during that wait; the round then
            // starts over without counting a miss.
            if (!pad->visible() || band->movingPads().empty() || band->movingPads().front() != pad) continue;
            if (!PadHand::fitsNow(player, pad)) {
                dragAway(app, *pad);
                // Skips the check at the end of the round, so a pad dragged off is not booked as a
                // miss.
                continue;
            }
            PadHand::click(app, *pad);
            break;
        }
        case Play::TapResting: {
            Player& player = *view.setup().gamePlayers()[0];
            if (!app.runUntil([&] { return (pad = PadHand::shownPad(player)) != nullptr; }, 30))
                return "the correct pad never showed";
            if (!PadHand::restOn(app, pad)) return "the pad never came to rest";
            if (!pad->visible()) continue;
            PadHand::click(app, *pad);
            break;
        }
        case Play::BothResting: {
            // The players take turns, the mouse on each one's pads.
            const size_t players = view.setup().gamePlayers().size();
            const size_t who = turn++ % players;
            Player& player = *view.setup().gamePlayers()[who];
            if (!app.runUntil([&] { return (pad = PadHand::shownPad(player)) != nullptr || view.frameLoop().remainingPads() == 0; }, 30))
                return "the correct pad of player " + std::to_string(who) + " never showed";
            // pad is null here only when the wait ended because no pads remain, and the loop
            // condition then ends the loop.
            if (!pad) continue;
            if (!PadHand::restOn(app, pad)) return "the pad never came to rest";
            PadHand::click(app, *pad);
            break;
        }
        }
        if (!app.runUntil([&] { return view.frameLoop().remainingPads() < remaining; }, 3)) ++misses;
    }
    if (!app.runUntil([&] { return view.frameLoop().finished(); }, 10)) return "the game did not end after its last pad was set";
    app.run(1.6);  // the way out shows
    return "";
}

std::string AppPlayer::tapToTheEnd(AppHarness& app, Taps& taps, int32_t untilRemaining) {
    Quadrel3D& view = app.gameView();
    const size_t players = view.setup().gamePlayers().size();
    if (players == 0) return "no player in the game";
    // A player's index doubles as the finger id and as the index into taps.perPlayer.
    if (players > 2) return "more players than fingers";
    struct Finger {
        int id = -1;  // -1: no finger down
        glm::dvec2 at{0};
    } down;  // a finger left down after its tap
    // Sends the lift at the point where the finger went down and runs a frame to deliver it. It
    // does nothing with no finger down, so the error returns below can call it without checking
    // and leave no touch behind.
    const auto lift = [&] {
        if (down.id < 0) return;
        app.touchEnd(down.id, down.at.x, down.at.y);
        app.step();
        down.id = -1;
    };
    const double end = app.clock().nowMs() + 120000;
    size_t turn = 0;
    while (view.frameLoop().remainingPads() > untilRemaining && !view.frameLoop().finished()) {
        if (app.clock().nowMs() >= end) {
            lift();
            return "the game did not end within two minutes (" + std::to_string(view.frameLoop().remainingPads()) +
                   " pads left, " + std::to_string(taps.misses) + " taps missed)";
        }
        const size_t who = turn % players;
        // With two players, turns 0 and 1 leave the finger down, 2 and 3 lift it, 4 and 5 leave it
        // down again. So finger 1 taps on turn 1 while finger 0 is held, finger 0 taps on turn 2
        // while finger 1 is held, and turn 3 is a tap with no other finger down.
        const bool stayDown = players > 1 && (turn / players) % 2 == 0;
        ++turn;
        Player& player = *view.setup().gamePlayers()[who];
        std::shared_ptr<PadObject> pad;
        if (!app.runUntil([&] { return (pad = PadHand::shownPad(player)) != nullptr || view.frameLoop().remainingPads() == 0; }, 30)) {
            lift();
            return "the correct pad of player " + std::to_string(who) + " never showed";
        }
        if (!pad) continue;
        if (!PadHand::restOn(app, pad)) {
            lift();
            return "the pad of player " + std::to_string(who) + " never came to rest";
        }
        // Read after the waits, so a pad that was set while this one came to rest is not credited
        // to the tap.
        const int32_t remaining = view.frameLoop().remainingPads();
        const glm::dvec2 at = PadHand::pointOn(app, *pad, true);
        const int finger = int(who);
        if (down.id == finger) lift();  // a finger lifts before it taps again
        app.touchBegin(finger, at.x, at.y);
        app.step();
        ++taps.perPlayer[who];
        // The other finger is still held at this point; it lifts only after the new touch has been
        // delivered.
        if (down.id >= 0) {
            ++taps.whileDown;
            lift();
        }
        if (stayDown) {
            down.id = finger;
            down.at = at;
        } else {
            app.step();
            app.touchEnd(finger, at.x, at.y);
            app.step();
        }
        if (!app.runUntil([&] { return view.frameLoop().remainingPads() < remaining; }, 3)) ++taps.misses;
    }
    lift();
    // A caller that asked to stop early gets the game as it stands, without a wait for its finish.
    if (untilRemaining > 0) return "";
    if (!app.runUntil([&] { return view.frameLoop().finished(); }, 10)) return "the game did not end after its last pad was set";
    app.run(1.6);  // the way out shows
    return "";
}

} // namespace quadrel

/*
 * Closes a game in two stages: onFinished settles the result at once, and showButtons offers the
 * ways out after a delay and an advert. A loss that leaves another seat playing returns early,
 * before the game is marked finished, so onFinished can run again for the survivor. The generation
 * counter ties the delayed stage to the end that started it, and reset raises it to cancel buttons
 * still waiting. Sounds started for the end are kept so that reset can fade them out.
 */
#include "view/Quadrel3DEndOfGame.h"
#include "view/Quadrel3DState.h"

#include "services/Advertising.h"
#include "figure/IGameMode.h"
#include "core/IPadDesc.h"
#include "figure/IPlayer.h"
#include "view/IPlayerSeat.h"
#include "core/PadFlags.h"
#include "hud/Clock.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DFrameLoop.h"
#include "view/Quadrel3DSetup.h"
#include "view/Quadrel3DHud.h"
#include "view/Quadrel3DPlacement.h"
#include "hud/Scala.h"
#include "hud/TouchButton.h"
#include "figure/CellWires.h"
#include "figure/FigureConstants.h"
#include "figure/PadObj.h"
#include "figure/PaddedObject.h"
#include "platform/Clock.h"
#include "scene3d/ReusableSegmentSet.h"
#include "sound/Channel.h"
#include "sound/Sounds.h"
#include "tween/Bump.h"
#include "tween/Tween.h"
#include "tween/UiTweenTarget.h"
#include "ui/Image.h"

#include <algorithm>

namespace quadrel {

namespace {

void show(const std::shared_ptr<ui::Node>& node, bool visible) {
    if (node) node->setVisible(visible);
}

void enable(const std::shared_ptr<ui::Node>& node, bool enabled) {
    if (node) node->setEnabled(enabled);
}

} // namespace

Quadrel3DEndOfGame::Quadrel3DEndOfGame(Quadrel3D& view, Quadrel3DState& state) : _view(view), _s(state) {}

void Quadrel3DEndOfGame::onFinished(bool win, uint32_t playerIndex) {
    // The flag is set only when the whole game ends, so a second player's loss still gets past
    // this line.
    if (_s.finished) return;
    const std::vector<IPlayerSeat*> seats = _view.placement().playerSeats();
    const Quadrel3DHud hud = _view.placement().hud();
    const double now = _view.clock() ? _view.clock()->nowMs() : 0.0;

    if (!win) {
        // This also stops endless tweens the survivor still needs, which is why
        // restartSurvivorAnimations follows when play goes on.
        Tween::killAll(true);
        // In a two-player game the later loss overwrites this time, so the clock finally stops at
        // the last one.
        setEndTick(now);
        if (seats.size() > 1) {
            for (IPlayerSeat* seat : seats)
                if (seat && seat->player().index() == playerIndex) seat->onFinished(false);
            // Asked after the losing seat has been told, so that seat should no longer count as
            // playing.
            const bool anyPlaying = std::any_of(seats.begin(), seats.end(), [](IPlayerSeat* s) {
                return s && !s->finished();
            });
            if (anyPlaying) {
                // The player index is checked against the list because the HUD may hold fewer
                // pictures than there are players.
                if (playerIndex < hud.gameovers.size()) show(hud.gameovers[playerIndex], true);
                show(hud.pause, false);
                show(hud.clock, false);
                show(hud.retry, true);
                restartSurvivorAnimations();
                return;
            }
        }
    }

    // From here on lostCheck and wonCheck in the frame loop return at once, and the shown time is
    // taken from endTick.
    _s.finished = true;
    _view.placement().hide4Stars();
    for (IPlayerSeat* seat : seats)
        if (seat) seat->onFinished(win);
    endDrag();

    // Whether the game was perfect goes with its result, which the results step files in one write.
    if (!win) _view.frameLoop().notPerfect();
    // Achievements are settled only on a win, and the match is counted before finalizeAchievements
    // so that it is included.
    if (win) {
        if (IGameMode* mode = _view.gameSettings()) {
            mode->achieve(0, "match", 1);
            mode->finalizeAchievements();
        }
    }

    // A loss adds its sound regardless, while a win plays the ending only if no winning sound was
    // added earlier, so the two don't overlap.
    if (!win) {
        if (const auto& sound = Sounds::GameOver()) addWinningSound(sound->playSndOnce());
    } else if (!hasWinningSound()) {
        if (const auto& sound = Sounds::Ending()) addWinningSound(sound->playSndOnce());
    }

    // With ready no longer 0, gameFrame stops running conveyors and extras, and countDown doesn't
    // count down from this value.
    setReadyIdle();

    // The pictures of single players give way to the shared game-over picture, which is shown
    // below on a loss.
    for (const auto& picture : hud.gameovers) show(picture, false);
    _view.frameLoop().setPausedWithoutFlip(false);
    show(hud.continueButton, false);
    // wonCheck switches cancel off before a win, so it is switched on again here, though it stays
    // hidden until showButtons decides.
    enable(hud.cancel, true);
    show(hud.cancel, false);
    enable(hud.pause, false);
    show(hud.pause, false);
    show(hud.clock, false);
    show(hud.retry, false);
    show(hud.gameover, !win);

    // If this end makes the counter 1, both callbacks carry 1; a reset during the wait makes it 2
    // and they do nothing. The test is repeated after the advert because a reset can also happen
    // while that is showing.
    const uint64_t generation = ++_generation;
    Tween::delayedCall(BUTTONS_DELAY, [this, generation, win] {
        if (generation != _generation) return;
        Advertising::ShowFullscreenAd("fsPuzzleFinished", [this, generation, win](bool) {
            if (generation == _generation) showButtons(win);
        });
    });
}

void Quadrel3DEndOfGame::showButtons(bool win) {
    const Quadrel3DHud hud = _view.placement().hud();
    const bool tutorial = (_view.gameFlags() & PadFlags::FLAG_TUTORIAL) != 0;
    enable(hud.cancel, true);
    enable(hud.pause, false);
    show(hud.clock, false);
    // A normal win leads on through the continue button, with the disabled pause button visible; a
    // tutorial win pulses cancel instead, and a loss shows cancel and retry without a pulse.
    if (win && !tutorial) {
        show(hud.continueButton, true);
        Pulse(hud.continueButton);
        show(hud.cancel, false);
        show(hud.pause, true);
        show(hud.retry, false);
    } else if (win) {
        show(hud.continueButton, false);
        show(hud.cancel, true);
        Pulse(hud.cancel);
        show(hud.pause, false);
        show(hud.retry, true);
    } else {
        show(hud.continueButton, false);
        show(hud.cancel, true);
        show(hud.pause, false);
        show(hud.retry, true);
    }
}

void Quadrel3DEndOfGame::Pulse(const std::shared_ptr<TouchButton>& button) {
    if (!button) return;
    // The end value is the resting scale 1, so the swell comes from the bump ease alone; repeat -1
    // makes it endless.
    Tween::to(UiTweenTarget::Of(button), PULSE_SECONDS,
              TweenProperties().set("scale", 1).set("ease", Bump::GetBump(PULSE_SCALE)).set("repeat", -1));
}

void Quadrel3DEndOfGame::restartSurvivorAnimations() {
    const Quadrel3DHud hud = _view.placement().hud();
    for (IPlayerSeat* seat : _view.placement().playerSeats()) {
        if (!seat || seat->finished()) continue;
        const uint32_t index = seat->player().index();
        if (index < hud.scalas.size() && hud.scalas[index]) hud.scalas[index]->resumeBlink();
    }
    const std::shared_ptr<PaddedObject>& figure = _view.setup().paddedObject();
    if (figure && (_view.gameFlags() & PadFlags::FLAG_SINGLE_NEIGHBOUR) != 0) {
        for (const auto& cell : figure->cells()) {
            if (!cell || !cell->isOpen() || !cell->lines) continue;
            // The killed tween may have left any thickness behind, so the wire returns to its
            // default before the new pulse starts.
            cell->lines->setThickness(FigureConstants::DefaultWireThickness);
            CellWires::pulse(cell->lines, TweenProperties().set("thickness", 0.2));
        }
    }
    _view.placement().restartPadBorders();
}

void Quadrel3DEndOfGame::addWinningSound(std::shared_ptr<Channel> channel) {
    // Dropping null here lets reset fade each kept channel without a test, and keeps
    // hasWinningSound false when no sound started.
    if (channel) _winningSounds.push_back(std::move(channel));
}

void Quadrel3DEndOfGame::reset() {
    // Raised first, so a delayed call from the ended game finds a different number.
    ++_generation;
    for (const auto& channel : _winningSounds) channel->fadeOut(SOUND_FADE);
    _winningSounds.clear();
}

void Quadrel3DEndOfGame::setEndTick(double now) { _s.endTick = now; }

void Quadrel3DEndOfGame::setReadyIdle() { _s.ready = Quadrel3D::READY_IDLE; }

// A pad the player drags for a stage (the tray, the drag tutorial) would end its drag at the centre of the 3D
// view here; that drag belongs to the pointer input, which does not offer ending it yet, so nothing happens.
void Quadrel3DEndOfGame::endDrag() {}

} // namespace quadrel

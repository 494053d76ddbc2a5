/*
 * Carries a pad from its landing on the figure to everything that follows: the pad is set and
 * leaves the scene, distances are recomputed, new pads are dealt to the seats, points fly to the
 * score, and the end bonus is paid once no pad remains. Scene positions are projected to control
 * coordinates before they reach the overlays. Cells can also show border runners that follow a
 * cached outline, which recomputeBorder refreshes without making them jump. Seats and hud parts
 * are looked up anew in each method, and a missing one skips the step that needs it.
 */
#include "view/Quadrel3DPlacement.h"
#include "view/Quadrel3DState.h"

#include "view/IConveyor.h"
#include "view/IExtra.h"
#include "view/IFloorRow.h"
#include "view/IFlyToCenterBand.h"
#include "figure/IGameMode.h"
#include "figure/IPlayer.h"
#include "view/IPlayerSeat.h"
#include "view/ISwitchPadBand.h"
#include "core/PadFlags.h"
#include "core/TraceSink.h"
#include "hud/InfoPanel.h"
#include "view/Player.h"
#include "hud/OverlayBorder.h"
#include "hud/OverlayManager.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DFrameLoop.h"
#include "view/Quadrel3DSetup.h"
#include "view/Quadrel3DClipPlanes.h"
#include "view/Quadrel3DEndOfGame.h"
#include "view/Quadrel3DHud.h"
#include "hud/Scala.h"
#include "view/ExtraFactories.h"
#include "gfx/View.h"
#include "figure/PadObj.h"
#include "figure/PadObject.h"
#include "figure/PaddedObject.h"
#include "platform/Clock.h"
#include "figure/Axis.h"
#include "sound/Sounds.h"
#include "tween/Bump.h"
#include "tween/Linear.h"
#include "tween/Tween.h"
#include "tween/UiTweenTarget.h"
#include "ui/Image.h"
#include "ui/Point.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace quadrel {

namespace {

bool has(uint32_t flags, uint32_t bit) { return (flags & bit) != 0; }

// A linear fade of a picture to alpha over seconds, starting after delay seconds.
void fade(const std::shared_ptr<ui::Image>& picture, double alpha, double seconds, double delay = 0) {
    if (!picture) return;
    TweenProperties p;
    p.set("alpha", alpha).set("ease", EaseFunction(&Linear::easeNone));
    if (delay > 0) p.set("delay", delay);
    Tween::to(UiTweenTarget::Of(picture), seconds, p);
}

// Takes the pad out of the physics world, its cell slot and the scene.
void takeOffScene(PadObject& pad) {
    pad.onRemoveFromScene();
    pad.removeFromParent();
}

// Milliseconds. Without a clock the time stands still at 0, so runners stay at their starting
// places.
double wallClock(const Quadrel3D& view) { return view.clock() ? view.clock()->nowMs() : 0.0; }

} // namespace

Quadrel3DPlacement::Quadrel3DPlacement(Quadrel3D& view, Quadrel3DState& state) : _view(view), _s(state) {}

Quadrel3DPlacement::~Quadrel3DPlacement() = default;

// Grows faster than the count: 1 pad gives (1 + 4) * 1 = 5, 3 pads give 21, and none gives 0.
int32_t Quadrel3DPlacement::NewPadBonus(uint32_t count) { return int32_t((count + 4) * count); }

// The full 100 points hold for the first 4 seconds, then 10 points are lost per second until
// nothing is left at 14. A drag of 6.5 seconds gives 100 - 25 = 75. NaN is caught first because it
// has no defined conversion to an integer.
int32_t Quadrel3DPlacement::DragTimeScore(double seconds) {
    if (std::isnan(seconds)) return 0;
    return int32_t(std::max(100.0 - std::max(seconds - 4.0, 0.0) * 100.0 / 10.0, 0.0));
}

IPlayerSeat* Quadrel3DPlacement::seatOf(uint32_t index) const {
    for (IPlayerSeat* seat : playerSeats())
        if (seat && seat->player().index() == index) return seat;
    return nullptr;
}

// --- placement ---

void Quadrel3DPlacement::onPadConnected(const std::shared_ptr<PadObject>& pad, double viewX, double viewY,
                                        IPlayer& player, bool solvedByUser) {
    if (!pad) return;
    std::shared_ptr<PadObj> cell = pad->padObj();
    if (!cell) return;
    const int32_t distance = cell->distance;
    // The extra and the position are read while the pad is still whole: the pad is taken off the
    // scene and may be replaced below, but the score flight still starts where it landed.
    const std::shared_ptr<IExtra> extra = std::dynamic_pointer_cast<IExtra>(pad->special());
    const glm::dvec3 position = pad->position();

    const std::shared_ptr<PaddedObject> figure = _view.setup().paddedObject();
    gfx::View* const view = _view.view();
    if (distance <= 0 || !figure || !view) {
        // The cell was set meanwhile (by the other player, or by a flight that landed first).
        takeOffScene(*pad);
        pad->dispose(true);
        return;
    }

    std::shared_ptr<PadObject> set = pad->setConnected(*view, viewX, viewY, *figure);
    if (!set) {
        // Its own cell does not take a pad now (held back): the slot is freed, so the cell gets a new pad later.
        TraceSink::Write("a pad reached a cell that takes no pad now; it is removed");
        takeOffScene(*pad);
        pad->dispose(true);
        return;
    }
    // setConnected may hand back another pad than the one that arrived. The seats are told of the
    // exchange, and from here on the cell is the one that belongs to the returned pad.
    if (set != pad)
        for (IPlayerSeat* seat : playerSeats())
            if (seat) seat->replacePad(set, pad);
    cell = set->padObj();
    if (!cell) return;

    if (const auto& sound = Sounds::SetPad()) sound->playSndOnce();
    removePadBorder(*cell);

    const uint32_t flags = _view.gameFlags();
    const bool innerSet = has(flags, PadFlags::FLAG_SET_INNER_PADS);
    // Taken before the distances are recomputed and new pads are dealt, so the score reflects the
    // figure at the moment of landing.
    const int32_t neighbours = cell->countNeighboursWhichHaveBeenPlaced(innerSet);
    const int32_t scores = cell->scores;
    takeOffScene(*set);

    // A pad that lands after the end still shows in the figure, but it earns no points, brings no
    // new pads and does not set off its extra.
    if (_view.frameLoop().finished()) {
        figure->checkVisibilities();
        set->dispose(true);
        return;
    }

    figure->computeDistances(innerSet, false, has(flags, PadFlags::FLAG_FORWARD_PADS),
                             has(flags, PadFlags::FLAG_SINGLE_NEIGHBOUR));
    figure->checkVisibilities();
    // -1 stands for no player, so a pad that the user did not solve brings no new-pad bonus to
    // anyone.
    const uint32_t newPads = computeNeighbours(solvedByUser ? int32_t(player.index()) : -1);

    IPlayerSeat* const seat = seatOf(player.index());
    IConveyor* const band = seat ? seat->band() : nullptr;
    if (band && dynamic_cast<ISwitchPadBand*>(band)) {
        std::shared_ptr<PadObj> next;
        // The loop runs on without a break, so the last open cell in the band's order becomes the
        // target of the switch icon.
        for (const auto& p : band->getAllPads())
            if (const auto c = p ? p->padObj() : nullptr; c && c->isOpen()) next = c;
        if (next) addSwitchPad(cell, next);
    }

    scorePlacement(set, player, solvedByUser, newPads, neighbours, scores, position);

    for (const auto& axis : _view.setup().axes())
        if (axis) axis->updateVisibleAxis();
    if (extra) {
        // The extra leaves the assigned list before it is handled, so its handler already sees a
        // list without it.
        std::erase(_s.extrasAssigned, extra);
        extra->handle();
    }

    if (figure->countRemainingPads() == 0) payEndBonus();
    // Disposed last, since the scoring above still receives this pad.
    set->dispose(true);
}

// Three ways to score, tried in this order. With click pads only the user's own solution counts,
// and the band in the centre takes the points. With a floor row the user gets drag time, 10 per
// new pad and the row's extra points: 75 + 10 * 2 + 5 = 100. Otherwise each placed neighbour gives
// 2 points, whoever solved the pad.
void Quadrel3DPlacement::scorePlacement(const std::shared_ptr<PadObject>& set, IPlayer& player, bool solvedByUser,
                                        uint32_t newPads, int32_t neighbours, int32_t scores,
                                        const glm::dvec3& position) {
    IPlayerSeat* const seat = seatOf(player.index());
    if (has(_view.gameFlags(), PadFlags::FLAG_CLICK_PADS)) {
        if (!solvedByUser || !seat) return;
        if (auto* band = dynamic_cast<IFlyToCenterBand*>(seat->band())) band->onCorrectPad(position, scores);
        return;
    }
    if (auto* row = seat ? dynamic_cast<IFloorRow*>(seat->floor()) : nullptr) {
        const int32_t t = DragTimeScore(_view.frameLoop().timeSinceLastConnect());
        Player* const gamePlayer = dynamic_cast<Player*>(&player);
        // The row is told of every pad, also of those not solved by the user, although only the
        // user's pads pay points below.
        const int32_t extraPoints = gamePlayer ? row->addAchivements(solvedByUser, t, *gamePlayer, set) : 0;
        if (solvedByUser) addScore3D(t + 10 * int32_t(newPads) + extraPoints, position, player);
        return;
    }
    addScore3D(2 * neighbours, position, player);
}

void Quadrel3DPlacement::payEndBonus() {
    const double now = wallClock(_view);
    // The end time is recorded before the checks, so it is set even when there is no mode or
    // figure to pay a bonus.
    _s.endTick = now;
    const double gameTime = _s.endTick - _s.startTick;
    IGameMode* const mode = _view.gameSettings();
    const std::shared_ptr<PaddedObject>& figure = _view.setup().paddedObject();
    if (!mode || !figure) return;
    const Quadrel3DHud hud = this->hud();
    for (IPlayerSeat* seat : playerSeats()) {
        if (!seat) continue;
        const uint32_t p = seat->player().index();
        const std::shared_ptr<Scala> scala = p < hud.scalas.size() ? hud.scalas[p] : nullptr;
        const int32_t scaleValue = scala ? scala->getFuturePointer() - scala->getMinimumPointer() : 0;
        // A positive value in the game's record takes precedence over the figure's own.
        const int32_t bpz = _s.bpz > 0 ? _s.bpz : figure->bpz();
        const int32_t points = mode->computeEndScore(gameTime, bpz, scaleValue, p);
        // A player without a bonus gets neither a flight nor the ending sound.
        if (points <= 0) continue;
        addScore(points, scala ? scala->getPointerX() : 0, scala ? scala->getPointerY() : 0, seat->player(),
                 END_SCORE_FLIGHT);
        if (const auto& sound = Sounds::Ending()) _view.endOfGame().addWinningSound(sound->playSndOnce());
    }
}

// Deals pads to each unfinished seat until the figure has none left for that player, then passes
// them through the seat's stages. The count returned is the batch of the last seat served, not a
// sum over the seats. A negative bonusPlayer means that nobody earns the bonus.
uint32_t Quadrel3DPlacement::computeNeighbours(int32_t bonusPlayer) {
    const std::shared_ptr<PaddedObject> figure = _view.setup().paddedObject();
    if (!figure) return 0;
    const glm::dmat4 rotation = _view.getRotation();
    const bool showAll = has(_view.gameFlags(), PadFlags::FLAG_SHOW_ALL_PADS);
    uint32_t lastBatch = 0;
    for (IPlayerSeat* seat : playerSeats()) {
        if (!seat || seat->finished()) continue;
        IPlayer& player = seat->player();
        // Falls by one with each pad dealt, so the choice of an extra takes the earlier pads of
        // this batch into account.
        double remaining = double(figure->countRemainingPads() - figure->countRealPads(player.index()));
        PadList batch;
        while (auto pad = figure->cloneNewPad(showAll, &player)) {
            // The new pad takes the view's present rotation before it enters the scene, so it
            // appears turned like the figure.
            pad->setTransform(rotation);
            if (gfx::View* view = _view.view()) view->scene().addChild(pad);
            seat->addConveyorPad(pad);
            if (_s.extraFactories) {
                if (auto extra = _s.extraFactories->chooseExtra(_s.extrasFree, remaining)) {
                    _s.extrasAssigned.push_back(extra);
                    extra->setPad(pad);
                }
            }
            remaining -= 1;
            batch.push_back(std::move(pad));
        }
        // Counted here because the stages below replace the batch with what they return.
        lastBatch = uint32_t(batch.size());
        const bool earns = bonusPlayer >= 0 && uint32_t(bonusPlayer) == player.index();
        // The order matters: each stage gets the pads that the one before it returned, and the
        // bonus is worked out anew from that number. If the band gets 3 pads and returns 1, the
        // band is given a bonus of 21 and the conveyor one of 5.
        for (IConveyor* stage : {seat->band(), seat->conveyor(), seat->floor()}) {
            if (!stage) continue;
            batch = stage->addPads(batch, earns ? NewPadBonus(uint32_t(batch.size())) : 0, std::monostate{});
        }
    }
    // The visible range is read after the dealing and shared through the game's record; the axes
    // take it over only when there are exactly three.
    _view.clipPlaneArea().getMinMaxVisible(_s.minVisibleInterval, _s.maxVisibleInterval);
    if (_view.setup().axes().size() == 3)
        for (const auto& axis : _view.setup().axes())
            if (axis) axis->setMinMax(_s.minVisibleInterval, _s.maxVisibleInterval);
    _view.recomputePaddedObject();
    return lastBatch;
}

// --- score and star flights ---

glm::dvec2& Quadrel3DPlacement::viewToControl(glm::dvec2& point) const {
    const gfx::View* view = _view.view();
    if (!view) return point;
    // The stage sits centred in the view, so half of the surplus is taken off each coordinate.
    // With a view 1000 wide and a stage of 800, x = 600 becomes 500. The point is changed in place
    // and also returned.
    const int32_t w = int32_t(double(view->width()) - _view.stageWidth());
    const int32_t h = int32_t(double(view->height()) - _view.stageHeight());
    point.x -= double(w >> 1);
    point.y -= double(h >> 1);
    return point;
}

glm::dvec2 Quadrel3DPlacement::projectToControl(const glm::dvec3& position) const {
    const gfx::View* view = _view.view();
    if (!view) return glm::dvec2(0.0);
    const glm::vec3 screen = view->project(glm::vec3(position));
    glm::dvec2 point(screen.x, screen.y);
    return viewToControl(point);
}

void Quadrel3DPlacement::addScore3D(int32_t points, const glm::dvec3& position, IPlayer& player,
                                    const std::optional<std::string>& color) {
    if (points <= 0) return;
    const glm::dvec2 p = projectToControl(position);
    addScore(points, int32_t(p.x), int32_t(p.y), player, 1, color);
}

void Quadrel3DPlacement::addScore(int32_t points, int32_t x, int32_t y, IPlayer& player, double time,
                                  const std::optional<std::string>& color) {
    if (points <= 0) return;
    const Quadrel3DHud hud = this->hud();
    const uint32_t index = player.index();
    IPlayerSeat* const seat = seatOf(index);
    // Nothing is credited here: the overlays get the seat's receiver together with the flight. If
    // the overlays, the info panel or the seat is missing, the points are dropped.
    if (!hud.overlays || index >= hud.infoPanels.size() || !hud.infoPanels[index] || !seat) return;
    hud.overlays->addScore(points, x, y, hud.infoPanels[index]->scoreDest(), seat->scoreReceiver(), time, color);
}

// Unlike a score, the change may be negative; only 0 is turned away. The result is what addScala
// returns, converted to points with PAD_POINTS, or 0 when no flight could start.
int32_t Quadrel3DPlacement::addScala3D(int32_t change, const glm::dvec3& position, IPlayer& player) {
    if (change == 0) return 0;
    const glm::dvec2 p = projectToControl(position);
    return addScala(change, int32_t(p.x), int32_t(p.y), player) * PAD_POINTS;
}

int32_t Quadrel3DPlacement::addScala(int32_t change, int32_t x, int32_t y, IPlayer& player) {
    if (change == 0) return 0;
    const Quadrel3DHud hud = this->hud();
    const uint32_t index = player.index();
    if (!hud.overlays || index >= hud.scalas.size() || !hud.scalas[index]) return 0;
    return hud.overlays->addScala(change, x, y, hud.scalas[index], index);
}

// --- four-star indicator ---

void Quadrel3DPlacement::progress4Stars(IPlayer& player, double progress) {
    const Quadrel3DHud hud = this->hud();
    const uint32_t i = player.index();
    if (i >= hud.fourStars.size() || !hud.fourStars[i]) return;
    const auto& indicator = hud.fourStars[i];
    // Nine pictures, 0 to 8: progress 0.5 gives floor(4.5) = 4, and anything from 8/9 upwards
    // gives 8. NaN is mapped to 0 because it must not reach the conversion to an index.
    const double stage = std::isnan(progress) ? 0.0 : std::clamp(std::floor(progress * 9), 0.0, 8.0);
    if (const auto& picture = hud.stars[size_t(stage)]) indicator->setPicture(picture);
    // The fade-out starts only past the end, and only when no other tween runs and the indicator
    // is still visible. Repeated calls therefore neither pile up fades nor disturb those of
    // add4Stars.
    if (progress > 1 && Tween::getTweensOf(UiTweenTarget::Of(indicator)).empty() && indicator->alpha() != 0) {
        fade(indicator, 0, FOUR_STARS_FADE);
        fade(hud.fourStarsSuccess[i], 0, FOUR_STARS_FADE);
    }
}

void Quadrel3DPlacement::add4Stars(IPlayer& player, bool chain) {
    const Quadrel3DHud hud = this->hud();
    const uint32_t i = player.index();
    if (i >= hud.fourStars.size()) return;
    const auto& indicator = hud.fourStars[i];
    const auto& success = hud.fourStarsSuccess[i];
    // Tweens still at work on either picture are ended first, otherwise an old fade would pull
    // against the new ones.
    for (const auto& picture : {indicator, success})
        if (picture) Tween::killTweensOf(UiTweenTarget::Of(picture), true);
    // In a chain the success picture fades in and swells first, and after FOUR_STARS_LATE it gives
    // way to the indicator. Otherwise the indicator comes in at once.
    if (chain) {
        if (const auto& sound = Sounds::FastPad()) sound->playSndOnce();
        fade(success, 1, FOUR_STARS_FADE);
        if (success)
            Tween::to(UiTweenTarget::Of(success), FOUR_STARS_SWELL,
                      TweenProperties().set("scale", 1).set("ease", Bump::GetBump(2)));
        fade(success, 0, FOUR_STARS_FADE, FOUR_STARS_LATE);
        fade(indicator, 1, FOUR_STARS_FADE, FOUR_STARS_LATE);
    } else {
        fade(indicator, 1, FOUR_STARS_FADE);
        fade(success, 0, FOUR_STARS_FADE);
    }
    // This works for two players only: index 0 gives 1 and 1 gives 0, while a higher index would
    // wrap round.
    const size_t other = 1 - i;
    fade(hud.fourStars[other], 0, FOUR_STARS_FADE);
    fade(hud.fourStarsSuccess[other], 0, FOUR_STARS_FADE);
    if (indicator && hud.stars[0]) indicator->setPicture(hud.stars[0]);
}

void Quadrel3DPlacement::hide4Stars() {
    const Quadrel3DHud hud = this->hud();
    for (const auto& indicator : hud.fourStars) {
        if (!indicator) continue;
        // A fade-in may still be running and would work against the fade-out.
        Tween::killTweensOf(UiTweenTarget::Of(indicator), false);
        fade(indicator, 0, FOUR_STARS_FADE);
    }
}

// --- switch icon and border runners ---

void Quadrel3DPlacement::addSwitchPad(const std::shared_ptr<PadObj>& set, const std::shared_ptr<PadObj>& open) {
    const Quadrel3DHud hud = this->hud();
    if (!hud.overlays || !set || !open) return;
    const glm::dvec2 start = projectToControl(set->destPosition());
    const std::weak_ptr<PadObj> target = open;
    auto last = std::make_shared<ui::Point>(ui::Point{start.x, start.y});
    const std::weak_ptr<Quadrel3DPlacement* const> alive = _alive;
    // The overlay asks for the target through this function, so the icon follows the cell while
    // the view turns. The function holds only weak references; once the cell or this object is
    // gone, it keeps answering with the last known point.
    hud.overlays->addSwitchPad(int32_t(start.x), int32_t(start.y), [target, last, alive] {
        const auto self = alive.lock();
        Quadrel3DPlacement* placement = self ? *self : nullptr;
        const auto cell = target.lock();
        if (placement && cell) {
            const glm::dvec2 p = placement->projectToControl(cell->destPosition());
            *last = ui::Point{p.x, p.y};
        }
        return *last;
    });
}

void Quadrel3DPlacement::addPadBorder(const std::shared_ptr<PadObj>& cell) {
    const Quadrel3DHud hud = this->hud();
    if (!hud.overlays || !cell) return;
    // Cells that are gone or have lost their runners are dropped first, so they do not count
    // towards the limit.
    std::erase_if(_borderCells, [](const std::weak_ptr<PadObj>& c) {
        const auto live = c.lock();
        return !live || live->_borderObjects.empty();
    });
    const bool known = std::any_of(_borderCells.begin(), _borderCells.end(),
                                   [&](const std::weak_ptr<PadObj>& c) { return c.lock() == cell; });
    if (!known && _borderCells.size() >= MAX_BORDER_PADS) {
        TraceSink::Write("border runners: at most 32 cells show runners at a time; a further cell gets none");
        return;
    }
    if (!known) _borderCells.push_back(cell);
    // One start time for all runners of the cell keeps them evenly spaced along the border.
    const double start = wallClock(_view);
    const std::weak_ptr<PadObj> weak = cell;
    for (int32_t i = 0; i < BORDER_RUNNERS; ++i) {
        auto last = std::make_shared<ui::Point>();
        auto runner = hud.overlays->addBorder([weak, i, start, last, alive = std::weak_ptr<Quadrel3DPlacement* const>(_alive)] {
            const auto self = alive.lock();
            Quadrel3DPlacement* placement = self ? *self : nullptr;
            const auto c = weak.lock();
            if (placement && c) {
                const glm::dvec2 p =
                    placement->borderPosition(c, i, BORDER_RUNNERS, start, wallClock(placement->_view));
                *last = ui::Point{p.x, p.y};
            }
            return *last;
        });
        cell->_borderObjects.push_back(runner);
    }
}

void Quadrel3DPlacement::removePadBorder(PadObj& cell) {
    const Quadrel3DHud hud = this->hud();
    // The cast is unchecked, so nothing but overlay borders may be put into _borderObjects. The
    // list is cleared even without overlays, and an empty list is what lets addPadBorder forget
    // the cell.
    for (const auto& object : cell._borderObjects)
        if (hud.overlays) hud.overlays->removeBorder(std::static_pointer_cast<OverlayBorder>(object));
    cell._borderObjects.clear();
}

void Quadrel3DPlacement::restartPadBorders() {
    // The cells are gathered first because addPadBorder erases from and appends to _borderCells,
    // which would break a loop running over it. The strong pointers also keep the cells alive
    // meanwhile.
    std::vector<std::shared_ptr<PadObj>> cells;
    for (const auto& weak : _borderCells)
        if (auto cell = weak.lock(); cell && !cell->_borderObjects.empty()) cells.push_back(std::move(cell));
    for (const auto& cell : cells) {
        removePadBorder(*cell);
        addPadBorder(cell);
    }
}

// Walks runner i of n along the outline. The record holds x, y and id for each point, followed by
// one running length per point, so 4 points make 16 numbers and the last one is the perimeter.
glm::dvec2 Quadrel3DPlacement::borderPosition(const std::shared_ptr<PadObj>& cell, int32_t i, int32_t n,
                                              double startMs, double now) {
    const std::vector<double> record = getBorderForPad(cell);
    const size_t count = record.size() / 4;
    if (count == 0 || n <= 0) return glm::dvec2(0.0);
    const double perimeter = record[4 * count - 1];
    auto point = [&](size_t k) { return glm::dvec2(record[3 * k], record[3 * k + 1]); };
    // Without a usable perimeter the division below would fail, so the runner rests on the last
    // point.
    if (!(perimeter > 0) || !std::isfinite(perimeter)) return point(count - 1);
    const double s = (now - startMs) / 1000.0;
    double arc = (BORDER_LAPS_PER_SECOND * s + double(i) / double(n)) * perimeter + getBorderOffsetForPad(*cell);
    // Brings the arc into one lap; floor also handles a negative arc. With perimeter 40, 65
    // becomes 25 and -5 becomes 35.
    arc = (arc / perimeter - std::floor(arc / perimeter)) * perimeter;
    const double* lengths = record.data() + 3 * count;
    size_t l = 0;
    while (l + 1 < count && arc > lengths[l]) ++l;
    // Running lengths 10, 20, 30, 40 and arc 25 give l = 2, prev = 20 and f = 0.5, which is
    // halfway from point 1 to point 2.
    const double prev = l == 0 ? 0.0 : lengths[l - 1];
    const double span = lengths[l] - prev;
    const double f = span > 0 ? std::clamp((arc - prev) / span, 0.0, 1.0) : 0.0;
    // The first length belongs to the edge that closes the outline, so its starting point is the
    // last one.
    const size_t m = l == 0 ? count - 1 : l - 1;
    return point(m) * (1 - f) + point(l) * f;
}

std::vector<double> Quadrel3DPlacement::getBorderForPad(const std::shared_ptr<PadObj>& cell) {
    if (!cell) return {};
    for (size_t i = 0; i < _borderPads.size(); ++i) {
        if (_borderPads[i].lock() != cell) continue;
        // Marks the entry as used, which lets it survive the next recomputeBorder. The marks are
        // bits of one integer, so the cache limit must not exceed its width.
        _borderNeeded |= 1u << i;
        return _borderPoints[i];
    }
    if (_borderPads.size() >= MAX_BORDER_PADS) return computeBorderForPad(*cell);  // full: not cached
    _borderNeeded |= 1u << _borderPads.size();
    // These three lists run in parallel: an index means the same cell in each, so they must grow
    // and shrink together.
    _borderPads.push_back(cell);
    _borderPoints.push_back(computeBorderForPad(*cell));
    _borderOffset.push_back(0);
    return _borderPoints.back();
}

double Quadrel3DPlacement::getBorderOffsetForPad(const PadObj& cell) const {
    for (size_t i = 0; i < _borderPads.size(); ++i)
        if (_borderPads[i].lock().get() == &cell) return _borderOffset[i];
    return 0;
}

std::vector<double> Quadrel3DPlacement::computeBorderForPad(const PadObj& cell) const {
    const std::shared_ptr<PaddedObject>& figure = _view.setup().paddedObject();
    if (!figure) return {};
    std::vector<double> record = cell.computeBorder(*figure);
    // Only whole triples count: 7 numbers are cut to 6, which makes 2 points.
    const size_t count = record.size() / 3;
    record.resize(count * 3);
    if (count == 0) return record;
    auto point = [&](size_t k) { return glm::dvec2(record[3 * k], record[3 * k + 1]); };
    // The sum begins with the closing edge from the last point to the first, so the final running
    // length is the whole perimeter. A single point gives perimeter 0.
    double sum = glm::length(point(0) - point(count - 1));
    std::vector<double> lengths{sum};
    for (size_t j = 1; j < count; ++j) lengths.push_back(sum += glm::length(point(j) - point(j - 1)));
    record.insert(record.end(), lengths.begin(), lengths.end());
    return record;
}

// Refreshes the outlines read since the last call and drops the others along with those of dead
// cells. The refresh comes first, while the marks still fit the indices.
void Quadrel3DPlacement::recomputeBorder() {
    for (size_t i = 0; i < _borderPads.size(); ++i)
        if (_borderNeeded & (1u << i)) recomputeBorderForPad(i);
    // Running backwards keeps the lower indices, and with them their marks, valid after an erase.
    for (size_t i = _borderPads.size(); i-- > 0;) {
        if ((_borderNeeded & (1u << i)) && !_borderPads[i].expired()) continue;
        _borderPads.erase(_borderPads.begin() + ptrdiff_t(i));
        _borderPoints.erase(_borderPoints.begin() + ptrdiff_t(i));
        _borderOffset.erase(_borderOffset.begin() + ptrdiff_t(i));
    }
    _borderNeeded = 0;
}

// Keeps the runners in place when the outline changes. Points with the same id are compared, and
// the mean change of their running length is added to the offset. If one point moves from 10 to 16
// and another from 20 to 24, the offset grows by 5.
void Quadrel3DPlacement::recomputeBorderForPad(size_t index) {
    const auto cell = _borderPads[index].lock();
    if (!cell) return;
    const std::vector<double>& old = _borderPoints[index];
    std::vector<double> record = computeBorderForPad(*cell);
    const size_t oldN = old.size() / 4, newN = record.size() / 4;
    double sum = 0;
    int32_t matches = 0;
    if (oldN > 0 && newN > 0) {
        const double oldPerimeter = old[4 * oldN - 1];
        int64_t last = -1, laps = 0;
        for (size_t i = 0; i + 1 < newN; ++i) {
            const double id = record[3 * i + 2];
            for (size_t j = 0; j + 1 < oldN; ++j) {
                if (old[3 * j + 2] != id) continue;
                int64_t counted = int64_t(j) + laps * int64_t(oldN);
                // A step back in the old order means that the new outline has passed the old one's
                // starting point, so old lengths count one perimeter more from here. With 4 old
                // points, a match at 2 followed by one at 0 counts as 4.
                if (counted < last) {
                    ++laps;
                    counted += int64_t(oldN);
                }
                sum += record[3 * newN + i] - old[3 * oldN + j] - double(laps) * oldPerimeter;
                last = counted;
                ++matches;
                break;
            }
        }
    }
    double offset = _borderOffset[index];
    // Without a common point there is nothing to compare, and the previous offset stays.
    if (matches > 0) {
        const double perimeter = newN > 0 ? record[4 * newN - 1] : 0.0;
        offset = sum / matches + offset;
        if (perimeter > 0 && std::isfinite(offset)) {
            // fmod keeps the sign, so a negative rest is lifted by one perimeter: -5 of 40 becomes
            // 35.
            offset = std::fmod(offset, perimeter);
            if (offset < 0) offset += perimeter;
        } else {
            offset = 0;
        }
    }
    // Stored only now, because old refers to this very entry and is read until the matching is
    // done.
    _borderPoints[index] = std::move(record);
    _borderOffset[index] = offset;
}

// Clears only the bookkeeping; the runners themselves stay with their cells and the overlays until
// removePadBorder takes them away.
void Quadrel3DPlacement::reset() {
    _borderPads.clear();
    _borderPoints.clear();
    _borderOffset.clear();
    _borderNeeded = 0;
    _borderCells.clear();
}

// The seats are kept while they match the players one for one, and are made anew otherwise. The
// pointers handed out belong to this object and end with such a rebuild, so callers should fetch
// them again rather than store them.
std::vector<IPlayerSeat*> Quadrel3DPlacement::playerSeats() const {
    if (_seatSource) return _seatSource();
    bool same = _seats.size() == _s.players.size();
    for (size_t i = 0; same && i < _s.players.size(); ++i) same = _seats[i]->gamePlayer() == _s.players[i];
    if (!same) {
        _seats.clear();
        for (const auto& player : _s.players)
            if (player) _seats.push_back(std::make_unique<Quadrel3DPlayerSeat>(player));
    }
    std::vector<IPlayerSeat*> seats;
    for (const auto& seat : _seats) seats.push_back(seat.get());
    return seats;
}

// Without a game screen this is an empty hud, which is why the callers test its parts before use.
Quadrel3DHud Quadrel3DPlacement::hud() const {
    if (_hudSource) return _hudSource();
    return _s.gameScreen ? Quadrel3DHud::Of(*_s.gameScreen) : Quadrel3DHud{};
}

} // namespace quadrel

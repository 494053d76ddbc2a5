/*
 * Deals mixed sets of pads into two or three pipes and times the player's search for the one whose
 * cell is open. addPads hides the real pads in _pads and clones a pool of dummies; once the pipes
 * are empty, tick calls fillNewPads, which mixes both kinds and hands them to the pipes. Taps go
 * to onPadClicked, which solves a pad or lets it fall, and a search that runs out goes to
 * onSearchTimeout. A dummy's visible flag marks it as in use: fillNewPads sets it, and moveFalling
 * clears it at the bottom of the screen.
 */
#include "stages/ClickPipeConveyor.h"

#include "figure/IPlayer.h"
#include "core/PadFlags.h"
#include "core/Rectangle.h"
#include "view/Quadrel3D.h"
#include "stages/ClickTutorial.h"
#include "stages/IClickHost.h"
#include "stages/PipeConveyor.h"
#include "stages/PlacementScoring.h"
#include "gfx/View.h"
#include "figure/PadObj.h"
#include "figure/PadObject.h"
#include "platform/Random.h"
#include "platform/World.h"

#include <glm/mat4x4.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace quadrel {

namespace {

// The shared line of the correct pad of the stack band class.
struct StackLine {
    // The active player's fillNewPads writes it and those of the other players read it to put
    // their open pad on the same line; resetLine and clear set it to 0.
    int32_t value = 0;
};

// Truncated (u x factor) mod m for a fresh uniform u.
int64_t randomKey(platform::Random& random, double factor, double m) {
    return static_cast<int64_t>(std::fmod(random.next() * factor, m));
}

} // namespace

ClickPipeConveyor::ClickPipeConveyor(std::shared_ptr<IStageHost> host, std::shared_ptr<IClickHost> click,
                                     std::shared_ptr<ITutorialHost> tutorial, const glm::dvec3& drop)
    : ConveyorBase(std::move(host)), _click(std::move(click)), _scoring(std::make_unique<PlacementScoring>(_host)),
      _drop(drop) {
    // The pipes must exist before layout writes their start positions.
    for (auto& pipe : _pipes) pipe = std::make_unique<PipeConveyor>(_host);
    // The callbacks find the open pad in the pipes, tell whether all pads are at rest, and tap a
    // pad through onPadClicked, so a tutorial tap is judged like any other.
    _tutorial = std::make_unique<ClickTutorial>(
        [this]() -> std::shared_ptr<PadObject> {
            std::shared_ptr<PadObject> found;
            for (const auto& pad : pipePads())
                if (pad->padObj() && pad->padObj()->isOpen()) found = pad;
            return found;
        },
        [this] {
            if (!_fallingDummies.empty()) return false;
            return std::none_of(_pipes.begin(), _pipes.end(), [](const auto& p) { return p->hasFallingPads(); });
        },
        [this](const std::shared_ptr<PadObject>& pad) { onPadClicked(pad); }, _host->random());
    _tutorial->setHost(std::move(tutorial));
    layout();
}

void ClickPipeConveyor::tutorial() { _tutorial->tutorial(); }

void ClickPipeConveyor::resetLine() { line() = 0; }

ClickPipeConveyor::~ClickPipeConveyor() = default;

int32_t& ClickPipeConveyor::line() const { return platform::World::Get<StackLine>().value; }

int32_t ClickPipeConveyor::wrongStars() const { return _scoring->wrongStars(); }

int32_t ClickPipeConveyor::count4Stars() const { return _scoring->count4Stars(); }

// Levels 0 to 2 give two pipes and higher ones three.
int32_t ClickPipeConveyor::PipesOf(uint32_t level) { return std::min<uint32_t>(level, 4) <= 2 ? 2 : 3; }

// Slots per pipe for levels 0 to 4 are 3, 4, 6, 6 and 8, so together with PipesOf a full deal is
// 6, 8, 12, 18 or 24 pads. Levels above 4 count as 4.
int32_t ClickPipeConveyor::SlotsOf(uint32_t level) {
    const int32_t l = int32_t(std::min<uint32_t>(level, 4));
    return l <= 2 ? l + 3 + std::max(l - 1, 0) : l + 2 + std::max(l - 2, 0);
}

// Gives a shuffled permutation of 0 to n - 1. Each key leaves its index as the remainder mod n, so
// keys are distinct and the index can be read back, provided nextR is not negative. Keys are
// compared as text: with n = 3 and draws 5, 1, 0 the keys 15, 4, 2 sort as 15, 2, 4, and the order
// is 0, 2, 1.
std::vector<size_t> ClickPipeConveyor::TextOrder(size_t n, const std::function<int64_t()>& nextR) {
    std::vector<int64_t> keys(n);
    for (size_t y = 0; y < n; ++y) keys[y] = int64_t(y) + nextR() * int64_t(n);
    std::vector<std::string> texts(n);
    for (size_t y = 0; y < n; ++y) texts[y] = std::to_string(keys[y]);
    std::vector<size_t> idx(n);
    for (size_t y = 0; y < n; ++y) idx[y] = y;
    std::stable_sort(idx.begin(), idx.end(), [&](size_t a, size_t b) { return texts[a] < texts[b]; });
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = size_t(keys[idx[i]] % int64_t(n));
    return order;
}

// --- layout ------------------------------------------------------------------------------------------------

void ClickPipeConveyor::layout() {
    const bool left = _host->playerIndex() != 0 || _click->leftHand();
    Anchor edge;
    edge.top = true;
    (left ? edge.left : edge.right) = true;
    const glm::dvec3 point = screenPointAt(0, 100, edge, _drop.z);
    const double inward = left ? 1.0 : -1.0;
    // The pipes in use share a strip three DIST wide that begins one DIST in from the edge: two
    // pipes are centred at 1.75 and 3.25 DIST, three at 1.5, 2.5 and 3.5.
    const double pitch = 3 * DIST / double(_maxPipes);
    for (size_t i = 0; i < _pipes.size(); ++i) {
        const double in = DIST + pitch * 0.5 + pitch * double(i);
        _pipes[i]->setStartPos(point + glm::dvec3(inward * in, -0.6 * DIST, 0));
    }
    Anchor corner;
    corner.left = corner.bottom = true;
    // Half a pad distance above the bottom of the screen; moveFalling hides a pad that gets this
    // low.
    _fallHeight = screenPointAt(0, 0, corner, _drop.z).y + 0.5 * PAD_DISTANCE;
}

void ClickPipeConveyor::reposition(const glm::dvec4& dropPosition, const glm::dvec4&) {
    _drop = glm::dvec3(dropPosition);
    layout();
}

glm::dvec3 ClickPipeConveyor::destPosition() const { return _pipes[0]->destPos(); }

void ClickPipeConveyor::init() {
    for (auto& pipe : _pipes) pipe->init();
}

void ClickPipeConveyor::setDifficultyLevel(uint32_t level) {
    _maxPipes = PipesOf(level);
    _padsPerPipe = SlotsOf(level);
    for (auto& pipe : _pipes) {
        pipe->setDifficultyLevel(level);
        pipe->setPadDistance(_padsPerPipe);
    }
    // The pitch depends on _maxPipes, so the start positions have to be worked out again.
    layout();
}

void ClickPipeConveyor::addClipPlanes(Rectangle& clip, Rectangle& center) {
    const bool left = _host->playerIndex() != 0 || _click->leftHand();
    const double inward = left ? 1.0 : -1.0;
    const glm::dvec3 start = _pipes[size_t(_maxPipes - 1)]->startPos();
    // Half a pitch past the centre of the innermost pipe in use, which is the inner edge of the
    // strip for two pipes as for three.
    const glm::dvec3 clipPoint = start + glm::dvec3(inward * 1.5 * DIST / double(_maxPipes), 0, 0);
    const glm::dvec3 centerPoint = _click->flatObject() ? clipPoint : start + glm::dvec3(inward * 1.5 * DIST, 0, 0);
    gfx::View& view = _host->view();
    const glm::dmat4 camera(view.camera().sceneTransform());
    const auto screenX = [&](const glm::dvec3& p) {
        return double(view.project(glm::vec3(camera * glm::dvec4(p, 1))).x);
    };
    const auto narrow = [&](Rectangle& r, double x) {
        // On the left the left edge moves in and the right edge stays, so the width has to shrink
        // before x is overwritten; on the right only the width is cut.
        if (left) {
            if (x > r.x) {
                r.width -= x - r.x;
                r.x = x;
            }
        } else {
            r.width = std::min(r.width, x - r.x);
        }
    };
    narrow(clip, screenX(clipPoint));
    narrow(center, screenX(centerPoint));
}

// --- pads ----------------------------------------------------------------------------------------------------

void ClickPipeConveyor::buildPool(const PadList& pads) {
    gfx::View& view = _host->view();
    // Whole rounds over pads are cloned, so the pool can end above MIN_POOL and hold several
    // dummies of one cell. A round that adds nothing has to end the loop, which would otherwise
    // run forever.
    while (_dummies.size() < MIN_POOL) {
        const size_t before = _dummies.size();
        for (const auto& pad : pads) {
            if (!pad) continue;
            std::shared_ptr<PadObject> dummy = _host->cloneDummyFrom(pad->padObj());
            if (!dummy) continue;
            dummy->setTransform(pad->transform());
            dummy->setVisible(false);
            view.scene().addChild(dummy);
            _dummies.push_back(dummy);
        }
        if (_dummies.size() == before) {
            _host->trace("no dummy pads could be made");
            return;
        }
    }
}

PadList ClickPipeConveyor::addPads(const PadList& pads, int32_t, PadDestination) {
    // Later batches find the pool filled and are not cloned.
    if (_dummies.empty() && !pads.empty()) buildPool(pads);
    for (const auto& pad : pads) {
        if (!pad) continue;
        pad->setVisible(false);  // real pads show only in the pipes
        _pads.push_back(pad);
    }
    if (_click->playerFinished()) return {};
    bool empty = true;
    for (const auto& pipe : _pipes) empty = empty && pipe->getAllPads().empty();
    // The fill is left to the next tick, so batches added before it are dealt from one stack.
    if (empty) _padsAdded = true;
    return {};
}

PadList ClickPipeConveyor::getAllPads() const { return _pads; }

bool ClickPipeConveyor::contains(const std::shared_ptr<PadObject>& pad) const {
    return IndexOf(_pads, pad).has_value() || IndexOf(_dummies, pad).has_value();
}

void ClickPipeConveyor::pickPad(const std::shared_ptr<PadObject>& pad) {
    const std::optional<size_t> i = IndexOf(_pads, pad);
    // A dummy ends here: only a real pad of the stack can be picked.
    if (!i) return;
    _pads.erase(_pads.begin() + std::ptrdiff_t(*i));
    if (_pads.empty()) _click->disableCancel();
    for (auto& pipe : _pipes) {
        if (pipe->contains(pad)) {
            pipe->pickPad(pad);
            break;
        }
    }
}

void ClickPipeConveyor::replacePad(const std::shared_ptr<PadObject>& old, const std::shared_ptr<PadObject>& pad) {
    if (!ReplaceIn(_pads, old, pad)) return;
    for (auto& pipe : _pipes) pipe->replacePad(old, pad);
}

bool ClickPipeConveyor::owns(const std::shared_ptr<PadObject>& pad) const {
    return pad && pad->player() && pad->player()->index() == _host->playerIndex();
}

bool ClickPipeConveyor::isCorrect(const std::shared_ptr<PadObject>& pad) const {
    if (!pad || !IndexOf(_pads, pad)) return false;
    const std::shared_ptr<PadObj> cell = pad->padObj();
    return cell && cell->isOpen();
}

PadList ClickPipeConveyor::pipePads() const {
    // A new list, so callers can take pads out of the pipes while they walk it.
    PadList all;
    for (const auto& pipe : _pipes)
        for (const auto& pad : pipe->getAllPads()) all.push_back(pad);
    return all;
}

// --- fill ----------------------------------------------------------------------------------------------------

void ClickPipeConveyor::fillNewPads() {
    _padsAdded = false;
    const size_t n = size_t(_maxPipes) * size_t(_padsPerPipe);
    PadList gathered;
    for (const auto& pad : _pads) {
        const std::shared_ptr<PadObj> cell = pad->padObj();
        if (cell && cell->isOpen()) gathered.push_back(pad);
    }
    // With no open cell there is nothing to search for. The flag is already cleared, so tick does
    // not try again until it is set anew.
    if (gathered.empty()) return;
    platform::Random& random = _host->random();

    const size_t poolSize = _dummies.size();
    if (poolSize > 0) {
        const std::vector<size_t> pool = TextOrder(poolSize, [&] { return randomKey(random, 123456789, 99469); });
        // A cell may be dealt twice only when there are too few of them: for n = 8 doubles are
        // barred from an allPads of 9 upwards.
        const bool noDoubles = int64_t(n) <= int64_t(_click->allPads()) - 1;
        for (size_t k : pool) {
            if (gathered.size() >= n) break;
            const std::shared_ptr<PadObject>& dummy = _dummies[k];
            const std::shared_ptr<PadObj> cell = dummy->padObj();
            // A dummy of an open cell would stand for the right cell and yet be judged a wrong
            // tap; a visible one is still in use.
            if (!cell || cell->isOpen() || dummy->visible()) continue;
            if (noDoubles && std::any_of(gathered.begin(), gathered.end(),
                                         [&](const auto& g) { return g->padObj() == cell; }))
                continue;
            dummy->setVisible(true);
            gathered.push_back(dummy);
        }
    }

    // Only what was gathered is ordered and dealt: a small figure may give fewer than n pads.
    const size_t m = gathered.size();
    const std::vector<size_t> keys = TextOrder(m, [&] { return randomKey(random, 123456789, 99643); });
    PadList order(m);
    for (size_t i = 0; i < m; ++i) order[i] = gathered[keys[i]];

    const size_t perPipe = size_t(_padsPerPipe);
    const auto firstOpen = [&]() -> std::optional<size_t> {
        for (size_t i = 0; i < m; ++i) {
            const std::shared_ptr<PadObj> cell = order[i]->padObj();
            if (cell && cell->isOpen()) return i;
        }
        return std::nullopt;
    };
    if (const std::optional<size_t> q = firstOpen()) {
        if (_click->isActivePlayer()) {
            line() = int32_t(*q % perPipe);
            _click->addPadBorder(order[*q]->padObj());
        } else if (int32_t(*q % perPipe) != line()) {
            const size_t target = *q - *q % perPipe + size_t(std::max(line(), 0));
            // A short deal may not reach the target position; the open pad then stays where it is.
            if (target < m) std::swap(order[*q], order[target]);
        }
    }

    size_t position = 0;
    size_t left = size_t(_maxPipes);
    for (size_t p = 0; p < size_t(_maxPipes); ++p, --left) {
        // Dividing the rest by the pipes left spreads a short deal: 7 pads over two pipes go as 3
        // and 4. A deal of exactly n gives each pipe perPipe pads, as the line arithmetic above
        // assumes.
        const size_t count = (m - position) / left;
        PadList batch(order.begin() + std::ptrdiff_t(position), order.begin() + std::ptrdiff_t(position + count));
        position += count;
        // letPadFall sets this mark, so a dummy that comes back from a fall needs it cleared to
        // take taps again.
        for (const auto& pad : batch) pad->marks().ignoreMouse = false;
        if (!batch.empty()) _pipes[p]->addPads(batch, 0, std::monostate{});
    }

    _newPadsTime = 0;
    _click->setHintAlpha(0);
    _helpUsed = false;
    onFill();
}

// --- frame ---------------------------------------------------------------------------------------------------

bool ClickPipeConveyor::holdTimer(bool empty, bool moving) { return empty || moving; }

double ClickPipeConveyor::fourStarProgress() const { return _newPadsTime / MIN_TIME; }

double ClickPipeConveyor::hintBase() const {
    // 0 up to MIN_TIME, then a straight rise to 1 at MAX_TIME. tick takes half its square, so the
    // hint alpha is 0.125 midway between the two and 0.5 at the end.
    return _newPadsTime <= MIN_TIME ? 0.0 : std::min(1.0, (_newPadsTime - MIN_TIME) / (MAX_TIME - MIN_TIME));
}

int32_t ClickPipeConveyor::correctScore() const { return PlacementScoring::TimeScore(_newPadsTime); }

PadList ClickPipeConveyor::tick(int32_t delay, double now, bool paused) {
    // Runs even while paused, and before the pipes are asked below whether they are empty.
    if (_padsAdded) fillNewPads();
    paused = paused || _click->tutorialDialogVisible();
    bool empty = true;
    bool moving = false;
    for (auto& pipe : _pipes) {
        pipe->tick(delay, now, paused);
        empty = empty && pipe->getAllPads().empty();
        moving = moving || pipe->hasFallingPads();
    }
    // The search clock is held back until the pads have settled, so the time they take to fall in
    // does not count against the player.
    if (holdTimer(empty, moving)) _newPadsTime = 0;

    if (paused) {
        _countdown.pause();
        return {};
    }
    _countdown.resume(*_click);
    const double dt = double(delay) * 0.001;
    if (!_pads.empty() && !_click->playerFinished() && _click->ready()) {
        const double before = _newPadsTime;
        _newPadsTime += dt;
        _countdown.startOnReaching(MAX_TIME - SOUND_TIME, before, _newPadsTime, *_click);
        _tutorial->searchTime(_newPadsTime);
        _host->progress4Stars(fourStarProgress());
        if (_newPadsTime >= MAX_TIME) onSearchTimeout();
    }
    const double a = hintBase();
    _click->setHintAlpha(0.5 * a * a);
    // Once seen, the flag's effect lasts until the next fill: help that is switched off again
    // still halves the score.
    if ((_host->gameFlags() & PadFlags::FLAG_FILL_EMPTY_PADS_ALPHA) != 0) _helpUsed = true;
    moveFalling(dt);
    _tutorial->advance(dt);
    return {};
}

// --- sounds --------------------------------------------------------------------------------------------------

void ClickPipeConveyor::fadeCountdown() { _countdown.fadeOut(); }

void ClickPipeConveyor::dropCountdown() { _countdown.drop(); }

void ClickPipeConveyor::playMissed() {
    if (!_click->isActivePlayer()) return;
    // One of three sounds: a draw of 0.5 gives 26, and 26 % 3 is 2.
    const int64_t i = static_cast<int64_t>(_host->random().next() * 53) % 3;
    _click->playMissedPad(int32_t(i));
}

// --- falling -------------------------------------------------------------------------------------------------

void ClickPipeConveyor::letPadFall(const std::shared_ptr<PadObject>& pad) {
    if (!pad) return;
    if (!IndexOf(_fallingDummies, pad)) {
        pad->marks().ignoreMouse = true;
        double speed = 0;
        // Read before the pad is taken out of its pipe further down, so that the fall goes on at
        // the speed it had there.
        for (const auto& pipe : _pipes) speed += pipe->getSpeed(pad);
        _fallingDummies.push_back(pad);
        _fallingSpeed.push_back(speed);
        const size_t poolSize = _dummies.size();
        if (poolSize > 0) {
            platform::Random& random = _host->random();
            const size_t a = size_t(std::fmod(random.next() * 11111, double(poolSize)));
            const size_t b = size_t(std::fmod(random.next() * 12345, double(poolSize)));
            // Two pool entries trade places, which varies the order the next fill starts from;
            // both draws may hit the same entry.
            std::swap(_dummies[a], _dummies[b]);
        }
    }
    for (auto& pipe : _pipes) {
        if (pipe->contains(pad)) {
            pipe->pickPad(pad);
            break;
        }
    }
}

void ClickPipeConveyor::letAllPadsFall() {
    for (auto& pipe : _pipes)
        for (const auto& pad : pipe->getAllPads()) letPadFall(pad);
}

void ClickPipeConveyor::moveFalling(double dt) {
    const glm::dmat4 rotation = _host->getRotation(false);
    for (size_t i = 0; i < _fallingDummies.size();) {
        const std::shared_ptr<PadObject>& pad = _fallingDummies[i];
        const glm::dvec3 pos = pad->position();
        _fallingSpeed[i] += dt * MAX_ACCEL;
        const double y = pos.y - _fallingSpeed[i] * dt;
        if (y <= _fallHeight) {
            // Hiding the pad frees a dummy for the next fill, and it must come before the erase
            // because pad refers into the vector. i stays put, as the following pad moves into
            // this slot.
            pad->setVisible(false);
            EraseAt(i, _fallingDummies, _fallingSpeed);
            continue;
        }
        // The rotation is set as the whole transform, so the position has to be written after it.
        pad->setTransform(rotation);
        pad->setPosition(glm::dvec3(pos.x, y, pos.z + 1));
        ++i;
    }
}

// --- taps ----------------------------------------------------------------------------------------------------

void ClickPipeConveyor::solve(const std::shared_ptr<PadObject>& pad) {
    _host->solvePad(pad);
    // The stack is searched after solvePad has run, so a pad no longer in it is not picked again.
    if (IndexOf(_pads, pad)) pickPad(pad);
}

void ClickPipeConveyor::onOwnWrongTap(const std::shared_ptr<PadObject>& pad) {
    _click->playWrongPad();
    _scoring->wrongTap(pad->position(), true);
    letPadFall(pad);
    _host->autoFlipOrientation();
}

// An own pad scores when it is a real pad of the stack on an open cell; any other own pad held
// here is a wrong tap. Another player's pad matters only while its cell is open: this player then
// loses the pad for that cell and the four-star chain.
void ClickPipeConveyor::onPadClicked(const std::shared_ptr<PadObject>& pad) {
    if (!pad) return;
    const std::shared_ptr<PadObj> cell = pad->padObj();
    const bool open = cell && cell->isOpen();
    if (owns(pad)) {
        if (!contains(pad)) return;
        if (open && IndexOf(_pads, pad)) {
            fadeCountdown();
            _scoring->resetWrongStars();
            // Must be read before _newPadsTime goes back to 0, since the score comes from that
            // clock. Halving drops the remainder, so 7 becomes 3.
            int32_t score = correctScore();
            if (_helpUsed) score >>= 1;
            _newPadsTime = 0;
            onSearchEnded();
            // Read before judge runs. With four stars a count of 0 or 1 plays sound 3, 2 plays 4,
            // 3 plays 5, 4 plays 6, and 5 starts again at 3; fewer stars play stars - 1.
            const int32_t c = _scoring->count4Stars();
            const int32_t stars = PlacementScoring::Stars(score);
            _click->playCorrectPad(stars == 4 ? 3 + std::max(0, c % 5 - 1) : stars - 1);
            const glm::dvec3 pos = pad->position();
            const PlacementScoring::Judgement j = _scoring->judge(score, pos, true, true);
            if (stars == 4) {
                _host->add4Stars(c > 0);
                // solve has not run yet, so a size of 1 means that this is the last pad of the
                // stack.
                if (_pads.size() == 1) _host->hide4Stars();
            }
            cell->scores = j.total;
            _host->addScore3D(j.total, pos);
            // The correct pad has to leave its pipe first, or letAllPadsFall would drop it with
            // the rest.
            solve(pad);
            letAllPadsFall();
            return;
        }
        onOwnWrongTap(pad);
        return;
    }
    if (!open || !pad->player()) return;
    // Another player's correct pad: this player has lost the cell.
    fadeCountdown();
    const std::shared_ptr<PadObject> mine = cell->getPad(_host->playerIndex());
    if (mine && IndexOf(_pads, mine)) {
        pickPad(mine);
        _click->removePad(mine);
    }
    letAllPadsFall();
    _scoring->reset4StarChain();
    _newPadsTime = 0;
    onSearchEnded();
}

// Solves the right pad for the player at 0 points with a penalty and lets the others fall. The
// clock is not reset here; tick does that when it finds the pipes empty.
void ClickPipeConveyor::onSearchTimeout() {
    dropCountdown();
    bool placed = false;
    for (const auto& pad : pipePads()) {
        if (isCorrect(pad)) {
            pad->padObj()->scores = 0;
            // Taken before solve, so the penalty shows where the pad was in the pipe.
            const glm::dvec3 pos = pad->position();
            solve(pad);
            _scoring->penalty(PlacementScoring::Penalty::SearchTimeout(), pos);
            placed = true;
        } else {
            letPadFall(pad);
        }
    }
    if (placed) {
        _scoring->reset4StarChain();
        playMissed();
    }
}

// --- end -----------------------------------------------------------------------------------------------------

void ClickPipeConveyor::onFinished(bool) {
    // While others still play, this player's pads only drop; borders and wires of cells left open
    // are cleared once everyone has finished.
    if (!_click->allPlayersFinished()) {
        letAllPadsFall();
        return;
    }
    fadeCountdown();
    for (const auto& pad : _pads) {
        const std::shared_ptr<PadObj> cell = pad->padObj();
        if (!cell || !cell->isOpen()) continue;
        _host->removePadBorder(cell);
        _click->resetWires(cell);
    }
}

void ClickPipeConveyor::clear() {
    fadeCountdown();
    for (auto& pipe : _pipes) pipe->clear();
    DisposeAll(_pads, false);
    _pads.clear();
    DisposeAll(_dummies, true);
    _dummies.clear();
    // These two lists only track pads in their fall, so they are emptied without a dispose of
    // their own.
    _fallingDummies.clear();
    _fallingSpeed.clear();
    _padsAdded = false;
    line() = 0;
}

} // namespace quadrel

/*
 * Runs pooled sprites through one cycle: take gets a sprite, tweens move it while it stands in
 * _overlays, and removeOverlay hides it and hands it back to its pool. Stars first stand in
 * _waiting until their timer calls takeOff. The timers and tweens refer to the layer weakly
 * through self(), so a shared_ptr must own the layer before anything is launched. Sprites are
 * reused, so their tweens have to be finished or killed by the time they return to a pool.
 */
#include "hud/OverlayManager.h"

#include "core/TraceSink.h"
#include "hud/IOverlayHost.h"
#include "hud/IScoreReceiver.h"
#include "hud/OverlayBorder.h"
#include "hud/OverlayScore.h"
#include "hud/OverlayStar.h"
#include "hud/OverlaySwitch.h"
#include "hud/Scala.h"
#include "stores/IStarTally.h"
#include "platform/World.h"
#include "tween/Linear.h"
#include "tween/Quad.h"
#include "tween/Tween.h"
#include "tween/UiTweenTarget.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace quadrel {

namespace {

using Kind = OverlaySprite::Kind;

// _GlobalId: the number of the next sprite any overlay layer makes.
struct SpriteCounter {
    uint32_t next = 0;
};

// One counter serves all prefixes: starting from 0, the first fill makes score0 and score1, and
// its markers are border3 to border5.
std::string nextId(const std::string& prefix) {
    return prefix + std::to_string(platform::World::Get<SpriteCounter>().next++);
}

// Truncates towards zero, so 12.9 becomes 12 and -12.9 becomes -12.
ui::Point cut(ui::Point p) { return {std::trunc(p.x), std::trunc(p.y)}; }

} // namespace

OverlayManager::OverlayManager(platform::Timers& timers, IStarTally& stars) : _timers(timers), _stars(stars) {
    setId("overlays");
    // In this order the one layer of a run numbers its sprites 0 to 20.
    const std::pair<Kind, int> fill[] = {{Kind::Score, 2},   {Kind::Switch, 1},    {Kind::Border, 3},
                                         {Kind::StarRed, 5}, {Kind::StarGold, 5}, {Kind::StarGreen, 5}};
    for (const auto& [kind, count] : fill)
        for (int i = 0; i < count; ++i) _pools[size_t(kind)].push_back(make(kind));
}

OverlayManager::~OverlayManager() {
    // A late callback would find the layer gone and do nothing; cancelling keeps such timers from
    // staying queued.
    for (const Waiting& w : _waiting) _timers.cancel(w.timer);
}

// Attaches the new sprite to the layer but puts it in no pool: the constructor pools it, while
// take hands it straight out.
std::shared_ptr<OverlaySprite> OverlayManager::make(Kind kind) {
    std::shared_ptr<OverlaySprite> sprite;
    switch (kind) {
    case Kind::Score: sprite = std::make_shared<OverlayScore>(nextId(std::string(OverlayScore::PREFIX))); break;
    case Kind::Switch: sprite = std::make_shared<OverlaySwitch>(nextId(std::string(OverlaySwitch::PREFIX))); break;
    case Kind::Border: sprite = std::make_shared<OverlayBorder>(nextId(std::string(OverlayBorder::PREFIX))); break;
    case Kind::StarRed: sprite = std::make_shared<OverlayStar>(nextId(OverlayStar::Prefix(-1)), -1); break;
    case Kind::StarGreen: sprite = std::make_shared<OverlayStar>(nextId(OverlayStar::Prefix(1)), 1); break;
    case Kind::StarGold: sprite = std::make_shared<OverlayStar>(nextId(OverlayStar::Prefix(0)), 0); break;
    }
    addChild(sprite);
    return sprite;
}

// The cast is not checked at run time, so T must be the class that make builds for kind, such as
// OverlayBorder for Kind::Border.
template <class T>
std::shared_ptr<T> OverlayManager::take(Kind kind) {
    auto& pool = _pools[size_t(kind)];
    std::shared_ptr<OverlaySprite> sprite;
    if (pool.empty()) {
        sprite = make(kind);
    } else {
        sprite = pool.back();
        pool.pop_back();
    }
    sprite->setIdle(false);
    return std::static_pointer_cast<T>(sprite);
}

// Touches neither _overlays nor _waiting, so callers take the sprite off those lists first.
void OverlayManager::cacheElement(const std::shared_ptr<OverlaySprite>& sprite) {
    if (sprite->idle()) return;  // a sprite never stands in its pool twice
    sprite->setVisible(false);
    sprite->setIdle(true);
    _pools[size_t(sprite->spriteKind())].push_back(sprite);
}

void OverlayManager::removeOverlay(const std::shared_ptr<OverlaySprite>& sprite) {
    if (auto it = std::find(_overlays.begin(), _overlays.end(), sprite); it != _overlays.end()) _overlays.erase(it);
    cacheElement(sprite);
}

// Empty when no shared_ptr owns the layer. Landings would then return early, leaving their sprites
// live and their points uncredited.
std::weak_ptr<OverlayManager> OverlayManager::self() {
    return std::static_pointer_cast<OverlayManager>(weak_from_this().lock());
}

double OverlayManager::viewWidth() const { return _host ? _host->viewWidth() : 0; }

// The common flight of scores and stars. Start and end are cut to whole pixels, and onLanded runs
// only if the flight completes, so a flight killed by removeAll credits nothing.
void OverlayManager::addOverlay(const std::shared_ptr<OverlaySprite>& sprite, double sx, double sy, double dx,
                                double dy, double seconds, std::function<void()> onLanded) {
    _overlays.push_back(sprite);
    sprite->setPosition(std::trunc(sx), std::trunc(sy));
    sprite->setVisible(true);
    const std::weak_ptr<OverlayManager> layer = self();
    const std::weak_ptr<OverlaySprite> flying = sprite;
    Tween::to(UiTweenTarget::Of(sprite), seconds,
              TweenProperties()
                  .set("x", std::trunc(dx))
                  .set("y", std::trunc(dy))
                  .set("ease", EaseFunction(&Quad::easeIn))
                  .set("onComplete", [layer, flying, onLanded = std::move(onLanded)] {
                      auto manager = layer.lock();
                      auto sprite = flying.lock();
                      if (!manager || !sprite) return;
                      // The sprite goes back before the end action runs, so an overlay launched
                      // from onLanded can already reuse it and hasOverlays no longer counts it.
                      manager->removeOverlay(sprite);
                      if (onLanded) onLanded();
                  }));
}

void OverlayManager::addScore(int32_t score, int32_t x, int32_t y, const ui::Node& dest,
                              std::shared_ptr<IScoreReceiver> player, double time,
                              const std::optional<std::string>& col) {
    if (score <= 0) return;  // nothing to show and nothing to credit
    auto sprite = take<OverlayScore>(Kind::Score);
    // The target lies a tenth of the way across dest and halfway down: (20, 20) in a label of 200
    // x 40. It is computed once, so a label that moves during the flight is not followed.
    const ui::Point target = cut(dest.localToGlobal({dest.width() * 0.1, dest.height() * 0.5}));
    sprite->setScore(score);
    // Must follow setScore, which may replace the colour with one from the gradient.
    if (col) sprite->setColor(*col);
    // The flight does not keep the player alive; if the player is gone at landing, the points are
    // dropped.
    const std::weak_ptr<IScoreReceiver> receiver = player;
    addOverlay(sprite, x, y, target.x, target.y, time, [receiver, score] {
        if (auto p = receiver.lock()) p->updateScore(score);
    });
}

int32_t OverlayManager::addScala(int32_t delta, int32_t x, int32_t y, const std::shared_ptr<Scala>& scala,
                                 uint32_t playerIndex) {
    if (!scala || delta == 0) return 0;
    // Widened first, because the absolute value of the smallest int32_t does not fit in an
    // int32_t.
    if (std::abs(int64_t(delta)) > MAX_BATCH) {
        TraceSink::Write("overlays: a batch of " + std::to_string(delta) + " stars is cut to " +
                         std::to_string(MAX_BATCH));
        delta = delta < 0 ? -MAX_BATCH : MAX_BATCH;
    }
    const int32_t change = delta < 0 ? -1 : 1;
    double delay = 0;
    int32_t gold = 0;
    // Counts delta towards 0 from either side: -3 launches three red stars with delays of 0, 200
    // and 400 ms and returns 0.
    while (delta != 0) {
        if (launchStar(change, delay, x, y, scala, playerIndex)) ++gold;
        delta -= change;
        delay += STAR_SPACING_MS;
    }
    return gold;
}

bool OverlayManager::launchStar(int32_t change, double delayMs, int32_t x, int32_t y,
                                const std::shared_ptr<Scala>& scala, uint32_t playerIndex) {
    // Asked before changeFuturePointer, so a star sees the effect of the stars launched before it
    // but not its own. If the scale reports its maximum only after the first of three stars, that
    // one is green and the next is gold.
    const bool gold = change > 0 && scala->isFuturePointerMaximal();
    auto star = take<OverlayStar>(gold ? Kind::StarGold : change < 0 ? Kind::StarRed : Kind::StarGreen);
    scala->changeFuturePointer(change);
    if (gold && _host) {
        // Gold is counted at launch, not at landing, so a star that removeAll cancels later has
        // still been counted.
        _host->achieve(playerIndex, "gstars", 1);
        if (_host->playerCount() == 1 && _host->defaultSettings()) _stars.incGoldStars();
    }
    const std::weak_ptr<OverlayManager> layer = self();
    const std::weak_ptr<Scala> aim = scala;
    const std::weak_ptr<OverlayStar> waiting = star;
    const auto timer = _timers.setTimeout(delayMs, [layer, waiting, change, gold, x, y, aim] {
        auto manager = layer.lock();
        auto star = waiting.lock();
        if (manager && star) manager->takeOff(star, change, gold, x, y, aim);
    });
    // takeOff looks for this entry, so even a timer with delay 0 has to fire after this line. The
    // entry holds the timer's id, which is why it cannot be added earlier.
    _waiting.push_back({timer, star});
    return gold;
}

void OverlayManager::takeOff(const std::shared_ptr<OverlayStar>& star, int32_t change, bool gold, int32_t x,
                             int32_t y, const std::weak_ptr<Scala>& aim) {
    auto it = std::find_if(_waiting.begin(), _waiting.end(), [&](const Waiting& w) { return w.star == star; });
    // A star no longer listed has already been given back, so it must not be launched from here.
    if (it == _waiting.end()) return;
    _waiting.erase(it);
    auto scala = aim.lock();
    if (!scala) {
        // The star has not entered _overlays yet, so it goes straight to its pool without
        // removeOverlay.
        cacheElement(star);
        return;
    }
    // Sized at take-off, so the star uses the viewport width of that moment rather than that of
    // the launch.
    star->setScale(viewWidth());
    // The target is read at take-off. A flight lasts 750 ms, so the stars leaving at 0, 200, 400
    // and 600 ms aim before any star of their batch has landed, while the one leaving at 800 ms
    // aims after the first landing.
    const double tx = gold ? scala->getTopX() : scala->getPointerX();
    const double ty = gold ? scala->getTopY() : scala->getPointerY();
    addOverlay(star, x, y, tx, ty, STAR_FLIGHT_SECONDS, [aim, change, gold] {
        if (auto scala = aim.lock()) scala->landStar(change, gold);
    });
}

void OverlayManager::addSwitchPad(int32_t x, int32_t y, Dest dest) {
    auto icon = take<OverlaySwitch>(Kind::Switch);
    _overlays.push_back(icon);
    icon->setVisible(true);
    icon->setScale(viewWidth());
    icon->setPosition(x, y);
    // A pooled icon may have ended its last run turned and enlarged, so rotation and scale start
    // over before the tweens are made.
    icon->setRotation(0);
    icon->setScaleX(SWITCH_START_SCALE);
    icon->setScaleY(SWITCH_START_SCALE);
    const ui::Point p = dest ? dest() : ui::Point{double(x), double(y)};
    const auto target = UiTweenTarget::Of(icon);
    // The update callbacks need the tween that Tween::to returns only afterwards, so they share
    // this holder, which is filled in by the assignment. The inner pointer is weak so that the
    // tween does not keep itself alive through its own callback.
    auto motion = std::make_shared<std::weak_ptr<Tween>>();
    *motion = Tween::to(target, SWITCH_FLIGHT_SECONDS,
                        TweenProperties()
                            .set("x", p.x)
                            .set("y", p.y)
                            .set("scaleX", SWITCH_END_SCALE)
                            .set("scaleY", SWITCH_END_SCALE)
                            .set("ease", EaseFunction(&Quad::easeInOut))
                            .set("onUpdate", [motion, dest] {
                                // The icon homes in on a cell that moves with the figure.
                                auto tween = motion->lock();
                                // Also covers an update that comes before the holder is filled.
                                if (!tween || tween->currentProgress() >= 1 || !dest) return;
                                const ui::Point q = dest();
                                tween->updateTo(TweenProperties().set("x", q.x).set("y", q.y));
                            }));
    const std::weak_ptr<OverlayManager> layer = self();
    const std::weak_ptr<OverlaySwitch> turning = icon;
    // 540 degrees in 1.5 s is an even 360 degrees per second: one full turn during the flight and
    // half a turn on the cell.
    Tween::to(target, SWITCH_TURN_SECONDS,
              TweenProperties()
                  .set("rotation", SWITCH_TURN)
                  .set("ease", EaseFunction(&Linear::easeNone))
                  .set("onUpdate",
                       [motion, dest, turning] {
                           // Once it has arrived it sits on the cell for the last half second.
                           auto tween = motion->lock();
                           // A tween that no longer exists counts as arrived, since a finished
                           // flight may already have been released.
                           if ((tween && tween->currentProgress() < 1) || !dest) return;
                           if (auto icon = turning.lock()) {
                               const ui::Point q = dest();
                               icon->setPosition(q.x, q.y);
                           }
                       })
                  .set("onComplete", [layer, turning] {
                      auto manager = layer.lock();
                      auto icon = turning.lock();
                      if (manager && icon) manager->removeOverlay(icon);
                  }));
}

// The returned marker is the handle for removeBorder. With an empty dest it stays at (0, 0).
std::shared_ptr<OverlayBorder> OverlayManager::addBorder(Dest dest) {
    auto marker = take<OverlayBorder>(Kind::Border);
    _overlays.push_back(marker);
    const ui::Point p = dest ? dest() : ui::Point{};
    marker->setVisible(true);
    marker->setScale(viewWidth(), _host ? _host->largestPartition() : 1);
    marker->setPosition(p.x, p.y);
    marker->setRotation(0);
    marker->setScaleX(BORDER_SMALL);
    marker->setScaleY(BORDER_SMALL);
    const auto target = UiTweenTarget::Of(marker);
    Tween::to(target, BORDER_GROW_SECONDS,
              TweenProperties().set("scaleX", 1).set("scaleY", 1).set("ease", EaseFunction(&Linear::easeNone)));
    const std::weak_ptr<OverlayBorder> running = marker;
    // Growing and turning are separate tweens because they differ in length and touch different
    // properties. The turn has no end action, so the marker stays live until removeBorder or
    // removeAll; 1000 repeats of 1.5 s last about 25 minutes.
    Tween::to(target, BORDER_TURN_SECONDS,
              TweenProperties()
                  .set("rotation", 360)
                  .set("repeat", BORDER_TURNS)
                  .set("ease", EaseFunction(&Linear::easeNone))
                  .set("onUpdate", [dest, running] {
                      auto marker = running.lock();
                      if (!marker || !dest) return;
                      const ui::Point q = dest();
                      marker->setPosition(q.x, q.y);
                  }));
    return marker;
}

void OverlayManager::removeBorder(const std::shared_ptr<OverlayBorder>& marker) {
    if (!marker || marker->idle() || std::find(_overlays.begin(), _overlays.end(), marker) == _overlays.end()) return;
    const std::weak_ptr<OverlayManager> layer = self();
    const std::weak_ptr<OverlayBorder> shrinking = marker;
    Tween::to(UiTweenTarget::Of(marker), BORDER_SHRINK_SECONDS,
              TweenProperties()
                  .set("scaleX", BORDER_SMALL)
                  .set("scaleY", BORDER_SMALL)
                  .set("ease", EaseFunction(&Linear::easeNone))
                  .set("onComplete", [layer, shrinking] {
                      auto manager = layer.lock();
                      auto marker = shrinking.lock();
                      if (!manager || !marker) return;
                      manager->removeOverlay(marker);
                      // The repeating turn would otherwise go on setting the position and rotation
                      // of a marker that is back in its pool, and disturb its next use.
                      Tween::killTweensOf(UiTweenTarget::Of(marker), false);
                  }));
}

// Changes made at launch stay: neither the scale's future pointer nor the gold counts are taken
// back here.
void OverlayManager::removeAll() {
    const auto live = std::move(_overlays);
    _overlays.clear();
    for (const auto& sprite : live) {
        // Killed before pooling, or an old flight would move the sprite in its next use and its
        // end action would still credit the landing.
        Tween::killTweensOf(UiTweenTarget::Of(sprite), false);
        cacheElement(sprite);
    }
    const auto waiting = std::move(_waiting);
    _waiting.clear();
    // Waiting stars have no flight tween yet, so cancelling the timer is enough to stop them.
    for (const Waiting& w : waiting) {
        _timers.cancel(w.timer);
        cacheElement(w.star);
    }
}

} // namespace quadrel

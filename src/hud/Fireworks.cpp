/*
 * Throws short-lived sprites over a box in a chain of bursts. addFireworks and addFirewheels go to
 * burst, which runs addFirework or addFirewheel and then books itself again. Those two draw their
 * random values, take a sprite through spawn and hand a path function to animate, which moves and
 * grows the sprite and calls fade. When the fade-out ends, removeOverlay puts the sprite back in
 * its pool. A sprite in use stands in _overlays and an idle one in its pool, and it must not be in
 * both.
 */
#include "hud/Fireworks.h"

#include "hud/GFX.h"
#include "hud/SkinPictures.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "tween/Linear.h"
#include "tween/Quad.h"
#include "tween/Tween.h"
#include "tween/UiTweenTarget.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

namespace quadrel {

namespace {

constexpr std::string_view PREFIX = "fireworks";
constexpr double FADE_IN_SECONDS = 0.1, FADE_OUT_SECONDS = 0.4;
constexpr double END_SIDE = 200;  // every sprite grows to 200 x s
constexpr double FIREWORK_DENSITY = 25, FIREWHEEL_DENSITY = 30;

// _GlobalId: the number of the next sprite any fireworks layer makes.
struct SpriteCounter {
    uint32_t next = 0;
};

// The 2D transform of a sprite of side pixels: centred on its own box, turned by angle, moved to (x, y).
platform::Affine placed(double side, double angle, double x, double y) {
    return platform::Affine::translation(-side / 2, -side / 2)
        .then(platform::Affine::rotation(angle))
        .then(platform::Affine::translation(x, y));
}

// The side that the grow tween writes at progress p, right after its update callback: the
// callback centres the sprite on the size it is about to have.
double grownSide(double p, double from, double to) { return Quad::easeIn(p, from, to - from); }

} // namespace

Fireworks::Fireworks(platform::Random& random) : _random(random) {
    setId("fireworks");
    // A celebration only shows: taps go through it to what lies below (the celebrated item above all).
    setMouseEnabled(false);
    setMouseChildren(false);
    for (int kind = 0; kind < KINDS; ++kind)
        for (int i = 0; i < POOL_FILL; ++i) _cache[size_t(kind)].push_back(make(kind));
}

std::shared_ptr<ui::Image> Fireworks::make(int kind) {
    const uint32_t counter = platform::World::Get<SpriteCounter>().next++;
    auto sprite = std::make_shared<ui::Image>();
    // The kind goes into the low 8 bits, where KindOf finds it again: counter 3 and kind 2 give 3
    // x 256 + 2 = 770, and 770 & 255 is 2.
    sprite->setId(std::string(PREFIX) + std::to_string(int32_t((counter << 8) | uint32_t(kind))));
    sprite->setPicture(SkinPictures::Get(GFX::FireworkImage(kind)));
    sprite->setVisible(false);
    addChild(sprite);
    return sprite;
}

int Fireworks::KindOf(const ui::Node& sprite) {
    const std::string& id = sprite.id();
    int32_t number = 0;
    if (id.size() > PREFIX.size()) std::from_chars(id.data() + PREFIX.size(), id.data() + id.size(), number);
    return int(uint32_t(number) & 255);
}

std::shared_ptr<ui::Image> Fireworks::take(int kind) {
    auto& pool = _cache[size_t(kind)];
    if (pool.empty()) return make(kind);
    auto sprite = pool.back();
    pool.pop_back();
    return sprite;
}

void Fireworks::cacheImage(const std::shared_ptr<ui::Image>& sprite) {
    const int kind = KindOf(*sprite);
    if (kind < KINDS) {
        _cache[size_t(kind)].push_back(sprite);
        sprite->setVisible(false);
    } else {
        removeChild(*sprite);
    }
}

void Fireworks::removeOverlay(const std::shared_ptr<ui::Image>& sprite) {
    auto it = std::find(_overlays.begin(), _overlays.end(), sprite);
    if (it == _overlays.end()) return;  // made idle already: it stands in its pool once
    _overlays.erase(it);
    cacheImage(sprite);
}

double Fireworks::U() { return _random.next(); }

double Fireworks::scaleFactor() const { return std::max(width() / DESIGN_WIDTH, height() / DESIGN_HEIGHT); }

Fireworks::Box Fireworks::boxOf(const ui::Node& obj) const {
    const ui::Point a = obj.localToGlobal({0, 0}), b = obj.localToGlobal({obj.width(), obj.height()});
    return {int32_t(a.x), int32_t(a.y), int32_t(b.x), int32_t(b.y)};
}

void Fireworks::addFireworksTo(const ui::Node& obj, double duration) {
    const Box b = boxOf(obj);
    addFireworks(b.x1, b.y1, b.x2, b.y2, duration);
}

void Fireworks::addFirewheelsTo(const ui::Node& obj, double duration) {
    const Box b = boxOf(obj);
    addFirewheels(b.x1, b.y1, b.x2, b.y2, duration);
}

void Fireworks::addFireworks(int32_t x1, int32_t y1, int32_t x2, int32_t y2, double duration) {
    burst({x1, y1, x2, y2}, duration, &Fireworks::addFirework, FIREWORK_DENSITY);
}

void Fireworks::addFirewheels(int32_t x1, int32_t y1, int32_t x2, int32_t y2, double duration) {
    burst({x1, y1, x2, y2}, duration, &Fireworks::addFirewheel, FIREWHEEL_DENSITY);
}

void Fireworks::burst(Box box, double duration, Spawn one, double density) {
    if (duration < 0) return;
    const int n = int(1 + 2 * U());
    for (int i = 0; i < n; ++i) (this->*one)(box.x1, box.y1, box.x2, box.y2);
    // A larger box gets its next burst sooner. On a 1920 x 1080 layer a 192 x 108 box at density
    // 25 divides by 0.1 x 25 = 2.5 twice, so a base of 0.2 s becomes 0.032 s. A side of length
    // zero is left out, as it would divide by zero.
    double d = 0.1 + 0.2 * U();
    if (box.x2 != box.x1) d /= std::abs(double(box.x2) - box.x1) * density / width();
    if (box.y2 != box.y1) d /= std::abs(double(box.y2) - box.y1) * density / height();
    // Keeps the step above zero for a box of any size, so the rest of the duration shrinks with
    // each link and the chain comes to an end.
    d += 0.01;
    // The pending call holds the layer weakly: it does not keep a dropped layer alive, and the
    // chain stops once the layer is gone.
    const std::weak_ptr<ui::Node> layer = weak_from_this();
    Tween::delayedCall(d, [layer, box, rest = duration - d, one, density] {
        if (auto fireworks = std::static_pointer_cast<Fireworks>(layer.lock()))
            fireworks->burst(box, rest, one, density);
    });
}

std::shared_ptr<ui::Image> Fireworks::spawn(double side) {
    // The min keeps a draw of exactly 1 from giving kind 4, one past the last pool.
    auto sprite = take(std::min(KINDS - 1, int(std::floor(KINDS * U()))));
    sprite->setSize(side, side);
    sprite->setAlpha(0);
    sprite->setVisible(true);
    _overlays.push_back(sprite);
    return sprite;
}

void Fireworks::fade(const std::shared_ptr<ui::Image>& sprite, double life) {
    const auto target = UiTweenTarget::Of(sprite);
    Tween::to(target, FADE_IN_SECONDS, TweenProperties().set("alpha", 1).set("ease", EaseFunction(&Quad::easeOut)));
    const std::weak_ptr<ui::Node> layer = weak_from_this();
    const std::weak_ptr<ui::Image> fading = sprite;
    // Timed to end together with the growth: a life of 0.75 s starts the fade-out at 0.35 s. The
    // callers' lives are at least 0.6 s, so it starts at 0.2 s or later, after the fade-in is
    // over.
    Tween::to(target, FADE_OUT_SECONDS,
              TweenProperties()
                  .set("alpha", 0)
                  .set("delay", life - FADE_OUT_SECONDS)
                  .set("ease", EaseFunction(&Linear::easeNone))
                  .set("onComplete", [layer, fading] {
                      auto fireworks = std::static_pointer_cast<Fireworks>(layer.lock());
                      auto sprite = fading.lock();
                      if (fireworks && sprite) fireworks->removeOverlay(sprite);
                  }));
}

void Fireworks::animate(const std::shared_ptr<ui::Image>& sprite, double life, double rot,
                        std::function<ui::Point(double)> path) {
    const double from = sprite->width(), to = END_SIDE * scaleFactor();
    const ui::Point start = path(0);
    // A pooled sprite still carries the matrix of its last flight, so it is placed before the
    // first update.
    sprite->setMatrix(placed(from, 0, start.x, start.y));
    const std::weak_ptr<ui::Image> flying = sprite;
    // The update callback needs its own tween, which exists only once Tween::to returns, so it
    // reads it from this holder, filled afterwards. The pointer inside is weak because a strong
    // one would make the tween and its callback own each other.
    auto grow = std::make_shared<std::weak_ptr<Tween>>();
    *grow = Tween::to(UiTweenTarget::Of(sprite), life,
                      TweenProperties()
                          .set("width", to)
                          .set("height", to)
                          .set("ease", EaseFunction(&Quad::easeIn))
                          .set("onUpdate", [flying, grow, from, to, rot, path = std::move(path)] {
                              auto sprite = flying.lock();
                              auto tween = grow->lock();
                              if (!sprite || !tween) return;
                              const double p = tween->currentProgress();
                              const ui::Point at = path(p);
                              // The matrix must use the coming size, not the sprite's present one,
                              // or the centre would lag. From 10 to 200 at p = 0.5 the side is 10
                              // + 190 x 0.25 = 57.5.
                              sprite->setMatrix(placed(grownSide(p, from, to), std::numbers::pi * rot * p, at.x, at.y));
                          }));
    fade(sprite, life);
}

void Fireworks::addFirework(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const double x = std::trunc(x1 + U() * (double(x2) - x1));
    const double y = std::trunc(y1 + U() * (double(y2) - y1));
    auto sprite = spawn(10 * scaleFactor());
    const double life = 0.6 + 0.3 * U();
    // Drawn even when the box has no width, so the number of draws does not depend on the box.
    const double spread = U();
    const double dx = x2 == x1 ? 0 : std::trunc(((x - x1) / (double(x2) - x1) - 0.1 - 0.8 * spread) * width() * 0.05);
    const double dy = std::trunc((2 + U()) * height() * 0.2);
    animate(sprite, life, turn(), [x, y, dx, dy](double p) {
        // The path peaks at p = 1 / 1.8, about 0.56, at 0.28 dy above the start, and ends 0.1 dy
        // above it. With dy = 500 that is about 139 pixels, then 50.
        return ui::Point{x + dx * p, y - dy * p + 0.9 * dy * p * p};
    });
}

void Fireworks::addFirewheel(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const double cx = std::trunc((double(x1) + x2) * 0.5 + (0.6 * U() - 0.3) * (double(x2) - x1));
    const double cy = std::trunc((double(y1) + y2) * 0.5 + (0.6 * U() - 0.3) * (double(y2) - y1));
    const double a0 = 2 * std::numbers::pi * U();
    const double sweep = (1.5 + U()) * 3 * std::numbers::pi;
    const double s = scaleFactor();
    auto sprite = spawn(25 * s);
    const double life = 0.6 + 0.3 * U();
    const double g = (2.5 + U()) * 20 * s;
    const double r0 = (1.5 + U()) * 10 * s;
    animate(sprite, life, turn(), [cx, cy, a0, sweep, g, r0](double p) {
        // The radius is rho x p, so the wheel starts exactly at its centre. With g = 60 and r0 =
        // 20 it is (30 + 20) x 0.5 = 25 halfway and 80 at the end.
        const double a = a0 + p * sweep, rho = g * p + r0;
        return ui::Point{cx + std::cos(a) * rho * p, cy + std::sin(a) * rho * p};
    });
}

double Fireworks::turn() {
    const double rot = 3 + U();
    return U() < 0.5 ? -rot : rot;
}

void Fireworks::removeAll() {
    const auto live = std::move(_overlays);
    // A moved-from vector has no specified content, so it is emptied explicitly.
    _overlays.clear();
    for (const auto& sprite : live) {
        // The tweens must go before the sprite is pooled, or they would still drive it after take
        // hands it out again.
        Tween::killTweensOf(UiTweenTarget::Of(sprite), false);
        cacheImage(sprite);
    }
}

} // namespace quadrel

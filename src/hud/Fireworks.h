#pragma once
// A celebration layer: over the box of any display object it keeps throwing
// small bursts for a given number of seconds. Fireworks are thrown up from
// random points of the box, turning and growing, and fall back near their
// start; firewheels spiral out from near the box's centre. The layer lies at
// the stage origin and spans its screen; its own width and height set the
// size of the effects (s = max(W / 1920, H / 1080)). The layer never takes the
// pointer: taps reach what lies below it.
//
// Sprites come from four pools, one per picture kind, filled with 20 sprites
// each when the layer is made (last in, first out; an empty pool makes a new
// sprite; no sprite ever leaves the layer, an idle one is only hidden).
// Motion, fades and the chain of bursts are tweens and delayed calls of the
// tween engine: a chain belongs to no sprite and runs until its duration is
// used up, whatever removeAll does to the sprites on screen.
#include "ui/Group.h"
#include "ui/Image.h"
#include "ui/Point.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class Random;
}

namespace quadrel {

class Fireworks : public ui::Group {
public:
    static constexpr int KINDS = 4;
    static constexpr int POOL_FILL = 20;       // sprites of each kind made up front
    static constexpr double DESIGN_WIDTH = 1920, DESIGN_HEIGHT = 1080;

    /// A layer with its pools filled, drawing its chances from random (which must outlive it).
    explicit Fireworks(platform::Random& random);

    /// Fireworks over obj's box, in stage pixels, for duration seconds.
    void addFireworksTo(const ui::Node& obj, double duration);
    /// Firewheels over obj's box for duration seconds.
    void addFirewheelsTo(const ui::Node& obj, double duration);
    /// One burst of fireworks over the box now, the next ones by delayed calls until duration runs out.
    void addFireworks(int32_t x1, int32_t y1, int32_t x2, int32_t y2, double duration);
    /// One burst of firewheels over the box now, the next ones by delayed calls until duration runs out.
    void addFirewheels(int32_t x1, int32_t y1, int32_t x2, int32_t y2, double duration);
    /// One firework sprite over the box.
    void addFirework(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    /// One firewheel sprite over the box.
    void addFirewheel(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    /// Makes every live sprite idle at once, without end actions; running chains go on.
    void removeAll();

    /// The live sprites, in the order they were spawned.
    const std::vector<std::shared_ptr<ui::Image>>& overlays() const { return _overlays; }
    /// The idle sprites of kind k (0 to 3).
    size_t poolSize(int kind) const { return _cache[size_t(kind)].size(); }
    /// The kind a sprite's id names: the number after "fireworks", and-ed with 255.
    static int KindOf(const ui::Node& sprite);

private:
    struct Box {
        int32_t x1, y1, x2, y2;
    };
    using Spawn = void (Fireworks::*)(int32_t, int32_t, int32_t, int32_t);

    std::shared_ptr<ui::Image> make(int kind);
    std::shared_ptr<ui::Image> take(int kind);
    void cacheImage(const std::shared_ptr<ui::Image>& sprite);
    void removeOverlay(const std::shared_ptr<ui::Image>& sprite);
    std::shared_ptr<ui::Image> spawn(double side);
    void fade(const std::shared_ptr<ui::Image>& sprite, double life);
    void animate(const std::shared_ptr<ui::Image>& sprite, double life, double rot,
                 std::function<ui::Point(double)> path);
    double turn();
    void burst(Box box, double duration, Spawn one, double density);
    Box boxOf(const ui::Node& obj) const;
    double scaleFactor() const;
    double U();

    platform::Random& _random;
    std::array<std::vector<std::shared_ptr<ui::Image>>, KINDS> _cache;
    std::vector<std::shared_ptr<ui::Image>> _overlays;
};

} // namespace quadrel

#pragma once
// The registry of the three extra factories (score, redrop, solve, in this
// order): makes a game's extras, draws an extra for each new pad, and sums
// the factories' counts. One per game view, kept for the whole run.
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class Random;
class Timers;
}

namespace quadrel {

class BaseExtraFactory;
class IExtra;
class Quadrel3D;

class ExtraFactories {
public:
    using Extras = std::vector<std::shared_ptr<IExtra>>;

    /// The registry of view, with payments on timers and draws from random (all must outlive it).
    ExtraFactories(Quadrel3D& view, platform::Timers& timers, platform::Random& random);
    ~ExtraFactories();
    ExtraFactories(const ExtraFactories&) = delete;
    ExtraFactories& operator=(const ExtraFactories&) = delete;

    /// padSize / 8 rounded to the nearest integer, halves upwards.
    static int32_t getNumberOfExtras(int32_t padSize);
    /// The extras of a game of padSize pads at difficulty: every factory's minimum, then the walk.
    Extras createExtras(int32_t padSize, int32_t difficulty);
    /// Draws an extra for one new pad out of extras (the free list; the chosen one is removed), or null.
    /// remainingPads counts the pads still to be handed to the player, the new one included.
    std::shared_ptr<IExtra> chooseExtra(Extras& extras, double remainingPads);
    /// Clears every factory (counts and pending payments).
    void clear();
    /// Sums of the factories' counts.
    int32_t instances() const;
    int32_t livingExtras() const;
    int32_t handledExtras() const;
    int32_t expiredExtras() const;
    /// The factories in registry order.
    const std::vector<std::unique_ptr<BaseExtraFactory>>& factories() const { return _factories; }

private:
    platform::Random& _random;
    std::vector<std::unique_ptr<BaseExtraFactory>> _factories;
};

} // namespace quadrel

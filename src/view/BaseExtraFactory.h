#pragma once
// The base of the three extra factories: the extras made in the current game
// and which of them were handled or expired, the limits with the exclusion
// rule, and the delayed payments of the current game (cancelled by clear).
#include "view/IExtraFactory.h"
#include "platform/Timers.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace quadrel {

class BaseExtra;
class Player;
class Quadrel3D;

class BaseExtraFactory : public IExtraFactory {
public:
    /// The default upper limit of extras of one kind per game.
    static constexpr int32_t DEFAULT_MAX_INSTANCES = 1000;

    /// A factory of the game view view whose delayed payments run on timers (both must outlive it).
    BaseExtraFactory(Quadrel3D& view, platform::Timers& timers);
    ~BaseExtraFactory() override;
    BaseExtraFactory(const BaseExtraFactory&) = delete;
    BaseExtraFactory& operator=(const BaseExtraFactory&) = delete;

    /// 0 under the exclusion rule, else DEFAULT_MAX_INSTANCES; padSize and difficulty do not matter.
    int32_t getMaxInstances(int32_t padSize, int32_t difficulty) override;
    /// 0.
    int32_t getMinInstances(int32_t padSize, int32_t difficulty) override;
    /// Extras made since clear.
    int32_t instances() const override;
    /// instances minus handled minus expired.
    int32_t livingExtras() const override;
    /// Extras handled since clear.
    int32_t handledExtras() const override;
    /// Extras expired since clear.
    int32_t expiredExtras() const override;
    /// Forgets every count and cancels the delayed payments of the game.
    void clear() final;

    /// Records extra (one of this factory's) as handled, once.
    void setHandled(const BaseExtra& extra);
    /// Records extra (one of this factory's) as expired, once.
    void setExpired(const BaseExtra& extra);
    /// Calls fn after delayMs unless the factory is cleared (or gone) first.
    void schedule(double delayMs, std::function<void()> fn);

    /// The game view.
    Quadrel3D& view() const { return _view; }
    /// Player 0 of the running game, or null.
    Player* player0() const;
    /// The exclusion rule: the game flags hold FLAG_SHOW_ALL_PADS, FLAG_OUTLINE_NEW_PADS or
    /// FLAG_SINGLE_NEIGHBOUR, or player 0's floor stage is a floor row.
    bool excluded() const;

protected:
    /// Numbers a new extra of this factory and records it as made; the kinds call it from create.
    uint64_t record();

private:
    Quadrel3D& _view;
    platform::Timers& _timers;
    uint64_t _nextSerial = 1;
    std::vector<uint64_t> _instances, _handled, _expired;
    std::vector<platform::Timers::Id> _pending;
    std::shared_ptr<int> _game = std::make_shared<int>(0);  // replaced at clear: payments of an older game stop
};

} // namespace quadrel

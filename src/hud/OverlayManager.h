#pragma once
// The layer of short-lived 2D sprites over the 3D game view: score numbers
// that fly from a placement to the player's score label and credit their
// points only when they land; stars that fly one after another to the
// player's star scale, whose pointer moves only when a star lands; the switch
// icon that flies to the next correct pad's cell and turns on it; and markers
// that run along a cell's outline until they are removed. The layer lies at
// the stage origin without scaling: every position is in stage pixels.
//
// Sprites come from pools of one kind each (last in, first out), filled when
// the layer is made; an empty pool makes a new sprite, pools never shrink and
// sprites never leave the layer, an idle sprite is only hidden. Flights and
// turns are tweens; the 200 ms spacing of a batch of stars is kept by one-shot
// platform timers, which run on while the game is deactivated.
//
// A star's colour and whether it is gold are decided once, when its batch is
// launched, and it lands as that. removeAll stops every flight and turn
// without its end action and also cancels the stars still waiting for their
// take-off, so nothing of one game lands in the next.
#include "hud/OverlaySprite.h"
#include "platform/Timers.h"
#include "ui/Group.h"
#include "ui/Point.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quadrel {

class IOverlayHost;
class IStarTally;
class IScoreReceiver;
class OverlayBorder;
class OverlayScore;
class OverlayStar;
class OverlaySwitch;
class Scala;

class OverlayManager : public ui::Group {
public:
    using Dest = std::function<ui::Point()>;

    static constexpr double STAR_SPACING_MS = 200;       // between the take-offs of a batch's stars
    static constexpr double STAR_FLIGHT_SECONDS = 0.75;
    static constexpr double SWITCH_FLIGHT_SECONDS = 1, SWITCH_TURN_SECONDS = 1.5;
    static constexpr double SWITCH_START_SCALE = 0.75, SWITCH_END_SCALE = 2.5, SWITCH_TURN = 540;
    static constexpr double BORDER_GROW_SECONDS = 0.5, BORDER_TURN_SECONDS = 1.5, BORDER_SHRINK_SECONDS = 0.5;
    static constexpr double BORDER_SMALL = 0.01;
    static constexpr int32_t BORDER_TURNS = 1000;
    static constexpr int32_t MAX_BATCH = 100;            // stars of one addScala call at the most

    /// A layer with its pools filled, taking off stars by timers (which must outlive it).
    /// The layer on timers; stars counts the gold stars a single game with the default settings earns.
    OverlayManager(platform::Timers& timers, IStarTally& stars);
    /// Cancels the take-offs still waiting.
    ~OverlayManager() override;

    /// The game view the layer asks for players, settings, counters and sizes (not owning; may be null).
    void setQuadrel(IOverlayHost* host) { _host = host; }

    /// Flies score from (x, y) to dest's score point in time seconds (in colour col when given); on
    /// landing player is credited. A score of 0 or less shows nothing and credits nothing.
    void addScore(int32_t score, int32_t x, int32_t y, const ui::Node& dest, std::shared_ptr<IScoreReceiver> player,
                  double time = 1, const std::optional<std::string>& col = std::nullopt);
    /// Sends |delta| stars from (x, y) to scala, 200 ms apart, moving its future pointer now and its pointer at
    /// each landing; gives the number of gold stars among them.
    int32_t addScala(int32_t delta, int32_t x, int32_t y, const std::shared_ptr<Scala>& scala, uint32_t playerIndex);
    /// Flies the switch icon from (x, y) to dest() for 1 s, following it, and turns it there for 1.5 s in all.
    void addSwitchPad(int32_t x, int32_t y, Dest dest);
    /// A marker that grows in at dest() and turns there, following dest(), until removeBorder.
    std::shared_ptr<OverlayBorder> addBorder(Dest dest);
    /// Shrinks a live marker away in 0.5 s and then makes it idle; nothing for a marker that is not live.
    void removeBorder(const std::shared_ptr<OverlayBorder>& marker);
    /// Makes every sprite idle at once without end actions and cancels the waiting take-offs.
    void removeAll();
    /// True while any sprite is live (in flight or shown); waiting stars do not count.
    bool hasOverlays() const { return !_overlays.empty(); }

    /// The live sprites, in the order they went live.
    const std::vector<std::shared_ptr<OverlaySprite>>& overlays() const { return _overlays; }
    /// The idle sprites of a kind.
    size_t poolSize(OverlaySprite::Kind kind) const { return _pools[size_t(kind)].size(); }
    /// The stars taken for a batch that have not taken off yet.
    size_t waitingStars() const { return _waiting.size(); }

private:
    struct Waiting {
        platform::Timers::Id timer;
        std::shared_ptr<OverlayStar> star;
    };

    template <class T>
    std::shared_ptr<T> take(OverlaySprite::Kind kind);
    std::shared_ptr<OverlaySprite> make(OverlaySprite::Kind kind);
    void cacheElement(const std::shared_ptr<OverlaySprite>& sprite);
    void removeOverlay(const std::shared_ptr<OverlaySprite>& sprite);
    void addOverlay(const std::shared_ptr<OverlaySprite>& sprite, double sx, double sy, double dx, double dy,
                    double seconds, std::function<void()> onLanded);
    bool launchStar(int32_t change, double delayMs, int32_t x, int32_t y, const std::shared_ptr<Scala>& scala,
                    uint32_t playerIndex);
    void takeOff(const std::shared_ptr<OverlayStar>& star, int32_t change, bool gold, int32_t x, int32_t y,
                 const std::weak_ptr<Scala>& scala);
    std::weak_ptr<OverlayManager> self();
    double viewWidth() const;

    platform::Timers& _timers;
    IOverlayHost* _host = nullptr;
    IStarTally& _stars;
    std::vector<std::shared_ptr<OverlaySprite>> _overlays;
    std::array<std::vector<std::shared_ptr<OverlaySprite>>, OverlaySprite::KINDS> _pools;
    std::vector<Waiting> _waiting;
};

} // namespace quadrel

#pragma once
// The base of the three extras: a bonus that rides on one pad for at most
// DEFAULT_LIFE_TIME seconds of play and is applied when that pad is set. The
// pad owns its extra as its special; the extra keeps the pad weakly.
#include "view/IExtra.h"

#include <cstdint>
#include <memory>

namespace quadrel {

class BaseExtraFactory;
class PadObject;

class BaseExtra : public IExtra, public std::enable_shared_from_this<BaseExtra> {
public:
    /// Seconds an extra lives on its pad.
    static constexpr double DEFAULT_LIFE_TIME = 15.0;

    /// An extra made by factory (which must outlive it), numbered serial there.
    BaseExtra(BaseExtraFactory& factory, uint64_t serial);

    /// 0: the pad starts the pulse clock at 0.
    double actTime() const override { return 0; }
    /// DEFAULT_LIFE_TIME.
    double lifeTime() const override { return DEFAULT_LIFE_TIME; }
    /// The kind's colour 0xRRGGBB; the base's is white.
    uint32_t color() const override { return 0xFFFFFF; }

    /// The carrying pad, or null.
    std::shared_ptr<PadObject> pad() const override { return _pad.lock(); }
    /// Binds the extra to pad; throws std::logic_error "pad is already set" when it has a pad, "extra is
    /// already set" when pad carries a special. Null on an extra without a pad changes nothing.
    void setPad(const std::shared_ptr<PadObject>& pad) override;
    /// Ages the extra by timeElapsed seconds; true in the call in which its age reaches DEFAULT_LIFE_TIME (it
    /// is then recorded as expired and leaves its pad).
    bool onTimer(double timeElapsed) override;
    /// Records the extra as handled and takes it off its pad; the kinds add their effect.
    void handle() override;
    /// 100.
    int32_t getPropability() override { return 100; }

    /// The factory's counts.
    int32_t livingExtras() const;
    int32_t handledExtras() const;
    int32_t expiredExtras() const;
    /// The factory that made it.
    BaseExtraFactory& factory() const { return _factory; }
    /// Its number within its factory's game.
    uint64_t serial() const { return _serial; }
    /// Seconds spent on its pad so far.
    double age() const { return _lifeTime; }

private:
    BaseExtraFactory& _factory;
    const uint64_t _serial;
    std::weak_ptr<PadObject> _pad;
    double _lifeTime = 0;

    /// Clears the pad's special when it is this extra and forgets the pad.
    void leavePad();
};

} // namespace quadrel

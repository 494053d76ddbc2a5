#pragma once
// A bonus bound to one pad and applied when that pad is set.
#include "figure/ISpecial.h"

#include <cstdint>
#include <memory>

namespace quadrel {

class PadObject;

class IExtra : public ISpecial {
public:
    /// The pad carrying the extra, or null.
    virtual std::shared_ptr<PadObject> pad() const = 0;
    /// Binds the extra to its pad (once; a second time fails with "pad is already set").
    /// Implementations keep the pad weakly: the pad owns its special.
    virtual void setPad(const std::shared_ptr<PadObject>& pad) = 0;
    /// Adds the elapsed seconds to the age; true once the age reached the life.
    virtual bool onTimer(double timeElapsed) = 0;
    /// Its pad was set: counted as handled, taken off the pad, effect applied.
    virtual void handle() = 0;
    /// Weight for riding on the next new pad; 0 means not now.
    virtual int32_t getPropability() = 0;
};

} // namespace quadrel

#pragma once
// The maker of one kind of extra, with its instance limits.
#include <cstdint>
#include <memory>
#include <string>

namespace quadrel {

class IExtra;

class IExtraFactory {
public:
    virtual ~IExtraFactory() = default;
    /// The most extras of this kind in a game of padSize pads at this level.
    virtual int32_t getMaxInstances(int32_t padSize, int32_t difficulty) = 0;
    /// The fewest extras of this kind.
    virtual int32_t getMinInstances(int32_t padSize, int32_t difficulty) = 0;
    /// Extras registered since clear.
    virtual int32_t instances() const = 0;
    /// instances minus handled minus expired.
    virtual int32_t livingExtras() const = 0;
    /// Extras handled since clear.
    virtual int32_t handledExtras() const = 0;
    /// Extras expired since clear.
    virtual int32_t expiredExtras() const = 0;
    /// A new extra of this kind.
    virtual std::shared_ptr<IExtra> create(int32_t padSize, int32_t difficulty) = 0;
    /// Forgets all counts.
    virtual void clear() = 0;
    /// The kind: "scores", "redrop" or "solve".
    virtual std::string id() const = 0;
};

} // namespace quadrel

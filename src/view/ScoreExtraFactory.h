#pragma once
// Makes the score extras: exactly INSTANCES per game unless the exclusion rule holds.
#include "view/BaseExtraFactory.h"

namespace quadrel {

class ScoreExtraFactory final : public BaseExtraFactory {
public:
    /// Score extras per game.
    static constexpr int32_t INSTANCES = 3;

    using BaseExtraFactory::BaseExtraFactory;
    /// INSTANCES, or 0 under the exclusion rule.
    int32_t getMaxInstances(int32_t padSize, int32_t difficulty) override;
    /// INSTANCES, or 0 under the exclusion rule.
    int32_t getMinInstances(int32_t padSize, int32_t difficulty) override;
    /// A new score extra, recorded as made.
    std::shared_ptr<IExtra> create(int32_t padSize, int32_t difficulty) override;
    /// "scores".
    std::string id() const override { return "scores"; }
};

} // namespace quadrel

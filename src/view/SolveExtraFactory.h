#pragma once
// Makes the solve extras: none to DEFAULT_MAX_INSTANCES per game.
#include "view/BaseExtraFactory.h"

namespace quadrel {

class SolveExtraFactory final : public BaseExtraFactory {
public:
    using BaseExtraFactory::BaseExtraFactory;
    /// A new solve extra, recorded as made.
    std::shared_ptr<IExtra> create(int32_t padSize, int32_t difficulty) override;
    /// "solve".
    std::string id() const override { return "solve"; }
};

} // namespace quadrel

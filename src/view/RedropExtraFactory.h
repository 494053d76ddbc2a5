#pragma once
// Makes the redrop extras: none to DEFAULT_MAX_INSTANCES per game.
#include "view/BaseExtraFactory.h"

namespace quadrel {

class RedropExtraFactory final : public BaseExtraFactory {
public:
    using BaseExtraFactory::BaseExtraFactory;
    /// A new redrop extra, recorded as made.
    std::shared_ptr<IExtra> create(int32_t padSize, int32_t difficulty) override;
    /// "redrop".
    std::string id() const override { return "redrop"; }
};

} // namespace quadrel

#pragma once
// The advertising service of a device that has none (the desktop build): it is
// never supported, so the facade never asks it for anything.
#include "services/IAdService.h"

namespace quadrel {

class NoAdService : public IAdService {
public:
    /// Always false.
    bool isSupported() const override { return false; }
    /// Nothing to initialise.
    void initialize(const std::string&, const std::string&) override {}
    /// No video will come; no event follows.
    void requestRewardedVideo(const std::string&, bool, const std::string&) override {}
    /// Nothing to show.
    void showRewardedVideo() override {}
    /// No banner to remove.
    void removeBanner() override {}
};

} // namespace quadrel

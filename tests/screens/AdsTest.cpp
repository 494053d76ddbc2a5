// The in-house advert component with its switch off: the size tables, no
// picks, a banner that is never wanted, and the size step and banner place
// that a web view would take.
#include "screens/Ads.h"

#include <gtest/gtest.h>

namespace quadrel {
namespace {

TEST(Ads, SwitchedOffItOffersNothingAndOnlyRecordsThePosition) {
    Ads ads;
    ads.onCreateChildren();
    EXPECT_EQ(ads.webViewWidths(), (std::array<int32_t, 4>{468, 728, 1092, 1456}));
    EXPECT_EQ(ads.webViewHeights(), (std::array<int32_t, 4>{60, 90, 135, 180}));
    EXPECT_FALSE(ads.showAds());
    for (const int32_t index : {-1, 0, 1, 4}) {
        EXPECT_FALSE(ads.getInternalBanner(index).has_value()) << index;
        EXPECT_FALSE(ads.getInternalScreen(index).has_value()) << index;
    }
    ads.loadWebView(1280);
    ads.showWebView(1280);
    EXPECT_FALSE(ads.webViewVisible()) << "the web-view banner is never wanted";
    ads.setWebViewPosition(1280, 300, true);
    EXPECT_EQ(ads.webViewPosition(), 300);
    EXPECT_TRUE(ads.webViewRightAligned());
    ads.hideWebView(1280);
    ads.resizeWebView(1920);
    EXPECT_FALSE(ads.webViewVisible());
    EXPECT_EQ(ads.webViewSize(), 1);
}

TEST(Ads, SizeStepFollowsTheStageWidth) {
    const std::pair<int32_t, int32_t> cases[] = {{320, 0}, {1024, 0}, {1025, 1}, {1280, 1}, {1281, 2},
                                                 {2048, 2}, {2049, 3}, {4000, 3}};
    for (const auto& [width, step] : cases) EXPECT_EQ(Ads::SizeStep(width), step) << width;
}

TEST(Ads, BannerStaysOnTheStage) {
    struct Case {
        int32_t position;
        bool rightAligned;
        int32_t step, stageWidth, x;
    };
    const Case cases[] = {
        {500, true, 1, 1280, 0},       // 500 - 728 held at 0
        {1000, true, 1, 1280, 272},    // the right edge at 1000
        {100, false, 0, 1024, 100},
        {900, false, 0, 1024, 556},    // held at 1024 - 468
        {200, false, 3, 1000, 0},      // wider than the stage: at 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ads::BannerX(c.position, c.rightAligned, c.step, c.stageWidth), c.x)
            << c.position << (c.rightAligned ? " right" : " left") << " step " << c.step;
}

} // namespace
} // namespace quadrel

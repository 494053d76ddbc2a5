#include "platform/SdlStage.h"
#include "platform/TestPattern.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

using platform::Bitmap;
using platform::SdlStage;
using platform::TestPattern;

namespace {

class SdlStageGL : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);   // no display needed
        std::string error;
        stage = SdlStage::create(SdlStage::Config{}, &error);
        ASSERT_TRUE(stage) << error;
    }
    void TearDown() override { stage.reset(); }

    static void save(const Bitmap& picture, const std::string& name) {
        std::filesystem::create_directories(QUADREL_TEST_OUTPUT);
        picture.writePng(std::string(QUADREL_TEST_OUTPUT) + "/" + name);
    }

    std::unique_ptr<SdlStage> stage;
};

// Channels within tolerance: the software rasteriser may round by one step.
::testing::AssertionResult near(uint32_t actual, uint32_t expected, int tolerance = 2) {
    for (int shift = 8; shift <= 24; shift += 8) {
        const int a = (actual >> shift) & 0xFF, e = (expected >> shift) & 0xFF;
        if (std::abs(a - e) > tolerance)
            return ::testing::AssertionFailure() << std::hex << "0x" << actual << " is not 0x" << expected;
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST_F(SdlStageGL, OpensAtTheMinimumSizeWithoutTouch) {
    EXPECT_EQ(stage->stageWidth(), SdlStage::MIN_WIDTH);
    EXPECT_EQ(stage->stageHeight(), SdlStage::MIN_HEIGHT);
    EXPECT_FALSE(stage->hasTouch());
    EXPECT_EQ(stage->displayState(), platform::DisplayState::Window);
}

TEST_F(SdlStageGL, TestPatternReadsBackWithItsColoursInPlace) {
    TestPattern pattern;
    std::string error;
    ASSERT_TRUE(pattern.init(&error)) << error;
    stage->enterFrame.connect([&] { pattern.draw(stage->stageWidth(), stage->stageHeight()); });
    Bitmap frame;
    stage->enterFrame.connect([&] { frame = stage->captureFrame(); });
    stage->runOnce();
    save(frame, "stage-test-pattern.png");

    const int w = frame.width(), h = frame.height();
    ASSERT_EQ(w, 800);
    ASSERT_EQ(h, 480);
    struct Spot {
        double fx, fy;
        uint32_t colour;
    };
    const Spot spots[] = {
        {0.125, 0.2, TestPattern::BARS[0]},   // centres of the four bars
        {0.375, 0.2, TestPattern::BARS[1]},
        {0.625, 0.2, TestPattern::BARS[2]},
        {0.875, 0.2, TestPattern::BARS[3]},
        {0.01, 0.01, TestPattern::BARS[0]},   // the top left corner is the first bar, not mirrored
        {0.05, 0.9, TestPattern::BACKGROUND},
        {0.95, 0.6, TestPattern::BACKGROUND},
        {0.26, 0.94, 0xFF0000FF},   // near the triangle's red, green and blue corners
        {0.74, 0.94, 0x00FF00FF},
        {0.5, 0.51, 0x0000FFFF},
    };
    for (const Spot& s : spots) {
        const uint32_t p = frame.pixel(static_cast<int>(s.fx * w), static_cast<int>(s.fy * h));
        EXPECT_TRUE(near(p, s.colour, 24)) << s.fx << "," << s.fy;
    }
    // Inside the triangle the corners blend: every channel is lit, none full.
    const uint32_t mid = frame.pixel(w / 2, static_cast<int>(h * (0.95 + 0.95 + 0.5) / 3));
    for (int shift = 8; shift <= 24; shift += 8) {
        const int c = (mid >> shift) & 0xFF;
        EXPECT_GT(c, 40) << std::hex << mid;
        EXPECT_LT(c, 160) << std::hex << mid;
    }
}

TEST_F(SdlStageGL, WindowEventsReachTheSignalsThroughTheLoop) {
    int exits = 0, frames = 0, invokes = 0;
    std::pair<int, int> size;
    stage->exitRequest.connect([&] { ++exits; });
    stage->enterFrame.connect([&] { ++frames; });
    stage->invoke.connect([&] { ++invokes; });
    stage->resize.connect([&](int w, int h) { size = {w, h}; });

    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 1000, 600);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    stage->runOnce();
    stage->runOnce();
    EXPECT_EQ(invokes, 1);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(size, std::make_pair(1000, 600));
    EXPECT_EQ(stage->stageWidth(), 1000);
}

TEST_F(SdlStageGL, RunReturnsTheExitCodeAfterTheFrameThatAskedForIt) {
    int frames = 0;
    stage->enterFrame.connect([&] {
        if (++frames == 3) stage->exit(7);
    });
    EXPECT_EQ(stage->run(), 7);
    EXPECT_EQ(frames, 3);
}

/*
 * Starts the built game as a child process and judges it from outside, by exit code, standard
 * output and the files it leaves. A helper runs the program under a time limit, and another clears
 * the output path first, so a picture found afterwards comes from this run. The expected exit
 * codes are 0 for success, 1 for a failed screenshot and 2 for bad options.
 */
#include "platform/ChildProcess.h"
#include "platform/TestPattern.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

using platform::ChildProcess;
using platform::TestFiles;
using platform::TestPattern;

namespace {

constexpr auto kTimeout = std::chrono::seconds(60);

// Runs the game with args; its exit code, or -1 when it did not end in time.
int runGame(const std::vector<std::string>& args, std::string* output = nullptr) {
    // The last argument 0 keeps a value already set in the environment, so a caller can still
    // choose another driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::vector<std::string> argv{QUADREL_EXECUTABLE};
    argv.insert(argv.end(), args.begin(), args.end());
    auto child = ChildProcess::Start(argv, output != nullptr);
    // A child that could not be started gives -2, distinct from the timeout's -1.
    if (!child) return -2;
    auto done = std::async(std::launch::async, [&] {
        // Output is read before waiting for the exit, because a child blocked on a full pipe would
        // never end.
        std::string out = output ? child->readStdout(1 << 20) : std::string();
        int code = child->wait();
        if (output) *output = out;
        return code;
    });
    if (done.wait_for(kTimeout) != std::future_status::ready) {
        child->terminate();
        // The task uses child and output by reference, so it must finish before this function
        // returns.
        done.wait();
        return -1;
    }
    return done.get();
}

std::string outputPath(const std::string& name) {
    std::filesystem::create_directories(QUADREL_TEST_OUTPUT);
    const std::string path = std::string(QUADREL_TEST_OUTPUT) + "/" + name;
    std::filesystem::remove(path);
    return path;
}

} // namespace

TEST(MainE2E, ThreeFramesWriteAScreenshotOfTheTestPattern) {
    const std::string png = outputPath("e2e-three-frames.png");
    const std::string data = outputPath("e2e-data");
    ASSERT_EQ(runGame({"--frames", "3", "--size", "800x480", "--screenshot", png, "--fixed-step", "--seed", "7",
                       "--data-dir", data}),
              0);
    auto picture = TestFiles::readPicture(png);
    ASSERT_TRUE(picture) << png;
    EXPECT_EQ(picture->width(), 800);
    EXPECT_EQ(picture->height(), 480);
    // The sampled columns are the centres of four 200-pixel quarters of the 800-pixel width, so
    // they depend on the size passed above.
    EXPECT_EQ(picture->pixel(100, 96), TestPattern::kBars[0]);
    EXPECT_EQ(picture->pixel(300, 96), TestPattern::kBars[1]);
    EXPECT_EQ(picture->pixel(500, 96), TestPattern::kBars[2]);
    EXPECT_EQ(picture->pixel(700, 96), TestPattern::kBars[3]);
    EXPECT_EQ(picture->pixel(20, 460), TestPattern::kBackground);
    EXPECT_TRUE(std::filesystem::is_directory(data)) << "the stores' folder is made from --data-dir";
}

TEST(MainE2E, TheScreenshotHasTheRequestedSize) {
    const std::string png = outputPath("e2e-size.png");
    ASSERT_EQ(runGame({"--frames", "1", "--size", "1024x600", "--screenshot", png}), 0);
    auto picture = TestFiles::readPicture(png);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 1024);
    EXPECT_EQ(picture->height(), 600);
}

TEST(MainE2E, BadOptionsExitWithTwoAndHelpWithZero) {
    struct Case {
        std::vector<std::string> args;
        int code;
    };
    const Case cases[] = {
        {{"--frames", "zero"}, 2},
        {{"--size", "10x10"}, 2},
        {{"--unknown"}, 2},
        {{"--help"}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(runGame(c.args), c.code) << c.args[0];
    std::string help;
    EXPECT_EQ(runGame({"--help"}, &help), 0);
    EXPECT_NE(help.find("--screenshot"), std::string::npos) << help;
}

TEST(MainE2E, AScreenshotThatCannotBeWrittenFailsTheRun) {
    // Only the parent folder is created, so the picture's own folder is absent and writing fails.
    const std::string png = outputPath("no-such-folder") + "/shot.png";
    EXPECT_EQ(runGame({"--frames", "1", "--screenshot", png}), 1);
}

/*
 * Runs the built game as a child process and judges it from outside, by its exit code, its
 * standard output and the screenshots it writes. The tests share one path: outputPath prepares a
 * name, runGame starts the executable and waits within a limit, and the picture is then read back
 * from disk.
 */
#include "platform/ChildProcess.h"
#include "platform/Bitmap.h"
#include "support/TestFiles.h"

#include "support/ReferencePicture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <set>
#include <string>
#include <vector>

using platform::ChildProcess;
using platform::TestFiles;

namespace {

constexpr auto TIMEOUT = std::chrono::seconds(60);

// Runs the game with args; its exit code, or -1 when it did not end in time.
int runGame(const std::vector<std::string>& args, std::string* output = nullptr) {
    // The final 0 keeps a value already set, so the environment can still choose other drivers;
    // otherwise the game runs without a display or sound device.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::vector<std::string> argv{QUADREL_EXECUTABLE};
    argv.insert(argv.end(), args.begin(), args.end());
    auto child = ChildProcess::Start(argv, output != nullptr);
    // -2 for a failed start and -1 for a timeout stay apart from the exit codes 0, 1 and 2 that
    // the tests expect.
    if (!child) return -2;
    // Reading and waiting block, so they run on another thread while this one watches the time.
    // Output is read before the wait, since a child facing a full pipe could not finish.
    auto done = std::async(std::launch::async, [&] {
        std::string out = output ? child->readStdout(1 << 20) : std::string();
        int code = child->wait();
        if (output) *output = out;
        return code;
    });
    if (done.wait_for(TIMEOUT) != std::future_status::ready) {
        // The task holds references to this function's locals, so it must end before the return.
        // Terminating the child first is what lets its blocking calls come back.
        child->terminate();
        done.wait();
        return -1;
    }
    return done.get();
}

std::string outputPath(const std::string& name) {
    std::filesystem::create_directories(QUADREL_TEST_OUTPUT);
    const std::string path = std::string(QUADREL_TEST_OUTPUT) + "/" + name;
    // A file left by an earlier run is removed, so a picture found later was written by this one.
    std::filesystem::remove(path);
    return path;
}

} // namespace

// How many distinct colours (to 4 bits a channel) a picture's sampled pixels hold.
size_t colours(const platform::Bitmap& picture) {
    std::set<uint32_t> seen;
    // Sampling each eighth pixel both ways takes 160 x 90 = 14400 pixels of a 1280x720 picture.
    // The mask drops the low four bits, so 0x123456 and 0x1F3F5F both count as 0x103050.
    for (int y = 0; y < picture.height(); y += 8)
        for (int x = 0; x < picture.width(); x += 8) seen.insert(picture.pixel(x, y) & 0xF0F0F0);
    return seen.size();
}

TEST(MainE2E, TheStartPictureGivesWayToTheContentBrowserWithinFiveSeconds) {
    const std::string data = outputPath("e2e-data");
    // Both runs share the seed, step and data folder and differ only in frame count and output
    // file, so a difference between the pictures comes from how far the game has run. 150 frames
    // in the five seconds of the test's name make 30 a second.
    const std::vector<std::string> common{"--size", "1280x720", "--fixed-step", "--seed", "7", "--data-dir", data};
    auto run = [&](const std::string& frames, const std::string& png) {
        std::vector<std::string> args{"--frames", frames, "--screenshot", png};
        args.insert(args.end(), common.begin(), common.end());
        return runGame(args);
    };
    const std::string startPng = outputPath("e2e-start.png"), browserPng = outputPath("e2e-browser.png");
    ASSERT_EQ(run("3", startPng), 0);
    ASSERT_EQ(run("150", browserPng), 0);
    auto start = TestFiles::readPicture(startPng);
    auto browser = TestFiles::readPicture(browserPng);
    // Both pictures must have been read before the lines below dereference them.
    ASSERT_TRUE(start && browser);
    EXPECT_EQ(browser->width(), 1280);
    EXPECT_EQ(browser->height(), 720);
    EXPECT_GT(colours(*start), 20u) << "the start picture is drawn";
    EXPECT_GT(colours(*browser), 20u) << "the browser's frame is not empty";
    EXPECT_GT(platform::ReferencePicture::DifferingShare(*start, *browser), 0.02) << "after 150 frames the start picture has gone";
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
    // Help runs a second time because the loop above checks exit codes without capturing output.
    EXPECT_EQ(runGame({"--help"}, &help), 0);
    EXPECT_NE(help.find("--screenshot"), std::string::npos) << help;
}

TEST(MainE2E, AScreenshotThatCannotBeWrittenFailsTheRun) {
    // outputPath creates only the output folder, not the name it returns, so the screenshot's
    // parent folder does not exist. The expected 1 sets a failed write apart from the 2 for bad
    // options.
    const std::string png = outputPath("no-such-folder") + "/shot.png";
    EXPECT_EQ(runGame({"--frames", "1", "--screenshot", png}), 1);
}

/*
 * Runs tables of argument lists through Options::parse, which fills an Options on success and
 * returns false with an error text on refusal. Options left out keep their defaults, 800 x 480 and
 * unset optionals. The argv form gives the same values after dropping its first element.
 */
#include "platform/Options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Options;

TEST(Options, GoodArgumentListsGiveTheirValues) {
    // Rows are filled by position, so the field order has to match the table. input stands last
    // and has a default, which lets rows without it leave it out.
    struct Case {
        std::vector<std::string> args;
        std::optional<int> frames;
        std::optional<std::string> screenshot;
        int width, height;
        std::optional<std::string> dataDir;
        bool fixedStep;
        std::optional<uint64_t> seed;
        bool help;
        std::optional<std::string> input = {};
    };
    // Empty braces mean an unset optional, so a seed of 0 stays distinct from no seed.
    // 18446744073709551615 is 2^64 - 1, the largest uint64_t.
    const Case cases[] = {
        {{}, {}, {}, 800, 480, {}, false, {}, false},
        {{"--input", "games.txt", "--fixed-step", "--seed", "3"}, {}, {}, 800, 480, {}, true, 3, false, "games.txt"},
        {{"--frames", "3", "--size", "800x480", "--screenshot", "out.png"}, 3, "out.png", 800, 480, {}, false, {}, false},
        {{"--size", "1920x1080", "--fixed-step", "--seed", "42"}, {}, {}, 1920, 1080, {}, true, 42, false},
        {{"--data-dir", "/tmp/q data", "--frames", "1"}, 1, {}, 800, 480, "/tmp/q data", false, {}, false},
        {{"--seed", "0"}, {}, {}, 800, 480, {}, false, 0, false},
        {{"--seed", "18446744073709551615"}, {}, {}, 800, 480, {}, false, 18446744073709551615ull, false},
        {{"--size", "8192x8192"}, {}, {}, 8192, 8192, {}, false, {}, false},
        {{"--frames", "5", "--frames", "7"}, 7, {}, 800, 480, {}, false, {}, false},   // the last one counts
        {{"--help"}, {}, {}, 800, 480, {}, false, {}, true},
    };
    for (const Case& c : cases) {
        // A new Options for each row, or a value left by one row could pass for a default in the
        // next.
        Options o;
        std::string error;
        ASSERT_TRUE(Options::parse(c.args, o, error)) << error;
        EXPECT_EQ(o.frames, c.frames);
        EXPECT_EQ(o.screenshot, c.screenshot);
        EXPECT_EQ(o.width, c.width);
        EXPECT_EQ(o.height, c.height);
        EXPECT_EQ(o.dataDir, c.dataDir);
        EXPECT_EQ(o.fixedStep, c.fixedStep);
        EXPECT_EQ(o.seed, c.seed);
        EXPECT_EQ(o.help, c.help);
        EXPECT_EQ(o.input, c.input);
    }
}

TEST(Options, BadArgumentListsAreRefusedWithAMessageNamingTheOption) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // Several rows sit one step past an accepted value: 800x479 against 800x480, 8193 against
    // 8192, and 2^64 as a seed. A good option in front does not rescue a bad one behind it.
    const Case cases[] = {
        {{"--frames"}, "--frames"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "-3"}, "--frames"},
        {{"--frames", "3x"}, "--frames"},
        {{"--frames", " 3"}, "--frames"},
        {{"--frames", "99999999999"}, "--frames"},
        {{"--size", "800"}, "--size"},
        {{"--size", "x480"}, "--size"},
        {{"--size", "800x"}, "--size"},
        {{"--size", "800x480x2"}, "--size"},
        {{"--size", "640x480"}, "--size"},
        {{"--size", "800x479"}, "--size"},
        {{"--size", "8193x600"}, "--size"},
        {{"--size", "-800x480"}, "--size"},
        {{"--screenshot"}, "--screenshot"},
        {{"--screenshot", ""}, "--screenshot"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--input"}, "--input"},
        {{"--input", ""}, "--input"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--seed", "abc"}, "--seed"},
        {{"--frames", "3", "--bogus"}, "--bogus"},
        {{"frames"}, "frames"},
    };
    for (const Case& c : cases) {
        Options o;
        std::string error;
        // back() needs a non-empty list, so a row without arguments cannot go into this table.
        EXPECT_FALSE(Options::parse(c.args, o, error)) << c.args.back();
        EXPECT_NE(error.find(c.mentions), std::string::npos) << "\"" << error << "\"";
    }
}

TEST(Options, ArgvFormSkipsTheProgramName) {
    // The array has no closing null pointer, so the count of 3, program name included, is what
    // bounds the reading.
    const char* argv[] = {"quadrel", "--frames", "2"};
    Options o;
    std::string error;
    ASSERT_TRUE(Options::parse(3, argv, o, error)) << error;
    EXPECT_EQ(o.frames, 2);
}

/*
 * Runs platform::guard over steps that finish, throw a standard exception or throw something else,
 * and checks the returned flag together with the texts passed to the sink. A second test shows
 * that guard does not undo what a step did before it threw.
 */
#include "platform/Guard.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(Guard, HandsTheTextOfWhatAStepThrowsToItsSinkAndTellsWhetherTheStepRanThrough) {
    struct Case {
        const char* name;
        std::function<void()> step;
        std::string_view unknown;
        bool ranThrough;
        std::vector<std::string> logged;
    };
    const Case cases[] = {
        {"a step that runs through", [] {}, platform::UNKNOWN_ERROR, true, {}},
        {"a standard exception", [] { throw std::runtime_error("no file"); }, platform::UNKNOWN_ERROR, false,
         {"no file"}},
        {"anything else", [] { throw 7; }, platform::UNKNOWN_ERROR, false, {"unknown error"}},
        {"anything else, named by the caller", [] { throw 7; }, platform::UNCAUGHT_ERROR, false, {"Uncaught error"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> logged;
        // The sink copies each text into a string, because a string_view does not own its
        // characters and the comparison comes after guard has returned.
        const bool ran = platform::guard(c.step, [&](std::string_view what) { logged.emplace_back(what); }, c.unknown);
        EXPECT_EQ(ran, c.ranThrough);
        EXPECT_EQ(logged, c.logged);
    }
}

TEST(Guard, WhatTheStepChangedBeforeItThrewStaysChanged) {
    int steps = 0;
    platform::guard([&] { ++steps; throw std::logic_error("late"); }, [](std::string_view) {});
    EXPECT_EQ(steps, 1);
}

} // namespace

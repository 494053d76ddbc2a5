/*
 * Emits signals whose listeners throw and checks that emit carries on to the later listeners while
 * each error text goes to the reporter given to the constructor. When the reporter throws as well,
 * both texts land in one line of the log instead.
 */
#include "platform/GuardedSignal.h"

#include "platform/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(GuardedSignal, AFailingListenerIsReportedAndTheListenersAfterItStillRun) {
    std::vector<std::string> reported;
    platform::GuardedSignal<int> signal([&](const std::string& message) { reported.push_back(message); });
    std::vector<int> heard;
    signal.connect([](int) { throw std::runtime_error("broken listener"); });
    // An int has no what() text, so the fixed words "Uncaught error" take its place in the report.
    signal.connect([](int) { throw 3; });
    signal.connect([&](int value) { heard.push_back(value); });
    signal.emit(7);
    EXPECT_EQ(reported, (std::vector<std::string>{"broken listener", "Uncaught error"}));
    EXPECT_EQ(heard, std::vector<int>{7});
}

TEST(GuardedSignal, AFailingReporterLeavesBothErrorsInTheDebugLog) {
    platform::Log::Capture log;
    platform::GuardedSignal<> signal([](const std::string&) { throw std::runtime_error("reporter down"); });
    bool after = false;
    signal.connect([] { throw std::runtime_error("broken listener"); });
    signal.connect([&] { after = true; });
    signal.emit();
    EXPECT_TRUE(after);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"an error could not be reported (reporter down): broken listener"});
}

} // namespace

#pragma once
// Readable names for the cases of a parameterised suite, so that every test
// name in ctest's list reads as words and stays the same from build to build.
//
//   INSTANTIATE_TEST_SUITE_P(Rules, TimedTween, testing::ValuesIn(CASES), platform::TestNames());
//   INSTANTIATE_TEST_SUITE_P(Keys, TweenColorKey, testing::Values(...), platform::TestNames::by(&ColorKeyCase::key));
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class TestNames {
public:
    /// Names a case by its `name` field, or by the parameter itself where that is a text.
    template <class Param>
    std::string operator()(const testing::TestParamInfo<Param>& info) const {
        if constexpr (requires { info.param.name; })
            return unique(std::string_view(info.param.name), info.index);
        else
            return unique(std::string_view(info.param), info.index);
    }

    /// A name generator that names each case by format(param): a field pointer or any callable giving a text.
    template <class Format>
    static auto by(Format format) {
        return [format](const auto& info) {
            return unique(std::string_view(std::invoke(format, info.param)), info.index);
        };
    }

    /// The text as a valid test name: each run of other characters becomes one underscore,
    /// none at either end; an empty text is "empty".
    static std::string valid(std::string_view text);

    /// valid(text), with "_2", "_3", ... added where an earlier case of the same suite
    /// (index counts from 0 in each suite) already has that name.
    static std::string unique(std::string_view text, std::size_t index);

    /// Whether the name gtest gave one case (the part after the last '/') reads as words:
    /// it holds a letter, so it is no bare index as gtest gives a case without a generator.
    static bool readsAsWords(std::string_view caseName);

    /// The full names ("Prefix/Suite.Test/case") of every parameterised or typed test in this program.
    static std::vector<std::string> parameterised();

    /// Those of parameterised() whose case name (or, for a typed test, suite name) does not read as
    /// words; empty when every one does.
    static std::vector<std::string> unreadable();
};

} // namespace platform

/*
 * Turns free text into test names and searches the registered tests for names without a letter.
 * unique() builds on valid() and remembers the names taken in a static set, so its results depend
 * on the order of the calls.
 */
#include "support/TestNames.h"

#include <set>

namespace platform {

std::string TestNames::valid(std::string_view text) {
    std::string name;
    // A gap is written only once the next letter or digit comes, which keeps underscores off both
    // ends: "--a, b!" becomes "a_b".
    bool gap = false;
    for (const char c : text) {
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (letterOrDigit) {
            if (gap && !name.empty()) name += '_';
            name += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return name.empty() ? "empty" : name;
}

std::string TestNames::unique(std::string_view text, std::size_t index) {
    // GoogleTest names the cases of one suite in order, index 0 first, one suite
    // at a time, all on the main thread before any test runs.
    static std::set<std::string> taken;
    // Index 0 marks a new suite, whose names may repeat those of the suite before.
    if (index == 0) taken.clear();
    const std::string base = valid(text);
    std::string name = base;
    // The suffixed name is checked too: "a", "a", "a_2" become "a", "a_2", "a_2_2".
    for (int n = 2; taken.count(name) != 0; ++n) name = base + "_" + std::to_string(n);
    taken.insert(name);
    return name;
}

bool TestNames::readsAsWords(std::string_view caseName) {
    const size_t slash = caseName.rfind('/');
    // Without a slash the whole name is judged; "Works/12" leaves "12", which holds no letter.
    const std::string_view last = slash == std::string_view::npos ? caseName : caseName.substr(slash + 1);
    for (const char c : last)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    return false;
}

namespace {

// Calls visit(test) for every parameterised or typed test of this program.
template <class Visit>
void eachParameterised(Visit visit) {
    const testing::UnitTest& all = *testing::UnitTest::GetInstance();
    for (int s = 0; s < all.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *all.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo& test = *suite.GetTestInfo(t);
            if (test.value_param() != nullptr || test.type_param() != nullptr) visit(test);
        }
    }
}

std::string fullName(const testing::TestInfo& test) {
    return std::string(test.test_suite_name()) + "." + test.name();
}

} // namespace

std::vector<std::string> TestNames::parameterised() {
    std::vector<std::string> names;
    eachParameterised([&](const testing::TestInfo& test) { names.push_back(fullName(test)); });
    return names;
}

std::vector<std::string> TestNames::unreadable() {
    std::vector<std::string> names;
    eachParameterised([&](const testing::TestInfo& test) {
        const bool badValue = test.value_param() != nullptr && !readsAsWords(test.name());
        // GoogleTest puts the index of a typed test's type into the suite name, so that name is
        // judged here instead of the test's.
        const bool badType = test.type_param() != nullptr && !readsAsWords(test.test_suite_name());
        if (badValue || badType) names.push_back(fullName(test));
    });
    return names;
}

} // namespace platform

// The shared name generator of parameterised suites, and a guard over this
// program's whole list: no case is named by a bare index.
#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using platform::TestNames;

// One text and its cleaned form; name becomes the last part of the test's own name, as in
// ".../words".
struct ValidCase {
    const char* name;
    const char* text;
    const char* expected;
};

class ValidName : public testing::TestWithParam<ValidCase> {};

TEST_P(ValidName, KeepsLettersAndDigitsAndJoinsTheRestWithOneUnderscore) {
    EXPECT_EQ(TestNames::valid(GetParam().text), GetParam().expected);
}

// Each run of unusable bytes becomes one underscore and none stays at the ends: in "a, b -- c"
// both ", " and " -- " shrink to "_". The two bytes of the accented letter and the blank after it
// also make a single one. A text with nothing left becomes "empty", since a test name must not be
// blank.
const ValidCase VALID[] = {
    {"words", "Multi Stack", "Multi_Stack"},
    {"punctuation run", "a, b -- c", "a_b_c"},
    {"nothing at the ends", "  (x) ", "x"},
    {"digits stay", "16:9 wide", "16_9_wide"},
    {"bytes outside ASCII", "caf\xc3\xa9 au lait", "caf_au_lait"},
    {"nothing usable", "--", "empty"},
    {"empty text", "", "empty"},
};
INSTANTIATE_TEST_SUITE_P(Texts, ValidName, testing::ValuesIn(VALID), TestNames());

TEST(UniqueName, ASecondCaseOfTheSameNameGetsANumberAndANewSuiteStartsAfresh) {
    // One suite: index counts 0, 1, 2, ...
    EXPECT_EQ(TestNames::unique("same", 0), "same");
    EXPECT_EQ(TestNames::unique("same", 1), "same_2");
    EXPECT_EQ(TestNames::unique("same!", 2), "same_3") << "the cleaned name is what must be unique";
    // A first use stays unnumbered even at index 3, so the index alone does not add a suffix.
    EXPECT_EQ(TestNames::unique("other", 3), "other");
    // The next suite starts at index 0 again: its names are its own.
    EXPECT_EQ(TestNames::unique("same", 0), "same");
}

// A full case name and whether it should count as readable.
struct WordsCase {
    const char* name;
    const char* caseName;
    bool words;
};

class CaseNameWords : public testing::TestWithParam<WordsCase> {};

TEST_P(CaseNameWords, ABareIndexDoesNotReadAsWords) {
    EXPECT_EQ(TestNames::readsAsWords(GetParam().caseName), GetParam().words) << GetParam().caseName;
}

// What follows the slash decides: "IsWon/0" fails although "IsWon" has letters, and "_2" fails
// because a duplicate's number is no word. A name without a slash is judged as a whole.
const WordsCase WORDS[] = {
    {"index", "IsWon/0", false},
    {"long index", "IsWon/12", false},
    {"index alone", "3", false},
    {"numbered duplicate without words", "IsWon/_2", false},
    {"named case", "IsWon/MultiStack", true},
    {"words with digits", "IsWon/seed_42", true},
    {"plain test", "IsWon", true},
};
INSTANTIATE_TEST_SUITE_P(Names, CaseNameWords, testing::ValuesIn(WORDS), TestNames());

// Checking for two known names first shows that the walk finds cases; with an empty walk the
// second check would pass without testing anything.
TEST(UnitTestNames, EveryParameterisedCaseReadsAsWords) {
    const std::vector<std::string> all = TestNames::parameterised();
    // The walk sees the parameterised suites: this file's own among them.
    EXPECT_NE(std::find(all.begin(), all.end(), "Names/CaseNameWords.ABareIndexDoesNotReadAsWords/index"), all.end());
    EXPECT_NE(std::find(all.begin(), all.end(), "Texts/ValidName.KeepsLettersAndDigitsAndJoinsTheRestWithOneUnderscore/words"),
              all.end());
    std::string list;
    for (const auto& name : TestNames::unreadable()) list += "\n  " + name;
    EXPECT_TRUE(list.empty()) << "give these suites platform::TestNames() as their name generator:" << list;
}

} // namespace

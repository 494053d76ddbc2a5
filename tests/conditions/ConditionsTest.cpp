/*
 * Runs condition texts through the parser and checks both the value of the resulting condition and
 * the lines written to the error log. Most tests are tables over one fixture that stores a few
 * results and a small catalogue, which the exp and minexp terms read. Results are -1 for true and
 * 0 for false. Since a faulty text also falls back to true, -1 alone does not prove that a text
 * was understood; the log check tells the two apart. The last test follows several conditions
 * through a growing set of results.
 */
#include "conditions/Conditions.h"

#include "conditions/ConditionTrue.h"
#include "conditions/NestingGuard.h"
#include "stores/ResultState.h"
#include "stores/Results.h"
#include "platform/Stores.h"
#include "shell/SelectionScreen.h"
#include "support/ErrorLogCapture.h"
#include "support/FakeFolderDesc.h"
#include "support/FakePadDesc.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace quadrel;

namespace {

// Passed to the parser with each table text; a line about a whole faulty text starts with it.
constexpr const char* CONTEXT = "Animals+Cat-4-4-1-0";

// The lines of an error-log text (each message ends with CR LF).
std::vector<std::string> linesOf(const std::string& text) {
    // Text after the last CR LF is dropped: "a\r\nb\r\n" gives "a" and "b", while "a\r\nb" gives
    // only "a".
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// n elements open ... inner ... close nested around inner.
std::string nest(const std::string& open, const std::string& close, int n, const std::string& inner) {
    // With open "<not>", close "<~not>" and n = 2 the result is "<not><not>inner<~not><~not>".
    // Elements in inner add to the depth, so the callers subtract them from the limit.
    std::string text;
    for (int i = 0; i < n; ++i) text += open;
    text += inner;
    for (int i = 0; i < n; ++i) text += close;
    return text;
}

// Stored results: Cat won with 3 stars, Dog with 0, Cow only opened, Owl won with 2;
// the folder "Animals+" opened. The catalogue holds the four objects.
struct ConditionsFixture : ::testing::Test {
    // A member, so it exists before SetUp runs and covers the set-up as well as the test body.
    ErrorLogCapture log;

    void SetUp() override {
        // Comes before the first use of Results, so the storage is chosen before any result is
        // recorded.
        platform::Stores::useMemory();
        Results& r = Results::Instance();
        // A folder's state lies under the same prefix as its objects, so the sums must prove that
        // they leave it out.
        r.setState("Animals+", ResultState::RESULT_STATE_OPENED);
        r.addResult("Animals+Cat", 3, 900, 0, 0);
        r.addResult("Animals+Dog", 0, 10, 0, 0);
        // Opened without a result: Cow adds nothing to exp, but makes minexp over "Animals+" give
        // -1.
        r.setState("Animals+Cow", ResultState::RESULT_STATE_OPENED);
        r.addResult("Birds+Owl", 2, 500, 0, 0);
        // The catalogue is what minexp walks, while exp goes over the stored results; both must
        // list the same objects for the expected numbers below.
        SelectionScreen::setRoot(std::make_shared<FakeFolderDesc>(std::vector<std::shared_ptr<IPadDesc>>{
            std::make_shared<FakePadDesc>("Animals+Cat"), std::make_shared<FakePadDesc>("Animals+Dog"),
            std::make_shared<FakePadDesc>("Animals+Cow"), std::make_shared<FakePadDesc>("Birds+Owl")}));
        // Starts each test with an empty log, so every line found later comes from the test
        // itself.
        ASSERT_EQ(log.text(), "");
    }
};

// ---- well-formed texts ----

struct EvalCase {
    // A text that must parse without a fault, and its value: -1 for true, 0 for false. The name is
    // used in the test's name.
    const char* name;
    std::string text;
    ConditionResult expected;
};

class Evaluates : public ConditionsFixture, public ::testing::WithParamInterface<EvalCase> {};

TEST_P(Evaluates, ToItsResultWithoutALogLine) {
    const EvalCase& c = GetParam();
    auto condition = Conditions::ParseCondition(c.text, CONTEXT);
    ASSERT_NE(condition, nullptr);
    // Evaluated twice to show that evaluation leaves no state behind in the condition.
    EXPECT_EQ(condition->evaluate(Results::Instance()), c.expected) << c.text;
    EXPECT_EQ(condition->evaluate(Results::Instance()), c.expected) << "a second evaluation gives the same";
    // Checked after evaluating, so a line written by either parsing or evaluation fails the case.
    EXPECT_EQ(log.text(), "") << c.text;
}

// From the stored results, exp over "Animals+" is 3 + 0 = 3 and over the empty prefix 3 + 0 + 2 =
// 5. Both terms give -1 for something unfinished, and minexp without objects gives the largest
// 32-bit integer. The limit cases sit exactly on the limits: MAX_DEPTH - 1 nots plus the inner
// true make MAX_DEPTH levels, and the 9 characters of "<or><~or>" plus the blanks make
// MAX_TEXT_LENGTH. They expect 0, which the fallback to true cannot produce. The not case needs an
// odd number of nots, so an odd MAX_DEPTH would flip its result.
INSTANTIATE_TEST_SUITE_P(
    Conditions, Evaluates,
    ::testing::Values(
        // texts that are not parsed at all
        EvalCase{"empty_text", "", -1},
        EvalCase{"plain_word", "true", -1},
        EvalCase{"leading_blank", " <bogus~>", -1},
        EvalCase{"leading_tab", "\t<l~>", -1},
        // true, and, or, not
        EvalCase{"true_closed_by_tilde", "<true~>", -1},
        EvalCase{"true_self_closed", "<true/>", -1},
        EvalCase{"true_ignores_its_children", "<true><bogus~><~true>", -1},
        EvalCase{"empty_and", "<and~>", -1},
        EvalCase{"empty_or", "<or~>", 0},
        EvalCase{"not_true", "<not><true~><~not>", 0},
        EvalCase{"not_not_true", "<not><not><true~><~not><~not>", -1},
        EvalCase{"not_reads_its_first_child_only", "<not><or~><true~><~not>", -1},
        EvalCase{"and_with_one_false", "<and><true~><or~><~and>", 0},
        EvalCase{"and_all_true", "<and><true~><true~><~and>", -1},
        EvalCase{"or_with_one_true", "<or><or~><true~><~or>", -1},
        EvalCase{"or_all_false", "<or><or~><and><or~><~and><~or>", 0},
        // text between elements, attributes, comments and escapes are ignored or read as XML
        EvalCase{"attributes_text_and_comments_ignored", "<and junk='1'> text <true~> more <!-- note --><~and>", -1},
        EvalCase{"declaration_and_attributes",
                 "<?xml version=\"1.0\"?><l a='9'><val b='0'>1<~val><val>2<~val><~l>", -1},
        EvalCase{"character_reference_and_cdata", "<e><val>&#50;<~val><val><![CDATA[2]]><~val><~e>", -1},
        // a declared entity is not expanded: the text stays "&x;", no number
        EvalCase{"declared_entity_not_expanded", "<!DOCTYPE e [<!ENTITY x '1'>]><e><val>&x;<~val><val>1<~val><~e>", 0},
        // "~" and "/" both close
        EvalCase{"slash_and_tilde_both_close", "<ge><val>2</val><val>2<~val><~ge>", -1},
        // a comparison reads its first two terms only
        EvalCase{"comparison_reads_two_terms_only", "<l><val>1<~val><val>2<~val><val>0<~val><~l>", -1},
        // arithmetic
        EvalCase{"empty_add_is_zero", "<e><add~><val>0<~val><~e>", -1},
        EvalCase{"empty_sub_is_zero", "<e><sub~><val>0<~val><~e>", -1},
        EvalCase{"empty_mul_is_one", "<e><mul~><val>1<~val><~e>", -1},
        EvalCase{"empty_div_is_one", "<e><div~><val>1<~val><~e>", -1},
        EvalCase{"sub_from_the_first_term", "<e><sub><val>10<~val><val>3<~val><val>2<~val><~sub><val>5<~val><~e>", -1},
        EvalCase{"div_from_the_first_term", "<e><div><val>12<~val><val>3<~val><val>2<~val><~div><val>2<~val><~e>", -1},
        EvalCase{"div_by_zero_is_infinity", "<g><div><val>1<~val><val>0<~val><~div><val>1000<~val><~g>", -1},
        EvalCase{"nested_arithmetic",
                 "<e><add><mul><val>2<~val><val>3<~val><~mul><sub><val>10<~val><val>4<~val><~sub><~add>"
                 "<val>12<~val><~e>",
                 -1},
        // exp: finished items under the prefix, folders and unfinished objects left out
        EvalCase{"exp_sums_finished_items_under_the_prefix", "<e><exp>Animals+<~exp><val>3<~val><~e>", -1},
        EvalCase{"exp_trims_blanks_around_the_prefix", "<e><exp>\n Animals+Dog \t<~exp><val>0<~val><~e>", -1},
        EvalCase{"exp_of_an_unfinished_object", "<e><exp>Animals+Cow<~exp><val>-1<~val><~e>", -1},
        EvalCase{"exp_of_an_unknown_prefix", "<e><exp>Fish+<~exp><val>-1<~val><~e>", -1},
        EvalCase{"exp_of_the_empty_prefix_counts_everything", "<e><exp~><val>5<~val><~e>", -1},
        // minexp: over the catalogue's objects, -1 once one was never finished
        EvalCase{"minexp_with_an_unfinished_object", "<e><minexp>Animals+<~minexp><val>-1<~val><~e>", -1},
        EvalCase{"minexp_over_a_name_prefix", "<e><minexp>Animals+D<~minexp><val>0<~val><~e>", -1},
        EvalCase{"minexp_of_one_finished_object", "<e><minexp>Birds+<~minexp><val>2<~val><~e>", -1},
        EvalCase{"minexp_without_objects", "<e><minexp>Fish+<~minexp><val>2147483647<~val><~e>", -1},
        // as deep and as long as a text may be
        EvalCase{"deepest_nesting", nest("<not>", "<~not>", NestingGuard::MAX_DEPTH - 1, "<true~>"), 0},
        EvalCase{"deepest_term_nesting",
                 "<ne>" + nest("<add>", "<~add>", NestingGuard::MAX_DEPTH - 2, "<val>1<~val>") + "<val>1<~val><~ne>",
                 0},
        EvalCase{"longest_text", "<or>" + std::string(Conditions::MAX_TEXT_LENGTH - 9, ' ') + "<~or>", 0}),
    platform::TestNames());

// Each comparison over (1, 2), (2, 2), (2, 1), (no number, 1) and (no number, no number).
struct ComparisonCase {
    // The element is both the tag under test and the case's name; expected follows the order of
    // the pairs in the test body.
    const char* element;
    ConditionResult expected[5];
};

class Compares : public ConditionsFixture, public ::testing::WithParamInterface<ComparisonCase> {};

TEST_P(Compares, NumbersAndNotANumber) {
    const ComparisonCase& c = GetParam();
    // "abc", "-" and the empty text are the operands that are not numbers; the last pair has one
    // on each side.
    const char* pairs[5][2] = {{"1", "2"}, {"2", "2"}, {"2", "1"}, {"abc", "1"}, {"-", ""}};
    for (int i = 0; i < 5; ++i) {
        const std::string e = c.element;
        const std::string text =
            "<" + e + "><val>" + pairs[i][0] + "<~val><val>" + pairs[i][1] + "<~val><~" + e + ">";
        // For "l" and the first pair the text is "<l><val>1<~val><val>2<~val><~l>", which gives -1
        // because 1 < 2.
        EXPECT_EQ(Conditions::ParseCondition(text, CONTEXT)->evaluate(Results::Instance()), c.expected[i]) << text;
    }
    // An operand that is not a number is a value, not a fault, so nothing may be logged for it.
    EXPECT_EQ(log.text(), "");
}

// The last two columns follow floating-point rules: a comparison with a value that is not a number
// is false, even for equality, and only "ne" is true.
INSTANTIATE_TEST_SUITE_P(
    Conditions, Compares,
    ::testing::Values(
        ComparisonCase{"l", {-1, 0, 0, 0, 0}},
        ComparisonCase{"le", {-1, -1, 0, 0, 0}},
        ComparisonCase{"g", {0, 0, -1, 0, 0}},
        ComparisonCase{"ge", {0, -1, -1, 0, 0}},
        ComparisonCase{"e", {0, -1, 0, 0, 0}},
        ComparisonCase{"ne", {-1, 0, -1, -1, -1}}),
    platform::TestNames::by(&ComparisonCase::element));

TEST_F(ConditionsFixture, OnlyAnAlwaysTrueRootIsAConditionTrue) {
    // The raw pointer is only compared with null while the parsed condition still lives, until the
    // end of the return statement.
    auto isTrue = [](const std::string& text) {
        return dynamic_cast<ConditionTrue*>(Conditions::ParseCondition(text, CONTEXT).get()) != nullptr;
    };
    EXPECT_TRUE(isTrue(""));
    EXPECT_TRUE(isTrue("<true~>"));
    // Evaluating could not show this difference, since an empty and also gives -1; only the type
    // can.
    EXPECT_FALSE(isTrue("<and~>")) << "true in effect, but a condition of its own";
    EXPECT_FALSE(isTrue("<and><true~><~and>"));
}

// ---- faulty texts ----

struct FaultCase {
    // A text with at least one fault, the value it still gives, and the log it must leave. The
    // value may be 0 where only one element is replaced and the rest is still evaluated.
    const char* name;
    std::string text;
    ConditionResult expected;
    // The error-log lines in order; a line ending in "*" only has to start with the rest.
    std::vector<std::string> lines;
};

class Faulty : public ConditionsFixture, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(Faulty, LogsInOrderAndFallsBackToTrue) {
    const FaultCase& c = GetParam();
    auto condition = Conditions::ParseCondition(c.text, CONTEXT);
    // Even a text that cannot be read yields a condition, so the result can be evaluated without a
    // null check.
    ASSERT_NE(condition, nullptr);
    EXPECT_EQ(condition->evaluate(Results::Instance()), c.expected);
    const auto lines = linesOf(log.text());
    // Stops the test on a different count, because the loop below indexes both lists with the same
    // i.
    ASSERT_EQ(lines.size(), c.lines.size()) << log.text();
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& want = c.lines[i];
        // The emptiness test must come first, as back() on an empty string is undefined. For a
        // starred entry both sides are cut to its length without the star, so the parser's own
        // wording after the prefix stays free.
        if (!want.empty() && want.back() == '*')
            EXPECT_EQ(lines[i].substr(0, want.size() - 1), want.substr(0, want.size() - 1)) << lines[i];
        else
            EXPECT_EQ(lines[i], want);
    }
}

// The expected line for a text rejected as a whole: the context, a colon and a blank, then any
// message.
const std::string WHOLE = std::string(CONTEXT) + ": *";

INSTANTIATE_TEST_SUITE_P(
    Elements, Faulty,
    ::testing::Values(
        // an unknown condition element is true for itself alone
        FaultCase{"unknown_element", "<bogus~>", -1, {"Condition: bogus"}},
        FaultCase{"element_names_are_case_sensitive", "<GE~>", -1, {"Condition: GE"}},
        FaultCase{"unknown_element_inside_and",
                  "<and><bogus~><g><val>1<~val><val>2<~val><~g><~and>", 0, {"Condition: bogus"}},
        FaultCase{"prefixed_element_name", "<not><x:true~><~not>", 0, {"Condition: x:true"}},
        // an unknown term counts 0, not "no number"
        FaultCase{"unknown_term_counts_zero_in_ge", "<ge><bogus~><val>0<~val><~ge>", -1, {"Term: bogus"}},
        FaultCase{"unknown_term_counts_zero_in_l", "<l><bogus~><val>0<~val><~l>", 0, {"Term: bogus"}},
        FaultCase{"unknown_term_inside_arithmetic",
                  "<g><add><val>5<~val><sum~><~add><val>4<~val><~g>", -1, {"Term: sum"}},
        FaultCase{"condition_element_as_term", "<e><ge~><val>0<~val><~e>", -1, {"Term: ge"}},
        // depth first, in document order
        FaultCase{"depth_first_in_document_order",
                  "<and><foo~><ge><bar~><val>0<~val><~ge><or><baz~><~or><~and>", -1,
                  {"Condition: foo", "Term: bar", "Condition: baz"}}),
    platform::TestNames());

// Here one fault discards everything. In not_without_child the empty or beside the fault is false,
// so the and could not be true if only the not were replaced; -1 shows that the whole text was. An
// unknown element met before the fault keeps its own line. The NUL case passes the length 8, since
// the string would otherwise end at the NUL. The depth and length cases are one step past the
// limits accepted above: MAX_DEPTH nots plus the true, and 9 + MAX_TEXT_LENGTH - 8 characters.
INSTANTIATE_TEST_SUITE_P(
    WholeTexts, Faulty,
    ::testing::Values(
        // nothing to evaluate: the whole text is true
        FaultCase{"comparison_with_one_term", "<ge><val>1<~val><~ge>", -1, {WHOLE}},
        FaultCase{"comparison_without_terms", "<l~>", -1, {WHOLE}},
        FaultCase{"comparison_with_one_term_inside_not", "<not><g><val>1<~val><~g><~not>", -1, {WHOLE}},
        FaultCase{"not_without_child", "<and><not~><or~><~and>", -1, {WHOLE}},
        FaultCase{"not_with_only_text", "<not>no element<~not>", -1, {WHOLE}},
        FaultCase{"unknown_element_logged_before_the_fault",
                  "<and><bogus~><e><val>1<~val><~e><~and>", -1, {"Condition: bogus", WHOLE}},
        // not XML, or not one element
        FaultCase{"lone_angle_bracket", "<", -1, {WHOLE}},
        FaultCase{"unclosed_tag", "<ge", -1, {WHOLE}},
        FaultCase{"no_element_name", "<<>>", -1, {WHOLE}},
        FaultCase{"unclosed_element", "<ge><val>1<~val><val>2<~val>", -1, {WHOLE}},
        FaultCase{"mismatched_end_tag", "<ge><val>1<~val><val>2<~val><~le>", -1, {WHOLE}},
        FaultCase{"unclosed_inner_element", "<a><b><~a>", -1, {WHOLE}},
        FaultCase{"unclosed_attribute_quote", "<ge a=\"1><~ge>", -1, {WHOLE}},
        FaultCase{"nul_byte", std::string("<e>\0<~e>", 8), -1, {WHOLE}},
        FaultCase{"invalid_bytes_in_name", "<\xff\xfe\x01~>", -1, {WHOLE}},
        FaultCase{"only_a_comment", "<!-- only a note -->", -1, {WHOLE}},
        FaultCase{"only_a_declaration", "<?xml version=\"1.0\"?>", -1, {WHOLE}},
        FaultCase{"two_root_elements", "<or~><true~>", -1, {WHOLE}},
        // too deep or too long
        FaultCase{"nesting_one_too_deep", nest("<not>", "<~not>", NestingGuard::MAX_DEPTH, "<true~>"), -1, {WHOLE}},
        FaultCase{"term_nesting_one_too_deep",
                  "<ne>" + nest("<add>", "<~add>", NestingGuard::MAX_DEPTH - 1, "<val>1<~val>") + "<val>1<~val><~ne>",
                  -1, {WHOLE}},
        FaultCase{"nesting_far_too_deep", nest("<and>", "<~and>", 100000, ""), -1, {WHOLE}},
        FaultCase{"text_one_too_long",
                  "<or>" + std::string(Conditions::MAX_TEXT_LENGTH - 8, ' ') + "<~or>", -1, {WHOLE}}),
    platform::TestNames());

TEST_F(ConditionsFixture, AFaultyTextIsAConditionTrueNamedByItsContext) {
    // Uses another context than the tables, so the prefix in the log must come from this argument.
    auto condition = Conditions::ParseCondition("<ge><val>1<~val><~ge>", "+Cat-4-4-1-0");
    // The type is checked because a broken comparison that merely evaluated to true would pass a
    // test of the value.
    EXPECT_NE(dynamic_cast<ConditionTrue*>(condition.get()), nullptr);
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix.
    EXPECT_EQ(log.text().rfind("+Cat-4-4-1-0: ", 0), 0u) << log.text();
}

TEST_F(ConditionsFixture, NestingIsCountedAfreshForEachText) {
    const std::string deep = nest("<not>", "<~not>", NestingGuard::MAX_DEPTH, "<true~>");
    // Each parse goes one level too deep and is abandoned at the limit, the point where a level
    // count could fail to be unwound.
    for (int i = 0; i < 3; ++i) Conditions::ParseCondition(deep, CONTEXT);
    // The deepest allowed text must still work. Levels left over would make it fail and give the
    // fallback -1 instead of 0.
    EXPECT_EQ(Conditions::ParseCondition(nest("<not>", "<~not>", NestingGuard::MAX_DEPTH - 1, "<true~>"), CONTEXT)
                  ->evaluate(Results::Instance()),
              0)
        << "a failed parse must not leave levels behind";
}

TEST(ConditionsWithoutView, WriteFaultsToTheDebugLog) {
    // The test's premise: with no view registered, the message has to take the other way out, to
    // standard error.
    ASSERT_EQ(Quadrel3D::Instance(), nullptr);
    ::testing::internal::CaptureStderr();
    auto condition = Conditions::ParseCondition("<bogus~>", CONTEXT);
    // Ends the capture before the evaluation, so the text checked below was written while parsing.
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(condition->evaluate(Results::Instance()), -1);
    // Looks for the message anywhere in the output, as other text may surround it.
    EXPECT_NE(err.find("Condition: bogus"), std::string::npos) << err;
}

// ---- unlocking as the catalogue chains it ----

TEST(ConditionChain, UnlocksAsGamesAreWon) {
    platform::Stores::useMemory();
    // A new instance is needed after the change of storage, so that no result held earlier counts
    // in the steps.
    Results::dropInstance();
    // Only the three animals are in the catalogue. The eel won later is not, yet exp finds it,
    // because it reads the stored results.
    SelectionScreen::setRoot(std::make_shared<FakeFolderDesc>(std::vector<std::shared_ptr<IPadDesc>>{
        std::make_shared<FakePadDesc>("Animals+Cat-4-4-1-0"), std::make_shared<FakePadDesc>("Animals+Dog-3-3-3-0"),
        std::make_shared<FakePadDesc>("Animals+Cow-2-2-2-0")}));
    // Made before the conditions are parsed, so the final check of the log covers their parsing
    // too.
    ErrorLogCapture log;
    // Dog after Cat, Cow after Dog, the folder Birds after Cow or a fish, the bonus once all animals have 3 stars.
    std::shared_ptr<ICondition> conditions[] = {
        Conditions::ParseCondition("<ge><exp>Animals+Cat<~exp><val>0<~val><~ge>", "Animals+Dog-3-3-3-0"),
        Conditions::ParseCondition("<ge><exp>Animals+Dog<~exp><val>0<~val><~ge>", "Animals+Cow-2-2-2-0"),
        Conditions::ParseCondition("<or><ge><exp>Animals+Cow<~exp><val>0<~val><~ge>"
                                   "<ge><exp>Fish+Eel<~exp><val>0<~val><~ge><~or>",
                                   "Birds"),
        Conditions::ParseCondition("<ge><minexp>Animals+<~minexp><val>3<~val><~ge>", "Bonus"),
    };
    // One win and the value of all four conditions after it. The steps build on each other, so
    // their order matters and a row holds only after those above it.
    struct Step {
        const char* item; // null: only opened, never won
        int32_t stars;
        ConditionResult expected[4];
    } steps[] = {
        {nullptr, 0, {0, 0, 0, 0}},
        {"Animals+Cat-4-4-1-0", 0, {-1, 0, 0, 0}}, // a win with 0 stars counts
        {"Animals+Dog-3-3-3-0", 3, {-1, -1, 0, 0}},
        {"Fish+Eel-5-5-1-0", 1, {-1, -1, -1, 0}},
        {"Animals+Cow-2-2-2-0", 3, {-1, -1, -1, 0}}, // Cat has 0 stars still
        {"Animals+Cat-4-4-1-0", 3, {-1, -1, -1, -1}},
    };
    Results& results = Results::Instance();
    // Opened but not won, so exp over Cat is -1 and -1 >= 0 is false; a win with 0 stars gives 0
    // >= 0, which unlocks Dog.
    results.setState("Animals+Cat-4-4-1-0", ResultState::RESULT_STATE_OPENED);
    // The conditions were parsed once, before any result, and must follow the results at each
    // evaluation. For the bonus the smallest of Cat, Dog and Cow counts: after Cow's win that is
    // min(0, 3, 3) = 0, below 3, and after Cat's second win it is 3.
    for (const Step& step : steps) {
        // The first row has no item and checks the state in which Cat is only opened.
        if (step.item) results.addResult(step.item, step.stars, 100, 0, 0);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(conditions[i]->evaluate(Results::Instance()), step.expected[i])
                << "condition " << i << " after " << (step.item ? step.item : "opening Cat");
    }
    EXPECT_EQ(log.text(), "");
    // The catalogue and the results are shared by the whole program, so both are dropped at the
    // end and later code does not meet this test's objects.
    SelectionScreen::setRoot(nullptr);
    Results::dropInstance();
}

} // namespace

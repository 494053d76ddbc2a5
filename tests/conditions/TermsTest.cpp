/*
 * Turns short XML snippets into terms, evaluates them and checks both the value and the text
 * logged along the way. Rows of one table feed a single parameterized test, so a new case needs
 * only a new row. A row passes when the number matches exactly, with NaN standing for "no number",
 * and the log holds precisely the expected text.
 */
#include "conditions/Terms.h"
#include "stores/Results.h"

#include "support/ErrorLogCapture.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <limits>

using namespace quadrel;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

struct TermCase {
    const char* name;
    const char* xml;
    double expected; // NaN: not a number
    // The whole log is compared, so an empty string also demands that nothing was logged.
    const char* log;
};

class TermValue : public ::testing::TestWithParam<TermCase> {};

TEST_P(TermValue, OfTheElement) {
    const TermCase& c = GetParam();
    // Stands ahead of Parse so that messages from parsing as well as from evaluating are caught.
    ErrorLogCapture log;
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(c.xml));
    const double value = Terms::Parse(document.document_element())->evaluate(Results::Instance());
    // NaN equals nothing, not even itself, so EXPECT_EQ would fail on a correct result here.
    if (std::isnan(c.expected))
        EXPECT_TRUE(std::isnan(value)) << c.xml << " gives " << value;
    else
        EXPECT_EQ(value, c.expected) << c.xml;
    EXPECT_EQ(log.text(), c.log);
}

// Values are picked to tell rules apart: 2147483647 + 1 would not fit a signed 32-bit integer, and
// the product of 3 and the unknown Val is 3 * 0 = 0, where skipping the unknown term would give 3.
INSTANTIATE_TEST_SUITE_P(
    Terms, TermValue,
    ::testing::Values(
        // val: the leading real of its text, read like every number of the content lists
        TermCase{"val_leading_real_before_text", "<val> 2.5e1xyz </val>", 25, ""},
        TermCase{"val_between_blanks_and_line_breaks", "<val>\n\t-3\r\n</val>", -3, ""},
        TermCase{"val_plus_sign_without_leading_digit", "<val>+.5</val>", 0.5, ""},
        TermCase{"val_hex_prefix_reads_its_zero", "<val>0x10</val>", 0, ""},
        TermCase{"val_overflow_is_infinity", "<val>1e999</val>", INF, ""},
        TermCase{"val_letters_are_no_number", "<val>abc</val>", NaN, ""},
        TermCase{"val_empty_is_no_number", "<val/>", NaN, ""},
        TermCase{"val_inf_word_is_no_number", "<val>inf</val>", NaN, ""},
        // arithmetic in 64-bit reals
        TermCase{"add_three_terms", "<add><val>1</val><val>2</val><val>3.5</val></add>", 6.5, ""},
        TermCase{"mul_three_terms", "<mul><val>2</val><val>3</val><val>4</val></mul>", 24, ""},
        TermCase{"div_by_zero_is_minus_infinity", "<div><val>-1</val><val>0</val></div>", -INF, ""},
        TermCase{"div_zero_by_zero_is_no_number", "<div><val>0</val><val>0</val></div>", NaN, ""},
        TermCase{"sub_of_no_number_is_no_number", "<sub><val>1</val><val>x</val></sub>", NaN, ""},
        TermCase{"add_beyond_32_bits", "<add><val>2147483647</val><val>1</val></add>", 2147483648.0, ""},
        // an unknown term is 0
        TermCase{"unknown_term_is_zero", "<bogus><val>5</val></bogus>", 0, "Term: bogus\r\n"},
        TermCase{"term_names_are_case_sensitive", "<mul><val>3</val><Val>2</Val></mul>", 0, "Term: Val\r\n"}),
    platform::TestNames());

} // namespace

#include "conditions/Terms.h"

#include "support/ErrorLogCapture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <limits>

using namespace quadrel;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

struct TermCase {
    const char* xml;
    double expected; // NaN: not a number
    const char* log;
};

class TermValue : public ::testing::TestWithParam<TermCase> {};

TEST_P(TermValue, OfTheElement) {
    const TermCase& c = GetParam();
    ErrorLogCapture log;
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(c.xml));
    const double value = Terms::Parse(document.document_element())->evaluate();
    if (std::isnan(c.expected))
        EXPECT_TRUE(std::isnan(value)) << c.xml << " gives " << value;
    else
        EXPECT_EQ(value, c.expected) << c.xml;
    EXPECT_EQ(log.text(), c.log);
}

INSTANTIATE_TEST_SUITE_P(
    Terms, TermValue,
    ::testing::Values(
        // val: the leading real of its text, read like every number of the content lists
        TermCase{"<val> 2.5e1xyz </val>", 25, ""}, TermCase{"<val>\n\t-3\r\n</val>", -3, ""},
        TermCase{"<val>+.5</val>", 0.5, ""}, TermCase{"<val>0x10</val>", 0, ""},
        TermCase{"<val>1e999</val>", INF, ""}, TermCase{"<val>abc</val>", NaN, ""}, TermCase{"<val/>", NaN, ""},
        TermCase{"<val>inf</val>", NaN, ""},
        // arithmetic in 64-bit reals
        TermCase{"<add><val>1</val><val>2</val><val>3.5</val></add>", 6.5, ""},
        TermCase{"<mul><val>2</val><val>3</val><val>4</val></mul>", 24, ""},
        TermCase{"<div><val>-1</val><val>0</val></div>", -INF, ""},
        TermCase{"<div><val>0</val><val>0</val></div>", NaN, ""},
        TermCase{"<sub><val>1</val><val>x</val></sub>", NaN, ""},
        TermCase{"<add><val>2147483647</val><val>1</val></add>", 2147483648.0, ""},
        // an unknown term is 0
        TermCase{"<bogus><val>5</val></bogus>", 0, "Term: bogus\r\n"},
        TermCase{"<mul><val>3</val><Val>2</Val></mul>", 0, "Term: Val\r\n"}));

} // namespace

#include "helper/NumberParse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <cstdint>
#include <limits>
#include <string>

using quadrel::NumberParse;

namespace {

struct IntegerCase {
    const char* field;
    int32_t asInt;
    uint32_t asUint;
};

const IntegerCase INTEGER_CASES[] = {
    {"42", 42, 42},
    {"  \t17", 17, 17},           // leading blanks skipped
    {"+8", 8, 8},
    {"-3", -3, 4294967293u},      // a negative number wraps in an unsigned field
    {"12abc", 12, 12},            // the rest of the field is ignored
    {"7.9", 7, 7},                // a whole-number field stops at the point
    {"", 0, 0},                   // no number reads 0
    {"abc", 0, 0},
    {"-", 0, 0},
    {"- 5", 0, 0},                // no blank between sign and digits
    {"4294967297", 1, 1},         // beyond 32 bits wraps
    {"-2147483648", INT32_MIN, 2147483648u},
};

} // namespace

TEST(NumberParse, WholeNumberFieldsTable) {
    for (const auto& c : INTEGER_CASES) {
        EXPECT_EQ(NumberParse::toInt(c.field), c.asInt) << '"' << c.field << '"';
        EXPECT_EQ(NumberParse::toUint(c.field), c.asUint) << '"' << c.field << '"';
    }
}

TEST(NumberParse, ScanIntegerTellsMissingFromZeroAndSaturates) {
    EXPECT_EQ(NumberParse::scanInteger("0"), 0);
    EXPECT_FALSE(NumberParse::scanInteger(" x").has_value());
    EXPECT_EQ(NumberParse::scanInteger("99999999999999999999999"), INT64_MAX);
    EXPECT_EQ(NumberParse::scanInteger("-99999999999999999999999"), INT64_MIN);
    EXPECT_EQ(NumberParse::scanInteger("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(NumberParse::scanInteger("9223372036854775807"), INT64_MAX);
}

TEST(NumberParse, RealFieldsTable) {
    const struct {
        const char* field;
        double value;
    } cases[] = {
        {"1.5", 1.5},   {"  -0.25", -0.25}, {"+2e3", 2000}, {"1E-2", 0.01}, {".5", 0.5},
        {"5.", 5},      {"3x", 3},          {"1e", 1},      {"2.5,7", 2.5}, {"-1e400", -INFINITY},
        {"1e-400", 0},
        // Where the one-pass read of the usual decimal hands over to the full one.
        {"-5.", -5},    {"1.5e2", 150},     {"-0.25E-1", -0.025}, {"9007199254740993", 9007199254740992.0},
        {"0.1234567890123456789", 0.1234567890123456789}, {"12345678901234567890", 12345678901234567890.0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(NumberParse::toReal(c.field), c.value) << '"' << c.field << '"';
    for (const char* none : {"", " ", "-", ".", "e5", "nan", "inf", "x1"})
        EXPECT_TRUE(std::isnan(NumberParse::toReal(none))) << '"' << none << '"';
}

TEST(NumberParse, RealsReadExactlyAsTheCLibraryReadsThem) {
    // The short-decimal fast path must round exactly like a full conversion.
    std::mt19937_64 random(12345);
    std::uniform_real_distribution<double> mantissa(-1000, 1000);
    std::uniform_int_distribution<int> exponent(-30, 30);
    std::uniform_int_distribution<int> precision(1, 25);
    char text[64];
    const char* formats[] = {"%.*f", "%.*e", "%.*g"};
    for (int i = 0; i < 20000; ++i) {
        const double v = mantissa(random) * std::pow(10.0, exponent(random));
        std::snprintf(text, sizeof text, formats[i % 3], precision(random), v);
        const double expected = std::strtod(text, nullptr);
        const double got = NumberParse::toReal(text);
        ASSERT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << text << " read as " << got;
    }
}

#include "helper/NumberParse.h"

#include <charconv>
#include <cstdlib>
#include <limits>
#include <string>

namespace quadrel {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Skips the leading blanks and the sign; returns whether the number is negative.
bool skipBlanksAndSign(std::string_view& field) {
    size_t i = 0;
    while (i < field.size() && isBlank(field[i])) ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
        negative = field[i] == '-';
        ++i;
    }
    field.remove_prefix(i);
    return negative;
}

} // namespace

std::optional<int64_t> NumberParse::scanInteger(std::string_view field) {
    const bool negative = skipBlanksAndSign(field);
    if (field.empty() || !isDigit(field[0])) return std::nullopt;
    // Accumulate as a negative number so that the lowest 64-bit value fits.
    constexpr int64_t lowest = std::numeric_limits<int64_t>::min();
    int64_t value = 0;
    bool saturated = false;
    for (size_t i = 0; i < field.size() && isDigit(field[i]); ++i) {
        const int digit = field[i] - '0';
        if (saturated) continue;
        if (value < (lowest + digit) / 10) {
            saturated = true;
            value = lowest;
            continue;
        }
        value = value * 10 - digit;
    }
    if (negative) return value;
    if (value == lowest) return std::numeric_limits<int64_t>::max();
    return -value;
}

std::optional<double> NumberParse::scanReal(std::string_view field) {
    const bool negative = skipBlanksAndSign(field);
    const bool startsWithDigit = !field.empty() && isDigit(field[0]);
    const bool startsWithFraction = field.size() > 1 && field[0] == '.' && isDigit(field[1]);
    if (!startsWithDigit && !startsWithFraction) return std::nullopt;
    double value = 0;
    const char* first = field.data();
    const char* last = first + field.size();
    auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone here; strtod gives infinity or zero.
        const std::string copy(first, end);
        value = std::strtod(copy.c_str(), nullptr);
    } else if (ec != std::errc()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

int32_t NumberParse::toInt(std::string_view field) {
    return static_cast<int32_t>(scanInteger(field).value_or(0));
}

uint32_t NumberParse::toUint(std::string_view field) {
    return static_cast<uint32_t>(scanInteger(field).value_or(0));
}

double NumberParse::toReal(std::string_view field) {
    return scanReal(field).value_or(std::numeric_limits<double>::quiet_NaN());
}

} // namespace quadrel

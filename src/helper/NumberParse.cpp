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
inline bool skipBlanksAndSign(std::string_view& field) {
    size_t i = 0;
    // Nearly every field starts with its sign or first digit, both above the blanks.
    if (!field.empty() && static_cast<unsigned char>(field[0]) > ' ') {
        if (field[0] != '+' && field[0] != '-') return false;
    } else {
        while (i < field.size() && isBlank(field[i])) ++i;
    }
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
        negative = field[i] == '-';
        ++i;
    }
    field.remove_prefix(i);
    return negative;
}

} // namespace

size_t NumberParse::readInteger(std::string_view text, int64_t& result) {
    std::string_view field = text;
    const bool negative = skipBlanksAndSign(field);
    if (field.empty() || !isDigit(field[0])) return 0;
    size_t digits = 0;
    while (digits < field.size() && isDigit(field[digits])) ++digits;
    const size_t used = text.size() - field.size() + digits;
    // Up to 18 digits cannot overflow; longer numbers take the saturating path.
    if (digits <= 18) {
        int64_t value = 0;
        for (size_t i = 0; i < digits; ++i) value = value * 10 + (field[i] - '0');
        result = negative ? -value : value;
        return used;
    }
    // Accumulate as a negative number so that the lowest 64-bit value fits.
    constexpr int64_t lowest = std::numeric_limits<int64_t>::min();
    int64_t value = 0;
    for (size_t i = 0; i < digits; ++i) {
        const int digit = field[i] - '0';
        if (value < (lowest + digit) / 10) {
            value = lowest;
            break;
        }
        value = value * 10 - digit;
    }
    if (negative) result = value;
    else result = value == lowest ? std::numeric_limits<int64_t>::max() : -value;
    return used;
}

std::optional<int64_t> NumberParse::scanInteger(std::string_view field) {
    int64_t value = 0;
    if (readInteger(field, value) == 0) return std::nullopt;
    return value;
}

std::optional<double> NumberParse::scanReal(std::string_view field) {
    double value = 0;
    if (readReal(field, value) == 0) return std::nullopt;
    return value;
}

namespace {

constexpr double POWERS[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                              1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr uint64_t EXACT_MANTISSA = uint64_t(1) << 53;

// The digit's value, or 10 or more for any other character.
inline unsigned digitValue(char c) {
    return unsigned(static_cast<unsigned char>(c)) - '0';
}

// The usual decimal, read in one pass: an optional "-", whole digits, and a point with more digits, followed by
// no exponent, of at most 19 digits and a whole number that a double holds exactly. Reads it as the general
// path of readReal does and returns the characters it took, or 0 when the text holds another form.
inline size_t readPlainReal(std::string_view text, double& result) {
    const char* const start = text.data();
    const char* const last = start + text.size();
    const char* p = start;
    const bool negative = p < last && *p == '-';
    if (negative) ++p;
    const char* const whole = p;
    uint64_t mantissa = 0;
    unsigned digit;
    while (p < last && (digit = digitValue(*p)) < 10) {
        mantissa = mantissa * 10 + digit;
        ++p;
    }
    const ptrdiff_t wholeDigits = p - whole;
    if (wholeDigits == 0) return 0;
    ptrdiff_t fractionDigits = 0;
    if (p < last && *p == '.') {
        const char* const fraction = ++p;
        while (p < last && (digit = digitValue(*p)) < 10) {
            mantissa = mantissa * 10 + digit;
            ++p;
        }
        fractionDigits = p - fraction;
    }
    if ((p < last && (*p == 'e' || *p == 'E')) || wholeDigits + fractionDigits > 19 || mantissa > EXACT_MANTISSA)
        return 0;
    const double value = double(mantissa) / POWERS[fractionDigits];
    result = negative ? -value : value;
    return size_t(p - start);
}

// Every other form: blanks, "+", a leading point, an exponent, long or large mantissas. Kept out of readReal so
// that the usual decimal costs no more than its own reading.
[[gnu::noinline]] size_t readAnyReal(std::string_view text, double& result) {
    std::string_view field = text;
    const bool negative = skipBlanksAndSign(field);
    const char* const first = field.data();
    const char* const last = first + field.size();
    const char* p = first;
    // Fast path for the usual short decimals: up to 19 digits make an exact whole
    // number, and scaling it by an exact power of ten is one correctly rounded step.
    uint64_t mantissa = 0;
    int64_t digits = 0;
    while (p < last && isDigit(*p)) {
        mantissa = mantissa * 10 + uint64_t(*p - '0');
        ++digits;
        ++p;
    }
    const bool wholeDigits = digits > 0;
    bool fractionDigits = false;
    int64_t scale = 0;
    if (p < last && *p == '.') {
        const char* q = p + 1;
        while (q < last && isDigit(*q)) {
            mantissa = mantissa * 10 + uint64_t(*q - '0');
            ++q;
        }
        scale = -int64_t(q - (p + 1));
        digits -= scale;
        fractionDigits = scale != 0;
        if (wholeDigits || fractionDigits) p = q;
    }
    if (!wholeDigits && !fractionDigits) return 0;
    if (p < last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        bool expNegative = false;
        if (q < last && (*q == '+' || *q == '-')) expNegative = *q++ == '-';
        if (q < last && isDigit(*q)) {
            int exponent = 0;
            while (q < last && isDigit(*q)) {
                if (exponent < 100000) exponent = exponent * 10 + (*q - '0');
                ++q;
            }
            scale += expNegative ? -exponent : exponent;
            p = q;
        }
    }
    double value = 0;
    if (digits <= 19 && mantissa <= EXACT_MANTISSA && scale >= -22 && scale <= 22) {
        value = scale < 0 ? double(mantissa) / POWERS[-scale] : double(mantissa) * POWERS[scale];
    } else {
        auto [end, ec] = std::from_chars(first, p, value, std::chars_format::general);
        if (ec == std::errc::result_out_of_range) {
            // from_chars leaves the value alone here; strtod gives infinity or zero.
            const std::string copy(first, end);
            value = std::strtod(copy.c_str(), nullptr);
        } else if (ec != std::errc()) {
            return 0;
        }
    }
    result = negative ? -value : value;
    return size_t(p - text.data());
}

} // namespace

size_t NumberParse::readReal(std::string_view text, double& result) {
    if (const size_t used = readPlainReal(text, result)) return used;
    return readAnyReal(text, result);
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

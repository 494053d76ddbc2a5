/*
 * Reads the sign and digits into a 64-bit magnitude, negates that in two's complement if needed
 * and keeps the low 32 bits; the signed reader reinterprets the same bits.
 */
#include "game/StoredNumber.h"

#include <limits>

namespace quadrel {

uint32_t StoredNumber::toUint(std::string_view field) {
    size_t i = 0;
    while (i < field.size() && (field[i] == ' ' || field[i] == '\t' || field[i] == '\r' || field[i] == '\n'))
        ++i;
    bool negative = false;
    // Takes one sign at most, so "--5" stops at the second '-' and reads 0.
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
    // Saturate at the 64-bit limits before wrapping to 32 bits.
    constexpr uint64_t cap = uint64_t(1) << 62;
    uint64_t value = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i)
        if (value < cap) value = value * 10 + uint64_t(field[i] - '0');
    if (value >= cap) value = negative ? uint64_t(1) << 63 : uint64_t(std::numeric_limits<int64_t>::max());
    // "-1" becomes 2^64 - 1, cut to 4294967295, which toInt returns as -1; "4294967297" gives 1.
    return static_cast<uint32_t>(negative ? ~value + 1 : value);
}

int32_t StoredNumber::toInt(std::string_view field) { return static_cast<int32_t>(toUint(field)); }

} // namespace quadrel

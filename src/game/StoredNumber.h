#pragma once
// Decimal numbers in stored texts, read without throwing: leading blanks, an
// optional sign, the digits; the rest of the field is ignored. A field without
// a number reads 0; values outside 32 bits wrap.
#include <cstdint>
#include <string_view>

namespace quadrel {

class StoredNumber {
public:
    /// A signed 32-bit field.
    static int32_t toInt(std::string_view field);
    /// An unsigned 32-bit field; a negative number wraps.
    static uint32_t toUint(std::string_view field);
};

} // namespace quadrel

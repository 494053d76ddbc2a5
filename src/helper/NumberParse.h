#pragma once
// Numbers in content fields (list lines, mesh texts, condition values) are read
// from the start of the field: leading blanks, an optional sign, the digits (for
// reals also a fraction and an exponent); the rest of the field is ignored.
// Nothing here throws: a field without a number is reported as such.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quadrel {

class NumberParse {
public:
    /// The whole number at the start of field, or none when no digit follows the blanks and sign.
    /// Values beyond the 64-bit range saturate at its limits.
    static std::optional<int64_t> scanInteger(std::string_view field);
    /// The real at the start of field, or none when the field holds no number.
    /// "inf" and "nan" are not numbers here; a decimal too large for a double reads as infinity.
    static std::optional<double> scanReal(std::string_view field);
    /// Reads the whole number at the start of text into value; returns the characters it
    /// took (blanks and sign included), 0 when there is none (value is then left alone).
    static size_t readInteger(std::string_view text, int64_t& value);
    /// Reads the real at the start of text into value; returns the characters it took,
    /// 0 when there is none (value is then left alone).
    static size_t readReal(std::string_view text, double& value);
    /// A signed 32-bit field: 0 when it holds no number, larger values wrap to 32 bits.
    static int32_t toInt(std::string_view field);
    /// An unsigned 32-bit field: 0 when it holds no number, a negative number wraps to 32 bits.
    static uint32_t toUint(std::string_view field);
    /// A real field: not-a-number when it holds no number.
    static double toReal(std::string_view field);
};

} // namespace quadrel

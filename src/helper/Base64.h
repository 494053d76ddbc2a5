#pragma once
// Base64 with the standard alphabet. The encoder follows RFC 4648 exactly
// (padding, no line breaks); the decoder is lenient: it never fails and stops
// at the first character that does not belong where it stands.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quadrel {

class Base64 {
public:
    /// Standard Base64 of data: four characters per three bytes, padded with "=".
    static std::string encode(std::span<const uint8_t> data);
    /// The bytes str encodes, up to the first "=" or the first character outside the alphabet.
    static std::vector<uint8_t> decode(std::string_view str);
    /// The 64 character codes of the alphabet.
    static std::vector<int32_t> InitEncodeChar();
    /// 256 entries: the alphabet index of each byte, or -1.
    static std::vector<int32_t> InitDecodeChar();
};

} // namespace quadrel

#pragma once
// The RIPEMD-160 message digest.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quadrel {

class RIPEMD160 {
public:
    /// The digest of the UTF-8 bytes of message as 40 lowercase hex digits; every call starts afresh.
    std::string hash(std::string_view message);

private:
    void compress(const uint8_t* block);

    std::array<uint32_t, 5> _hash{};  // the chaining value
    std::array<uint32_t, 5> _hashA{}; // left line of the compression
    std::array<uint32_t, 5> _hashB{}; // right line of the compression
};

} // namespace quadrel

#pragma once
// The bytes of a store file. Little-endian throughout:
//   "QDST", version (u32, 1), entry count (u32),
//   per entry: key length (u32), value length (u32), key bytes, value bytes,
//   CRC-32 (u32) of everything before it.
// Entries are written in key order; any byte may appear in a key or value. The
// checksum and the exact length catch a truncated or damaged file.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace platform {

class StoreFormat {
public:
    static constexpr uint32_t VERSION = 1;
    /// The file bytes for entries.
    static std::string encode(const std::map<std::string, std::string>& entries);
    /// Parses file bytes into entries; false with a short reason in error when they are
    /// not one complete, intact store file (entries is then left empty).
    static bool decode(std::string_view bytes, std::map<std::string, std::string>& entries, std::string& error);
    /// CRC-32 (the zlib/PNG polynomial) of bytes.
    static uint32_t crc32(std::string_view bytes);
};

} // namespace platform

#include "platform/StoreFormat.h"

#include <array>

namespace platform {

namespace {

constexpr char kMagic[4] = {'Q', 'D', 'S', 'T'};
constexpr size_t kHeader = 12, kTrailer = 4, kEntryHead = 8;

void putU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

uint32_t getU32(std::string_view in, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return v;
}

std::array<uint32_t, 256> makeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

} // namespace

uint32_t StoreFormat::crc32(std::string_view bytes) {
    static const std::array<uint32_t, 256> table = makeCrcTable();
    uint32_t c = 0xFFFFFFFFu;
    for (char ch : bytes) c = table[(c ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string StoreFormat::encode(const std::map<std::string, std::string>& entries) {
    size_t size = kHeader + kTrailer;
    for (const auto& [key, value] : entries) size += kEntryHead + key.size() + value.size();
    std::string out;
    out.reserve(size);
    out.append(kMagic, sizeof kMagic);
    putU32(out, kVersion);
    putU32(out, static_cast<uint32_t>(entries.size()));
    for (const auto& [key, value] : entries) {
        putU32(out, static_cast<uint32_t>(key.size()));
        putU32(out, static_cast<uint32_t>(value.size()));
        out += key;
        out += value;
    }
    putU32(out, crc32(out));
    return out;
}

bool StoreFormat::decode(std::string_view bytes, std::map<std::string, std::string>& entries, std::string& error) {
    entries.clear();
    auto fail = [&](std::string why) {
        entries.clear();
        error = std::move(why);
        return false;
    };
    if (bytes.size() < kHeader + kTrailer) return fail("too short");
    if (bytes.substr(0, 4) != std::string_view(kMagic, 4)) return fail("not a store file");
    const uint32_t version = getU32(bytes, 4);
    if (version != kVersion) return fail("unknown version " + std::to_string(version));
    const size_t bodyEnd = bytes.size() - kTrailer;
    if (crc32(bytes.substr(0, bodyEnd)) != getU32(bytes, bodyEnd)) return fail("checksum mismatch (truncated or damaged)");

    const uint32_t count = getU32(bytes, 8);
    size_t at = kHeader;
    const std::string* previous = nullptr;
    for (uint32_t i = 0; i < count; ++i) {
        if (bodyEnd - at < kEntryHead) return fail("entry " + std::to_string(i) + " runs past the end");
        const size_t keyLen = getU32(bytes, at), valueLen = getU32(bytes, at + 4);
        at += kEntryHead;
        if (keyLen > bodyEnd - at || valueLen > bodyEnd - at - keyLen)
            return fail("entry " + std::to_string(i) + " runs past the end");
        std::string key(bytes.substr(at, keyLen));
        if (previous && !(*previous < key)) return fail("keys out of order");
        auto it = entries.emplace_hint(entries.end(), std::move(key), std::string(bytes.substr(at + keyLen, valueLen)));
        previous = &it->first;
        at += keyLen + valueLen;
    }
    if (at != bodyEnd) return fail("trailing bytes after the last entry");
    return true;
}

} // namespace platform

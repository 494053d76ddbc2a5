/*
 * Packs a sorted map of strings into one self-checking byte string and unpacks it again. Encoding
 * writes header and entries, then appends a checksum of all that came before. Decoding tests size,
 * mark, version and checksum before it reads an entry, then walks the entries with a cursor that
 * must land exactly on the checksum.
 */
#include "platform/StoreFormat.h"

#include <algorithm>

#include <zlib.h>

namespace platform {

namespace {

constexpr char MAGIC[4] = {'Q', 'D', 'S', 'T'};
// The header is mark, version and count at 4 bytes each, so an empty map encodes to 12 + 4 = 16
// bytes.
constexpr size_t HEADER = 12, TRAILER = 4, ENTRY_HEAD = 8;

void putU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

uint32_t getU32(std::string_view in, size_t at) {
    uint32_t v = 0;
    // Without the unsigned char step, a byte such as 0xFF would sign-extend where char is signed
    // and overwrite the higher bytes.
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return v;
}

} // namespace

uint32_t StoreFormat::crc32(std::string_view bytes) {
    // zlib's, which reads several bytes a step: a store of 20,000 records is half a megabyte.
    uLong c = ::crc32(0, nullptr, 0);
    for (size_t at = 0; at < bytes.size();) {
        // zlib takes the length as a uInt, so longer input is fed in pieces of at most 1 GiB.
        const uInt step = uInt(std::min<size_t>(bytes.size() - at, 1u << 30));
        c = ::crc32(c, reinterpret_cast<const Bytef*>(bytes.data() + at), step);
        at += step;
    }
    return static_cast<uint32_t>(c);
}

std::string StoreFormat::encode(const std::map<std::string, std::string>& entries) {
    size_t size = HEADER + TRAILER;
    for (const auto& [key, value] : entries) size += ENTRY_HEAD + key.size() + value.size();
    std::string out;
    out.reserve(size);
    out.append(MAGIC, sizeof MAGIC);
    putU32(out, VERSION);
    putU32(out, static_cast<uint32_t>(entries.size()));
    for (const auto& [key, value] : entries) {
        putU32(out, static_cast<uint32_t>(key.size()));
        putU32(out, static_cast<uint32_t>(value.size()));
        out += key;
        out += value;
    }
    // The checksum is computed before putU32 appends to out, so it does not cover itself.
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
    if (bytes.size() < HEADER + TRAILER) return fail("too short");
    if (bytes.substr(0, 4) != std::string_view(MAGIC, 4)) return fail("not a store file");
    const uint32_t version = getU32(bytes, 4);
    if (version != VERSION) return fail("unknown version " + std::to_string(version));
    const size_t bodyEnd = bytes.size() - TRAILER;
    if (crc32(bytes.substr(0, bodyEnd)) != getU32(bytes, bodyEnd)) return fail("checksum mismatch (truncated or damaged)");

    const uint32_t count = getU32(bytes, 8);
    size_t at = HEADER;
    const std::string* previous = nullptr;
    for (uint32_t i = 0; i < count; ++i) {
        if (bodyEnd - at < ENTRY_HEAD) return fail("entry " + std::to_string(i) + " runs past the end");
        const size_t keyLen = getU32(bytes, at), valueLen = getU32(bytes, at + 4);
        at += ENTRY_HEAD;
        // Subtracting from what is left cannot wrap, since at never passes bodyEnd. With 10 bytes
        // left, a key of 4 leaves 6, so a value of 7 is refused.
        if (keyLen > bodyEnd - at || valueLen > bodyEnd - at - keyLen)
            return fail("entry " + std::to_string(i) + " runs past the end");
        std::string key(bytes.substr(at, keyLen));
        // Strict ordering also refuses duplicate keys, and it makes the end of the map the right
        // insertion hint. The pointer stays good because map nodes do not move.
        if (previous && !(*previous < key)) return fail("keys out of order");
        auto it = entries.emplace_hint(entries.end(), std::move(key), std::string(bytes.substr(at + keyLen, valueLen)));
        previous = &it->first;
        at += keyLen + valueLen;
    }
    if (at != bodyEnd) return fail("trailing bytes after the last entry");
    return true;
}

} // namespace platform

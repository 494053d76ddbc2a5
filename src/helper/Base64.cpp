/*
 * Converts bytes to Base64 text and back through lookup tables that the first call of encode() or
 * decode() builds. encode() packs three bytes into a 24-bit number and looks up its two 12-bit
 * halves, two characters at a time. decode() maps characters back to 6-bit values, where -1 marks
 * a character outside the alphabet and ends the loop over whole groups.
 */
#include "helper/Base64.h"

#include <array>
#include <cstring>

namespace quadrel {

namespace {

constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The tables, built once on first use. pairs holds the two characters of
// every 12-bit group so that the encoder writes two characters per lookup.
struct Tables {
    std::vector<int32_t> encodeChars = Base64::InitEncodeChar();
    std::vector<int32_t> decodeChars = Base64::InitDecodeChar();
    std::array<uint16_t, 4096> pairs{};
    // encodeChars is declared before pairs and initialised before this body runs, which reads it.
    Tables() {
        for (int i = 0; i < 4096; ++i) {
            const char two[2] = {static_cast<char>(encodeChars[i >> 6]), static_cast<char>(encodeChars[i & 63])};
            // Copied as bytes, so the two characters keep their order in memory whatever the byte
            // order of the machine.
            std::memcpy(&pairs[i], two, 2);
        }
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

} // namespace

std::vector<int32_t> Base64::InitEncodeChar() {
    std::vector<int32_t> chars(64);
    for (size_t i = 0; i < 64; ++i) chars[i] = static_cast<unsigned char>(ALPHABET[i]);
    return chars;
}

std::vector<int32_t> Base64::InitDecodeChar() {
    std::vector<int32_t> chars(256, -1);
    for (size_t i = 0; i < 64; ++i) chars[static_cast<unsigned char>(ALPHABET[i])] = static_cast<int32_t>(i);
    return chars;
}

std::string Base64::encode(std::span<const uint8_t> data) {
    const Tables& t = tables();
    const size_t n = data.size();
    // Filled with "=" beforehand, so the tail below writes just the real characters: 4 bytes give
    // (4 + 2) / 3 * 4 = 8 characters, the last two of them left as padding.
    std::string out((n + 2) / 3 * 4, '=');
    const uint8_t* in = data.data();
    char* o = out.data();
    size_t i = 0;
    for (; i + 6 <= n; i += 6, o += 8) {
        // The bytes of "Man" make v = 0x4D616E; its halves 0x4D6 and 0x16E look up "TW" and "Fu".
        const uint32_t v = uint32_t(in[i]) << 16 | uint32_t(in[i + 1]) << 8 | in[i + 2];
        const uint32_t w = uint32_t(in[i + 3]) << 16 | uint32_t(in[i + 4]) << 8 | in[i + 5];
        std::memcpy(o, &t.pairs[v >> 12], 2);
        std::memcpy(o + 2, &t.pairs[v & 0xFFF], 2);
        std::memcpy(o + 4, &t.pairs[w >> 12], 2);
        std::memcpy(o + 6, &t.pairs[w & 0xFFF], 2);
    }
    for (; i + 3 <= n; i += 3, o += 4) {
        const uint32_t v = uint32_t(in[i]) << 16 | uint32_t(in[i + 1]) << 8 | in[i + 2];
        std::memcpy(o, &t.pairs[v >> 12], 2);
        std::memcpy(o + 2, &t.pairs[v & 0xFFF], 2);
    }
    const size_t rest = n - i;
    if (rest > 0) {
        const uint32_t v = uint32_t(in[i]) << 16 | (rest == 2 ? uint32_t(in[i + 1]) << 8 : 0);
        o[0] = static_cast<char>(t.encodeChars[v >> 18]);
        o[1] = static_cast<char>(t.encodeChars[(v >> 12) & 63]);
        if (rest == 2) o[2] = static_cast<char>(t.encodeChars[(v >> 6) & 63]);
    }
    return out;
}

std::vector<uint8_t> Base64::decode(std::string_view str) {
    const std::vector<int32_t>& d = tables().decodeChars;
    const size_t n = str.size();
    // Reading past the end gives -1 like a foreign character, so a short tail needs no length test
    // of its own.
    auto at = [&](size_t k) -> int32_t { return k < n ? d[static_cast<unsigned char>(str[k])] : -1; };
    std::vector<uint8_t> out(n / 4 * 3 + 3);
    size_t o = 0, i = 0;
    // Whole groups of four alphabet characters.
    for (; i + 4 <= n; i += 4, o += 3) {
        const int32_t c1 = at(i), c2 = at(i + 1), c3 = at(i + 2), c4 = at(i + 3);
        // A single -1 makes the whole OR negative.
        if ((c1 | c2 | c3 | c4) < 0) break;
        const uint32_t v = uint32_t(c1) << 18 | uint32_t(c2) << 12 | uint32_t(c3) << 6 | uint32_t(c4);
        out[o] = static_cast<uint8_t>(v >> 16);
        out[o + 1] = static_cast<uint8_t>(v >> 8);
        out[o + 2] = static_cast<uint8_t>(v);
    }
    // The last group: "=" ends decoding, any other character outside the
    // alphabet (the end of the text included) stops it where it stands.
    const int32_t c1 = at(i), c2 = at(i + 1);
    // One leftover character carries 6 bits, too few for a byte, and is dropped.
    if (c1 >= 0 && c2 >= 0) {
        out[o++] = static_cast<uint8_t>(c1 << 2 | c2 >> 4);
        const int32_t c3 = at(i + 2);
        if (c3 >= 0) {
            out[o++] = static_cast<uint8_t>((c2 & 15) << 4 | c3 >> 2);
            const int32_t c4 = at(i + 3);
            if (c4 >= 0) out[o++] = static_cast<uint8_t>((c3 & 3) << 6 | c4);
        }
    }
    out.resize(o);
    return out;
}

} // namespace quadrel

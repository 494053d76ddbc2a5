/*
 * Appends a JPEG stream to _bytes through calls that return the object for chaining. Segments with
 * a payload go through marker(), while coded bits gather in _bitBuffer and reach _bytes a full
 * byte at a time. Segments do not flush that buffer, so flushBits() has to follow the last bits
 * before another marker; otherwise leftover bits would land behind it.
 */
#include "support/JpegBytes.h"

#include <cstddef>

namespace platform {

JpegBytes& JpegBytes::raw(const std::vector<uint8_t>& bytes) {
    _bytes.insert(_bytes.end(), bytes.begin(), bytes.end());
    return *this;
}

JpegBytes& JpegBytes::soi() { return raw({0xFF, 0xD8}); }

JpegBytes& JpegBytes::marker(uint8_t code, const std::vector<uint8_t>& payload) {
    // The length field counts its own two bytes but not the marker's: the 65-byte payload of an
    // 8-bit quantisation table gives 67. Being 16 bits wide, it can describe at most 65533 payload
    // bytes.
    const size_t length = payload.size() + 2;
    raw({0xFF, code, uint8_t(length >> 8), uint8_t(length)});
    return raw(payload);
}

JpegBytes& JpegBytes::quantTable(uint8_t id, uint16_t value, bool sixteenBits) {
    std::vector<uint8_t> p{uint8_t((sixteenBits ? 0x10 : 0) | id)};
    for (int i = 0; i < 64; ++i) {
        if (sixteenBits) p.push_back(uint8_t(value >> 8));
        // In 8-bit form only the low byte of value is kept.
        p.push_back(uint8_t(value));
    }
    return marker(0xDB, p);
}

JpegBytes& JpegBytes::frame(uint8_t code, uint16_t width, uint16_t height, uint8_t components) {
    // The leading 8 is the bits per sample, and JPEG puts height before width.
    std::vector<uint8_t> p{8, uint8_t(height >> 8), uint8_t(height), uint8_t(width >> 8), uint8_t(width), components};
    for (uint8_t c = 1; c <= components; ++c) p.insert(p.end(), {c, 0x11, 0});
    return marker(code, p);
}

JpegBytes& JpegBytes::huffmanTable(uint8_t classAndId, const std::vector<uint8_t>& counts,
                                   const std::vector<uint8_t>& symbols) {
    std::vector<uint8_t> p{classAndId};
    p.insert(p.end(), counts.begin(), counts.end());
    p.insert(p.end(), symbols.begin(), symbols.end());
    return marker(0xC4, p);
}

JpegBytes& JpegBytes::blockTables() {
    // Index i counts the codes of length i + 1.
    std::vector<uint8_t> dc(16, 0), ac(16, 0);
    dc[0] = 1; // "0": category 0
    dc[1] = 1; // "10": category 11
    ac[0] = 1; // "0": end of block
    huffmanTable(0x00, dc, {0, 11});
    return huffmanTable(0x10, ac, {0x00});
}

JpegBytes& JpegBytes::scan(uint8_t components, uint8_t spectralStart, uint8_t spectralEnd, uint8_t high, uint8_t low) {
    std::vector<uint8_t> p{components};
    for (uint8_t c = 1; c <= components; ++c) p.insert(p.end(), {c, 0x00});
    // Both approximation positions share one byte: high 13 and low 12 give 0xDC.
    p.insert(p.end(), {spectralStart, spectralEnd, uint8_t(high << 4 | low)});
    return marker(0xDA, p);
}

JpegBytes& JpegBytes::bits(uint32_t value, int count) {
    for (int i = count - 1; i >= 0; --i) {
        _bitBuffer = _bitBuffer << 1 | ((value >> i) & 1);
        if (++_bitCount == 8) {
            _bytes.push_back(uint8_t(_bitBuffer));
            // Without the stuffed zero a decoder would take the 0xFF for the start of a marker.
            if (uint8_t(_bitBuffer) == 0xFF) _bytes.push_back(0x00);
            _bitBuffer = 0;
            _bitCount = 0;
        }
    }
    return *this;
}

JpegBytes& JpegBytes::blocks(int count, bool rising) {
    for (int i = 0; i < count; ++i) {
        // A rising block takes 2 + 11 + 1 = 14 bits. DC differences add up, so ten such blocks
        // reach 20470.
        if (rising)
            bits(0b10, 2).bits(2047, 11); // category 11, difference +2047
        else
            bits(0, 1);                   // category 0
        bits(0, 1);                       // end of block
    }
    return *this;
}

JpegBytes& JpegBytes::flushBits() {
    // Three pending bits get five ones. On a byte boundary nothing is added, where an unchecked
    // call would append a whole 0xFF.
    if (_bitCount) bits(0xFF, 8 - _bitCount);
    return *this;
}

JpegBytes& JpegBytes::eoi() { return raw({0xFF, 0xD9}); }

std::vector<uint8_t> JpegBytes::ManyScans() {
    JpegBytes j;
    // The Huffman tables are sent once and stay in force for all the scans that follow.
    j.soi().quantTable(0, 1).frame(0xC2, 8, 8, 1).blockTables();
    j.scan(1, 0, 0, 0, 13).bits(0, 1).flushBits();                                    // DC first: difference 0
    for (uint8_t al = 13; al > 0; --al) j.scan(1, 0, 0, al, uint8_t(al - 1)).bits(0, 1).flushBits();   // DC refined
    // Each coefficient takes one first scan and 13 refinements, so 14 scans times 64 coefficients,
    // DC included, make 896. A scan's data is a single 0 bit padded with seven ones, the byte
    // 0x7F.
    for (uint8_t k = 1; k < 64; ++k) {
        j.scan(1, k, k, 0, 13).bits(0, 1).flushBits();                                // AC first: end of band
        for (uint8_t al = 13; al > 0; --al) j.scan(1, k, k, al, uint8_t(al - 1)).bits(0, 1).flushBits();
    }
    return j.eoi().bytes();
}

} // namespace platform

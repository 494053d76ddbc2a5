/*
 * Appends PNG chunks to one growing byte vector, starting from the signature. Header, data and end
 * all go through chunk, which adds length and checksum, and each returns the builder so calls can
 * be chained. Chunk order is left to the caller.
 */
#include "support/PngBytes.h"

#include <zlib.h>

namespace platform {

namespace {

void putU32(std::vector<uint8_t>& out, uint32_t v) {
    // Highest byte first, as PNG wants it: 0x01020304 becomes 01 02 03 04.
    for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}

} // namespace

PngBytes::PngBytes() : _bytes{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A} {}

PngBytes& PngBytes::header(uint32_t width, uint32_t height, uint8_t depth, uint8_t colourType, bool interlaced) {
    std::vector<uint8_t> d;
    putU32(d, width);
    putU32(d, height);
    d.insert(d.end(), {depth, colourType, 0, 0, uint8_t(interlaced ? 1 : 0)});
    return chunk("IHDR", d);
}

PngBytes& PngBytes::chunk(const std::string& type, const std::vector<uint8_t>& data) {
    putU32(_bytes, uint32_t(data.size()));
    // The checksum covers type and data but not the length, so it starts here, after the length is
    // written.
    const size_t crcFrom = _bytes.size();
    _bytes.insert(_bytes.end(), type.begin(), type.end());
    _bytes.insert(_bytes.end(), data.begin(), data.end());
    putU32(_bytes, uint32_t(::crc32(0, _bytes.data() + crcFrom, uInt(_bytes.size() - crcFrom))));
    return *this;
}

PngBytes& PngBytes::data(const std::vector<uint8_t>& scanlines) {
    // size goes in as the room available and comes back as the bytes used, hence the resize below.
    uLongf size = ::compressBound(uLong(scanlines.size()));
    std::vector<uint8_t> packed(size);
    ::compress2(packed.data(), &size, scanlines.data(), uLong(scanlines.size()), 9);
    packed.resize(size);
    return chunk("IDAT", packed);
}

PngBytes& PngBytes::end() { return chunk("IEND", {}); }

PngBytes& PngBytes::spoilChecksum() {
    // The last byte belongs to the checksum only when a chunk was just written, so call this right
    // after the chunk to spoil.
    _bytes.back() ^= 0x01;
    return *this;
}

// A row is one filter byte and 4 bytes per pixel: 4 pixels at width 2 give 2 rows of 9, 18 bytes.
// width must not be 0.
std::vector<uint8_t> PngBytes::rgbaScanlines(const std::vector<uint32_t>& pixels, int width) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (i % size_t(width) == 0) out.push_back(0);   // filter: none
        putU32(out, pixels[i]);
    }
    return out;
}

} // namespace platform

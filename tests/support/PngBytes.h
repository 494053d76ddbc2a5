#pragma once
// Builds PNG files chunk by chunk for decoder tests: good ones of every colour
// type and depth, and crafted ones (bad checksums, palettes too short, data cut
// off, sizes no decoder should believe). Chunk checksums are right unless spoilt.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class PngBytes {
public:
    static constexpr uint8_t GREY = 0, RGB = 2, PALETTE = 3, GREY_ALPHA = 4, RGBA = 6;

    /// The signature alone.
    PngBytes();
    /// The IHDR chunk.
    PngBytes& header(uint32_t width, uint32_t height, uint8_t depth, uint8_t colourType, bool interlaced = false);
    /// Any chunk: type (four letters) and data.
    PngBytes& chunk(const std::string& type, const std::vector<uint8_t>& data);
    /// An IDAT chunk of the scanlines (each with its filter byte first), compressed with zlib.
    PngBytes& data(const std::vector<uint8_t>& scanlines);
    /// The IEND chunk.
    PngBytes& end();
    /// Flips a bit of the last chunk's checksum.
    PngBytes& spoilChecksum();
    /// The file so far.
    const std::vector<uint8_t>& bytes() const { return _bytes; }

    /// The scanlines of an 8-bit RGBA picture with no filtering, from its 0xRRGGBBAA pixels, row-major.
    static std::vector<uint8_t> rgbaScanlines(const std::vector<uint32_t>& pixels, int width);

private:
    std::vector<uint8_t> _bytes;
};

} // namespace platform

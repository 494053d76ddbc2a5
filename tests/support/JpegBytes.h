#pragma once
// Builds JPEG files marker by marker for decoder tests, with hand-made Huffman
// tables and entropy-coded bits, so a test can craft exactly the stream it needs:
// tables that claim too many codes, fill bytes where a decoder may slip, a
// progressive picture without tables, DC values that run away, very many scans.
#include <cstdint>
#include <vector>

namespace platform {

class JpegBytes {
public:
    /// Nothing yet (start with soi(), or with raw() bytes before it).
    JpegBytes() = default;
    /// Bytes as they are (fill bytes, junk).
    JpegBytes& raw(const std::vector<uint8_t>& bytes);
    /// The start-of-image marker.
    JpegBytes& soi();
    /// A quantisation table id whose 64 entries are all value, in 8 or 16 bits.
    JpegBytes& quantTable(uint8_t id, uint16_t value, bool sixteenBits = false);
    /// A start-of-frame marker (0xC0 baseline, 0xC2 progressive) of width x height with
    /// components components (1 or 3), each sampled 1x1 with quantisation table 0.
    JpegBytes& frame(uint8_t marker, uint16_t width, uint16_t height, uint8_t components);
    /// A Huffman table: table class (0 DC, 1 AC) << 4 | id, the counts of codes of length 1..16, the symbols.
    JpegBytes& huffmanTable(uint8_t classAndId, const std::vector<uint8_t>& counts, const std::vector<uint8_t>& symbols);
    /// The tables the blocks below use: DC (id 0) with "0" for a difference of 0 and "10" for the
    /// 11-bit category; AC (id 0) with "0" for the end of the block.
    JpegBytes& blockTables();
    /// A start-of-scan marker over components 1 .. components (each with tables 0), with the
    /// spectral range and successive-approximation bits given.
    JpegBytes& scan(uint8_t components, uint8_t spectralStart = 0, uint8_t spectralEnd = 63, uint8_t high = 0,
                    uint8_t low = 0);
    /// Entropy-coded bits, the high one first; a 0xFF byte gets its stuffing 0x00.
    JpegBytes& bits(uint32_t value, int count);
    /// count blocks coded with blockTables(): each a DC difference (0, or +2047 when rising) and an end of block.
    JpegBytes& blocks(int count, bool rising);
    /// Pads the bits to a whole byte with ones.
    JpegBytes& flushBits();
    /// The end-of-image marker.
    JpegBytes& eoi();
    /// The file so far.
    const std::vector<uint8_t>& bytes() const { return _bytes; }

    /// A legal progression of 896 scans over one 8 x 8 grey block: the DC value and then each of
    /// the 63 AC coefficients alone, each first sent at 1/8192 and refined bit by bit.
    static std::vector<uint8_t> ManyScans();

private:
    JpegBytes& marker(uint8_t code, const std::vector<uint8_t>& payload);

    std::vector<uint8_t> _bytes;
    uint32_t _bitBuffer = 0;
    int _bitCount = 0;
};

} // namespace platform

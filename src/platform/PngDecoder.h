#pragma once
// Decodes one PNG from bytes with libpng, a row at a time, into RGBA.
//
// Made for data from outside: the size is read from the IHDR chunk before
// libpng sees the data; libpng's errors (a bad checksum of a chunk the picture
// needs, damaged compressed data, too little data) end the decode with their
// message; chunks the picture does not need are skipped unread. Palette
// indices past the palette read as opaque black, every time. An interlaced
// picture is decoded whole on the first row asked for (its rows come in seven
// passes), so it must fit in the decoder's memory limit at full size. Each call may jump out of the library on an error; no C++ object
// with a destructor lives in the frames such a jump crosses.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

class PngDecoder {
public:
    /// Whether bytes start with the PNG signature.
    static bool looksLike(std::span<const uint8_t> bytes);
    /// The size written in the IHDR chunk, from the bytes alone; false with the reason in error.
    static bool headerSize(std::span<const uint8_t> bytes, uint32_t& width, uint32_t& height, std::string& error);

    /// The library's structures: defined, and used, in the decoder's source only.
    struct State;

    /// A decoder over bytes, which must outlive it.
    explicit PngDecoder(std::span<const uint8_t> bytes);
    ~PngDecoder();
    PngDecoder(const PngDecoder&) = delete;
    PngDecoder& operator=(const PngDecoder&) = delete;

    /// Reads the chunks up to the picture data and sets the output to 8-bit RGBA; the size in
    /// width and height; no side may exceed maxSide, and an interlaced picture may need at most
    /// memoryLimit bytes. False with the reason in error.
    bool start(int maxSide, size_t memoryLimit, int& width, int& height, std::string& error);
    /// Decodes the next row into row (width * 4 bytes, RGBA); false with the reason in error.
    bool readRow(uint8_t* row, std::string& error);

private:
    bool readWhole(std::string& error);

    std::unique_ptr<State> _state;
    std::span<const uint8_t> _bytes;
    int _width = 0, _height = 0, _nextRow = 0;
    bool _interlaced = false;
    std::vector<uint8_t> _whole;   // an interlaced picture, decoded on the first row asked for
    std::vector<uint8_t*> _wholeRows;
};

} // namespace platform

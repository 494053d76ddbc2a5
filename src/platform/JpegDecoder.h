#pragma once
// Decodes one JPEG from bytes with libjpeg(-turbo), a row at a time, into RGBA.
//
// Made for data from outside: the library's errors and its warnings about
// damaged data end the decode with their message (it never exits, prints or
// guesses on); its working memory and the number of progressive scans are
// capped; the size is known from the header before a pixel is decoded, and a
// large picture is scaled down by 1/2, 1/4 or 1/8 inside the decoder, so it is
// never held at full size. Each call may jump out of the library on an error;
// no C++ object with a destructor lives in the frames such a jump crosses.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace platform {

class JpegDecoder {
public:
    /// Whether bytes start as a JPEG does (a start-of-image marker).
    static bool looksLike(std::span<const uint8_t> bytes);
    /// The most scans a progressive picture may have; more is refused as made to waste time.
    static constexpr int MAX_SCANS = 500;

    /// The library's structures: defined, and used, in the decoder's source only.
    struct State;

    /// A decoder over bytes, which must outlive it.
    explicit JpegDecoder(std::span<const uint8_t> bytes);
    ~JpegDecoder();
    JpegDecoder(const JpegDecoder&) = delete;
    JpegDecoder& operator=(const JpegDecoder&) = delete;

    /// Reads the markers up to the picture data: the picture's size; false with the reason in error.
    bool readHeader(int& width, int& height, std::string& error);
    /// Starts decoding at 1/denominator of the size (1, 2, 4 or 8) with at most memoryLimit bytes of
    /// the decoder's own working memory; the decoded size in width and height. After readHeader.
    bool start(int denominator, size_t memoryLimit, int& width, int& height, std::string& error);
    /// Decodes the next row into row (width * 4 bytes, RGBA, opaque); false with the reason in error.
    bool readRow(uint8_t* row, std::string& error);

private:
    std::unique_ptr<State> _state;
    std::span<const uint8_t> _bytes;
    bool _cmyk = false;   // rows come as CMYK and are turned into RGBA here
    int _width = 0;       // decoded width
};

} // namespace platform

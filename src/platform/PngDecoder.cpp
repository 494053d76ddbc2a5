#include "platform/PngDecoder.h"

#include "platform/Log.h"

#include <cstdio>
#include <cstring>

#include <png.h>

namespace platform {

// Everything the library touches. Plain C data only: a jump out of the library
// lands in a member function of PngDecoder with this struct untouched by C++.
struct PngDecoder::State {
    png_structp png = nullptr;
    png_infop info = nullptr;
    const uint8_t* data = nullptr;
    size_t size = 0, offset = 0;
    char message[256] = {};
    bool failed = false;   // an error left the structures fit only for destroying
    bool started = false;
};

namespace {

constexpr uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

uint32_t bigEndian(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

PngDecoder::State& stateOf(png_structp png, bool io) {
    return *static_cast<PngDecoder::State*>(io ? png_get_io_ptr(png) : png_get_error_ptr(png));
}

// The library's error exit: keep the message and jump back to the call that started the work.
void onError(png_structp png, png_const_charp message) {
    PngDecoder::State& s = stateOf(png, false);
    std::snprintf(s.message, sizeof s.message, "%s", message ? message : "unknown error");
    png_longjmp(png, 1);
}

// Warnings concern chunks the picture does without (a bad checksum of a skipped chunk, say).
void onWarning(png_structp, png_const_charp message) { Log::debug("picture: PNG warning: %s", message); }

void onRead(png_structp png, png_bytep out, size_t count) {
    PngDecoder::State& s = stateOf(png, true);
    if (count > s.size - s.offset) png_error(png, "the data ends early (truncated)");
    std::memcpy(out, s.data + s.offset, count);
    s.offset += count;
}

} // namespace

bool PngDecoder::looksLike(std::span<const uint8_t> bytes) {
    return bytes.size() >= sizeof SIGNATURE && std::memcmp(bytes.data(), SIGNATURE, sizeof SIGNATURE) == 0;
}

bool PngDecoder::headerSize(std::span<const uint8_t> bytes, uint32_t& width, uint32_t& height, std::string& error) {
    // Signature, then the IHDR chunk, which must come first: length 13, type, width, height.
    if (!looksLike(bytes) || bytes.size() < 24) {
        error = "no PNG header";
        return false;
    }
    if (bigEndian(&bytes[8]) != 13 || std::memcmp(&bytes[12], "IHDR", 4) != 0) {
        error = "the PNG does not start with its header chunk";
        return false;
    }
    width = bigEndian(&bytes[16]);
    height = bigEndian(&bytes[20]);
    return true;
}

PngDecoder::PngDecoder(std::span<const uint8_t> bytes) : _state(std::make_unique<State>()), _bytes(bytes) {}

PngDecoder::~PngDecoder() {
    if (_state->png) png_destroy_read_struct(&_state->png, &_state->info, nullptr);
}

bool PngDecoder::start(int maxSide, size_t memoryLimit, int& width, int& height, std::string& error) {
    State& s = *_state;
    if (s.started) {
        error = "decoding started twice";
        return false;
    }
    s.started = true;
    s.data = _bytes.data();
    s.size = _bytes.size();
    s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &s, onError, onWarning);
    if (s.png) s.info = png_create_info_struct(s.png);
    if (!s.png || !s.info) {
        s.failed = true;
        error = "the PNG decoder could not be set up";
        return false;
    }
    if (setjmp(png_jmpbuf(s.png))) {
        s.failed = true;
        error = s.message;
        return false;
    }
    png_set_user_limits(s.png, png_uint_32(maxSide), png_uint_32(maxSide));
    png_set_chunk_cache_max(s.png, 128);
    // Only the chunks that make the picture are read: IHDR, PLTE, tRNS, IDAT, IEND.
    png_set_keep_unknown_chunks(s.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_read_fn(s.png, &s, onRead);
    png_read_info(s.png, s.info);

    png_uint_32 w = 0, h = 0;
    int depth = 0, colourType = 0, interlace = 0;
    png_get_IHDR(s.png, s.info, &w, &h, &depth, &colourType, &interlace, nullptr, nullptr);
    png_set_expand(s.png);      // palette and low bit depths to 8 bits, tRNS to alpha
    png_set_strip_16(s.png);    // 16 bits: the high byte
    if (!(colourType & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(s.png);
    if (!(colourType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(s.png, s.info, PNG_INFO_tRNS))
        png_set_filler(s.png, 0xFF, PNG_FILLER_AFTER);
    _interlaced = png_set_interlace_handling(s.png) > 1;
    if (_interlaced && size_t(w) * size_t(h) * 4 > memoryLimit) {
        s.failed = true;
        error = "interlaced, it needs more decoder memory than the limit allows";
        return false;
    }
    png_read_update_info(s.png, s.info);
    if (png_get_rowbytes(s.png, s.info) != size_t(w) * 4) {
        s.failed = true;
        error = "the rows do not come out as RGBA";
        return false;
    }
    _width = int(w);
    _height = int(h);
    width = _width;
    height = _height;
    return true;
}

bool PngDecoder::readWhole(std::string& error) {
    State& s = *_state;
    _whole.resize(size_t(_width) * size_t(_height) * 4);
    _wholeRows.resize(size_t(_height));
    for (int y = 0; y < _height; ++y) _wholeRows[size_t(y)] = _whole.data() + size_t(y) * size_t(_width) * 4;
    if (setjmp(png_jmpbuf(s.png))) {
        s.failed = true;
        error = s.message;
        return false;
    }
    png_read_image(s.png, _wholeRows.data());
    return true;
}

bool PngDecoder::readRow(uint8_t* row, std::string& error) {
    State& s = *_state;
    if (!s.started || s.failed || _nextRow >= _height) {
        error = "no row left to decode";
        return false;
    }
    if (_interlaced) {
        if (_whole.empty() && !readWhole(error)) return false;
        std::memcpy(row, _wholeRows[size_t(_nextRow++)], size_t(_width) * 4);
        return true;
    }
    if (setjmp(png_jmpbuf(s.png))) {
        s.failed = true;
        error = s.message;
        return false;
    }
    png_read_row(s.png, row, nullptr);
    ++_nextRow;
    return true;
}

} // namespace platform

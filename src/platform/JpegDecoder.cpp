#include "platform/JpegDecoder.h"

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>   // jpeglib.h needs FILE and size_t declared first
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>

namespace platform {

// Everything the library touches. Plain C data only: a jump out of the library
// lands in a member function of JpegDecoder with this struct untouched by C++.
struct JpegDecoder::State {
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    jpeg_progress_mgr progress;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX + 64];
    bool created = false;   // the library's structure exists and must be destroyed
    bool failed = false;    // an error left the structure fit only for destroying
    int stage = 0;          // 1 once the header is read, 2 once decoding started
};

namespace {

JpegDecoder::State& stateOf(j_common_ptr info) { return *static_cast<JpegDecoder::State*>(info->client_data); }

// The library's error exit: keep the message and jump back to the call that started the work.
void onError(j_common_ptr info) {
    JpegDecoder::State& s = stateOf(info);
    const int code = info->err->msg_code;
    if (code == JERR_NO_BACKING_STORE || code == JERR_OUT_OF_MEMORY)
        std::snprintf(s.message, sizeof s.message, "needs more decoder memory than the limit allows");
    else
        (*info->err->format_message)(info, s.message);
    std::longjmp(s.jump, 1);
}

// Level -1 is a warning about damaged data, after which the library would go on with
// made-up pixels: the decode ends there instead. Trace messages (0 and up) are dropped.
void onMessage(j_common_ptr info, int level) {
    if (level < 0) onError(info);
}

// Called between scans and passes: a progressive picture with absurdly many scans is refused.
void onProgress(j_common_ptr info) {
    if (!info->is_decompressor) return;
    JpegDecoder::State& s = stateOf(info);
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > JpegDecoder::MAX_SCANS) {
        std::snprintf(s.message, sizeof s.message, "more than %d scans", JpegDecoder::MAX_SCANS);
        std::longjmp(s.jump, 1);
    }
}

} // namespace

bool JpegDecoder::looksLike(std::span<const uint8_t> bytes) {
    return bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8;
}

JpegDecoder::JpegDecoder(std::span<const uint8_t> bytes) : _state(std::make_unique<State>()), _bytes(bytes) {}

JpegDecoder::~JpegDecoder() {
    if (_state->created) jpeg_destroy_decompress(&_state->info);   // safe at any stage, also after an error
}

bool JpegDecoder::readHeader(int& width, int& height, std::string& error) {
    State& s = *_state;
    if (s.created || _bytes.size() > ULONG_MAX) {
        error = "cannot read the header";
        return false;
    }
    if (setjmp(s.jump)) {
        s.failed = true;
        error = s.message;
        return false;
    }
    s.info.err = jpeg_std_error(&s.errors);
    s.errors.error_exit = onError;
    s.errors.emit_message = onMessage;
    jpeg_create_decompress(&s.info);
    s.created = true;
    s.info.client_data = &s;
    s.progress.progress_monitor = onProgress;
    s.info.progress = &s.progress;
    jpeg_mem_src(&s.info, _bytes.data(), static_cast<unsigned long>(_bytes.size()));
    jpeg_read_header(&s.info, TRUE);
    s.stage = 1;
    width = int(s.info.image_width);
    height = int(s.info.image_height);
    return true;
}

bool JpegDecoder::start(int denominator, size_t memoryLimit, int& width, int& height, std::string& error) {
    State& s = *_state;
    if (s.failed || s.stage != 1) {
        error = "decoding started without a header read";
        return false;
    }
    if (setjmp(s.jump)) {
        s.failed = true;
        error = s.message;
        return false;
    }
    // CMYK and YCCK pictures come out as CMYK (the library makes no RGB of them); all others as RGBA.
    _cmyk = s.info.jpeg_color_space == JCS_CMYK || s.info.jpeg_color_space == JCS_YCCK;
    s.info.out_color_space = _cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    s.info.scale_num = 1;
    s.info.scale_denom = static_cast<unsigned>(denominator);
    s.info.dct_method = JDCT_ISLOW;   // the exact one: the same pixels on every machine
    s.info.mem->max_memory_to_use = static_cast<long>(std::min<size_t>(memoryLimit, LONG_MAX));
    jpeg_start_decompress(&s.info);
    s.stage = 2;
    if (s.info.output_components != 4) {
        s.failed = true;
        std::snprintf(s.message, sizeof s.message, "%d colour channels where 4 were asked for",
                      s.info.output_components);
        error = s.message;
        return false;
    }
    _width = int(s.info.output_width);
    width = _width;
    height = int(s.info.output_height);
    return true;
}

bool JpegDecoder::readRow(uint8_t* row, std::string& error) {
    State& s = *_state;
    if (s.failed || s.stage != 2 || s.info.output_scanline >= s.info.output_height) {
        error = "no row left to decode";
        return false;
    }
    if (setjmp(s.jump)) {
        s.failed = true;
        error = s.message;
        return false;
    }
    JSAMPROW rows[1] = {row};
    if (jpeg_read_scanlines(&s.info, rows, 1) != 1) {
        error = "the decoder gave no row";
        return false;
    }
    if (_cmyk) {
        // Adobe's CMYK pictures store the inks inverted: a channel times black, over 255, is the colour.
        for (int x = 0; x < _width; ++x) {
            uint8_t* p = row + size_t(x) * 4;
            const uint32_t k = p[3];
            for (int c = 0; c < 3; ++c) {
                const uint32_t t = p[c] * k + 128;
                p[c] = uint8_t((t + (t >> 8)) >> 8);
            }
            p[3] = 255;
        }
    }
    return true;
}

} // namespace platform

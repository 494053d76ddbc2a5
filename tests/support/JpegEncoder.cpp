/*
 * Runs libjpeg's compressor from set-up to finish into a memory buffer, feeding it one converted
 * row at a time, and returns a copy of the result.
 */
#include "support/JpegEncoder.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace platform {

std::vector<uint8_t> JpegEncoder::encode(const Bitmap& picture, Kind kind, int quality) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error handler is set before jpeg_create_compress(), which can already report errors.
    info.err = jpeg_std_error(&errors);   // a test aid: an encoder error ends the test run with its message
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = JDIMENSION(picture.width());
    info.image_height = JDIMENSION(picture.height());
    const bool grey = kind == Kind::Grey;
    info.input_components = grey ? 1 : 4;
    // With RGBX the fourth byte of each pixel is skipped.
    info.in_color_space = grey ? JCS_GRAYSCALE : kind == Kind::Cmyk ? JCS_CMYK : JCS_EXT_RGBX;
    // The defaults depend on in_color_space, so it is set first; quality and progression then
    // adjust them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (kind == Kind::Progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    // Sized for four bytes a pixel; grey fills just the first quarter.
    std::vector<uint8_t> row(size_t(picture.width()) * 4);
    while (info.next_scanline < info.image_height) {
        const uint8_t* src = picture.data() + size_t(info.next_scanline) * size_t(picture.width()) * 4;
        for (int x = 0; x < picture.width(); ++x)
            for (int c = 0; c < 4; ++c) {
                if (grey)
                    row[size_t(x)] = src[size_t(x) * 4];
                else
                    row[size_t(x) * 4 + size_t(c)] = src[size_t(x) * 4 + size_t(c)];
            }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // The size is final only after jpeg_finish_compress(). libjpeg allocated the buffer with
    // malloc and leaves it to the caller, hence the copy and the separate free.
    std::vector<uint8_t> bytes(out, out + size);
    jpeg_destroy_compress(&info);
    std::free(out);
    return bytes;
}

} // namespace platform

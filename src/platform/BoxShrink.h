#pragma once
// Shrinks a picture by a whole factor k while its rows arrive one by one,
// averaging each k x k block of source pixels into one (the blocks at the
// right and bottom edges may be smaller). Colours are weighted by alpha, so
// transparent pixels do not darken their neighbours. Holds only the shrunk
// picture and one row of sums, never the picture at full size.
#include "platform/Bitmap.h"

#include <cstdint>
#include <vector>

namespace platform {

class BoxShrink {
public:
    /// A shrink of a width x height picture (both above 0) by factor (at least 1).
    BoxShrink(int width, int height, int factor);
    /// Adds the next source row: width RGBA pixels. Rows past the height are ignored.
    void addRow(const uint8_t* row);
    /// The shrunk picture, ceil(width / factor) x ceil(height / factor); complete once every row is in.
    Bitmap take();

private:
    void emitRow();

    int _width, _height, _factor;
    int _rowsIn = 0;
    Bitmap _out;
    std::vector<uint64_t> _sums;     // per output pixel of the current block row: alpha-weighted R, G, B and alpha
    std::vector<uint32_t> _counts;   // source pixels summed per output pixel
};

} // namespace platform

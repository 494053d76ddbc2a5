/*
 * Averages a picture down while its rows stream in. addRow adds each source row to one row of
 * sums, emitRow turns the sums into an output row and clears them when a block row is complete,
 * and take moves the result out.
 */
#include "platform/BoxShrink.h"

#include <algorithm>

namespace platform {

BoxShrink::BoxShrink(int width, int height, int factor)
    : _width(std::max(1, width)), _height(std::max(1, height)), _factor(std::max(1, factor)),
      _out((_width + _factor - 1) / _factor, (_height + _factor - 1) / _factor),
      _sums(size_t(_out.width()) * 4), _counts(size_t(_out.width())) {}

void BoxShrink::addRow(const uint8_t* row) {
    if (_rowsIn >= _height) return;
    for (int x = 0; x < _width; ++x) {
        const uint8_t* p = row + size_t(x) * 4;
        uint64_t* s = &_sums[size_t(x / _factor) * 4];
        s[0] += uint64_t(p[0]) * p[3];
        s[1] += uint64_t(p[1]) * p[3];
        s[2] += uint64_t(p[2]) * p[3];
        s[3] += p[3];
        _counts[size_t(x / _factor)] += 1;
    }
    ++_rowsIn;
    if (_rowsIn % _factor == 0 || _rowsIn == _height) emitRow();
}

void BoxShrink::emitRow() {
    // _rowsIn already counts the row just added: with height 10 and factor 4 the calls come at 4,
    // 8 and 10 and give rows 0, 1 and 2.
    const int by = (_rowsIn - 1) / _factor;
    uint8_t* q = _out.data() + size_t(by) * size_t(_out.width()) * 4;
    for (int bx = 0; bx < _out.width(); ++bx, q += 4) {
        const uint64_t* s = &_sums[size_t(bx) * 4];
        const uint64_t alphaSum = s[3];
        const uint32_t count = _counts[size_t(bx)];
        // Half the divisor is added to round to nearest. Red 200 at alpha 255 beside a fully
        // transparent pixel stays 200, while alpha becomes (255 + 1) / 2 = 128.
        for (int c = 0; c < 3; ++c) q[c] = alphaSum ? uint8_t((s[c] + alphaSum / 2) / alphaSum) : 0;
        q[3] = count ? uint8_t((alphaSum + count / 2) / count) : 0;
    }
    std::fill(_sums.begin(), _sums.end(), 0);
    std::fill(_counts.begin(), _counts.end(), 0);
}

Bitmap BoxShrink::take() { return std::move(_out); }

} // namespace platform

/*
 * Judges a frame against a stored picture by two measures: the share of clearly wrong pixels and
 * the mean error over all pixels. The first catches a local fault that an average would hide, the
 * second a slight shift of the whole picture that stays under the per-pixel threshold. Expect()
 * gets the first from DifferingPixels(), which also paints the difference map, and sums the second
 * itself. DifferingShare() is a separate, coarser measure that takes samples.
 */
#include "support/ReferencePicture.h"

#include "support/GlTestContext.h"
#include "support/Rgb.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace platform {

void ReferencePicture::Expect(const Bitmap& frame, const std::string& reference, const std::string& name) {
    const std::string path = TestFiles::source(reference);
    if (std::getenv("QUADREL_UPDATE_REFERENCES")) {
        // The ASSERT and SKIP macros return from this function only; the calling test's body goes
        // on after it.
        ASSERT_TRUE(frame.writePng(path)) << path;
        GTEST_SKIP() << "reference written: " << path;
    }
    const int w = frame.width(), h = frame.height();
    const auto want = TestFiles::readPicture(path);
    ASSERT_TRUE(want.has_value()) << "no reference picture " << path << " (QUADREL_UPDATE_REFERENCES=1 writes it)";
    // The sizes must agree before the loops below, which read both pictures with the frame's
    // coordinates.
    ASSERT_EQ(want->width(), w);
    ASSERT_EQ(want->height(), h);
    Bitmap diff(w, h, 0x000000FF);
    const size_t off = DifferingPixels(frame, *want, 48, &diff);
    double total = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb a = Rgb::at(frame, x, y), b = Rgb::at(*want, x, y);
            total += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
    // Saved whether or not the limits below hold, so a passing test leaves its map too.
    gfx::GlTestContext::save(diff, name + "_diff");
    // The limit itself fails: in a 100 × 100 frame 19 differing pixels pass and 20 do not.
    EXPECT_LT(double(off) / (double(w) * h), 0.002) << off << " pixels differ by more than 48";
    EXPECT_LT(total / (double(w) * h), 1.5) << "mean difference";
}

double ReferencePicture::DifferingShare(const Bitmap& a, const Bitmap& b) {
    if (a.width() != b.width() || a.height() != b.height() || a.width() == 0 || a.height() == 0) return 0;
    size_t differ = 0, total = 0;
    for (int y = 0; y < a.height(); y += 4)
        for (int x = 0; x < a.width(); x += 4, ++total) {
            const Rgb p = Rgb::at(a, x, y), q = Rgb::at(b, x, y);
            // The three differences are added here, while DifferingPixels() takes the largest: 20,
            // 20 and 20 make 60 and count here, but would not there at threshold 48.
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 48) ++differ;
        }
    return double(differ) / double(total);
}

size_t ReferencePicture::DifferingPixels(const Bitmap& a, const Bitmap& b, int threshold, Bitmap* diff) {
    if (a.width() != b.width() || a.height() != b.height())
        return std::max(size_t(a.width()) * size_t(a.height()), size_t(b.width()) * size_t(b.height()));
    size_t off = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Rgb p = Rgb::at(a, x, y), q = Rgb::at(b, x, y);
            if (std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > threshold) {
                ++off;
                // Opaque red, with alpha in the lowest byte. The map needs to be at least as large
                // as a.
                if (diff) diff->setPixel(x, y, 0xFF0000FF);
            }
        }
    return off;
}

} // namespace platform

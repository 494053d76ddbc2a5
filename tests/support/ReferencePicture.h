#pragma once
// Compares a rendered frame with its committed reference picture: a few pixels
// may differ (font rasterisers vary a little between versions), none by much on
// average. The frame's difference map is saved beside the test output, and
// QUADREL_UPDATE_REFERENCES=1 writes the frame as the new reference instead.
#include "platform/Bitmap.h"

#include <cstddef>
#include <string>

namespace platform {

class ReferencePicture {
public:
    /// Expects frame to match the picture at the repository path reference; saves name_diff.png.
    static void Expect(const Bitmap& frame, const std::string& reference, const std::string& name);
    /// How many pixels of a and b differ by more than threshold in a colour channel (each of them when the two
    /// are not of one size); with diff, they are marked red on its black.
    static size_t DifferingPixels(const Bitmap& a, const Bitmap& b, int threshold, Bitmap* diff = nullptr);
    /// The share of sampled pixels (every 4th in both directions) whose colour channels differ by more than 48
    /// together; 0 when a picture is empty or the two are not of one size, so that no picture shows no change.
    static double DifferingShare(const Bitmap& a, const Bitmap& b);
};

} // namespace platform

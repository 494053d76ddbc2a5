#pragma once
// The skin's pictures as the controls show them: each packaged skin picture
// (a GFX accessor's path) shared by every control that shows it.
//
// A picture's size is known at once, its pixels are decoded when it is first
// drawn or read, or earlier by DecodeAhead in the spare time of a frame, so the
// screens that are built at launch but not shown cost nothing on the first frame.
// Decoding ahead holds a bounded amount of pixels: the pictures it decoded that
// are not drawn yet (and so not let go) hold at most AHEAD_BYTES; a picture that
// does not fit in what is left waits for its first draw, or for room. Once on the
// GPU the pixels are let go; they are decoded again, the same, when they are
// needed again (after a context loss, or when drawn anew after the texture cache
// let them go).
#include "platform/Bitmap.h"

#include <memory>
#include <string_view>

namespace quadrel {

class SkinPictures {
public:
    /// The picture at a package path; null (and one error-log line per path) when the
    /// package has no such file or it is no picture, and null without a line for an empty path.
    /// A picture whose data proves damaged when it is decoded shows transparent, with one
    /// error-log line then.
    static std::shared_ptr<const platform::Bitmap> Get(std::string_view path);

    /// Pixel bytes that the pictures decoded ahead and not let go since may hold at most.
    static constexpr size_t AHEAD_BYTES = size_t(6) << 20;

    /// Decodes pictures handed out but not yet decoded, in the order they were first asked for,
    /// until budgetMs of wall time have passed (at least one when any is waiting and fits); a
    /// picture that would take the pictures decoded ahead and still held over maxHeldBytes is passed
    /// over and stays waiting. Whether some still wait.
    static bool DecodeAhead(double budgetMs, size_t maxHeldBytes = AHEAD_BYTES);
    /// How many pictures handed out still wait for their first pixels (test and log aid); one whose
    /// pixels were let go once on the GPU waits for nothing.
    static size_t Waiting();
};

} // namespace quadrel

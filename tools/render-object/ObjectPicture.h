#pragma once
// Renders a cut object through the game's own figure and renderer into a
// picture: a mesh text's record (a catalogue solid) with its texture, or a flat
// picture cut into a grid. Needs a current OpenGL 3.3 context; draws into a
// framebuffer of its own of the asked size and binds framebuffer 0 again after.
#include "content/MeshData.h"
#include "platform/Bitmap.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace quadrel {

class ObjectPicture {
public:
    struct Options {
        int width = 256, height = 256;
        float yaw = 0, pitch = 0; // degrees
        bool wires = false;
        double wireThickness = 0; // 0 keeps the cells' own
        uint32_t background = 0xFFFFFF;
        /// Shows only the cells of the lower half along x, so the cut faces show.
        bool halfCut = false;
    };
    /// The picture of record (as MeshTextReader gives it, or a flat record with surfaces "M0" and "M1" when
    /// flat is set) textured with picture; nothing and error set when it cannot be drawn.
    static std::optional<platform::Bitmap> render(std::shared_ptr<MeshData> record,
                                                  std::shared_ptr<platform::Bitmap> picture, bool flat,
                                                  const Options& options, std::string& error);
};

} // namespace quadrel

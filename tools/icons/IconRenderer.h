#pragma once
// A small software renderer for catalogue icons: draws the outer faces of a
// mesh record with its texture, lit and depth-tested, with the cells' wire
// outlines laid softly over them, into a square picture with a transparent
// background. Orthographic, supersampled; the same input gives the same pixels.
#include "content/MeshData.h"
#include "platform/Bitmap.h"

namespace quadrel {

class IconRenderer {
public:
    struct View {
        double yaw = -28;   // degrees about the vertical axis
        double pitch = 22;  // degrees the top is tipped towards the viewer
        int size = 256;     // picture side in pixels
        int supersample = 3;
        double outline = 0.4; // opacity of the cell outlines
    };
    /// Renders record (as MeshTextReader gives it) with texture into a size × size picture.
    static platform::Bitmap render(const MeshData& record, const platform::Bitmap& texture, const View& view);
    /// A flat picture as an icon: scaled to fit size × size, centred, with rounded corners.
    static platform::Bitmap picture(const platform::Bitmap& source, int size);
    /// A contact sheet: the icons in rows of `columns`, on a neutral backdrop.
    static platform::Bitmap sheet(const std::vector<platform::Bitmap>& icons, int columns, int cellSize);
};

} // namespace quadrel

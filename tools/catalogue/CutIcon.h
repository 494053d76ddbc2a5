#pragma once
// Icons the catalogue generator paints itself: a flat object's icon (its
// picture's icon with the outline of every piece drawn over it, the part a
// disc leaves out faded), a folder's icon (the first icons of its content side
// by side across the middle of the button it shows on) and a contact sheet of many icons.
#include "content/MeshData.h"
#include "platform/Bitmap.h"

#include <vector>

namespace quadrel::tools {

class CutIcon {
public:
    /// The icon of a flat object: pictureIcon shows a picture of pictureWidth x pictureHeight
    /// scaled to 92 % of the icon's side and centred; record is the object's cut.
    static platform::Bitmap flat(const platform::Bitmap& pictureIcon, int pictureWidth, int pictureHeight,
                                 const MeshData& record);
    /// Where a folder icon of size x size paints: the inside of the button it shows on, a band half as
    /// high as wide across its middle.
    struct CardBand {
        int x, y, width, height;
    };
    static CardBand cardBand(int size);
    /// A folder icon of size x size from up to four icons, side by side inside cardBand(size);
    /// the rest of the square stays transparent.
    static platform::Bitmap collage(const std::vector<const platform::Bitmap*>& icons, int size);
    /// All icons in rows of columns, each in a cell of cellSize pixels.
    static platform::Bitmap sheet(const std::vector<const platform::Bitmap*>& icons, int columns, int cellSize);
};

} // namespace quadrel::tools

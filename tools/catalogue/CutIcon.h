#pragma once
// Icons the catalogue generator paints itself: a flat object's icon (its
// picture's icon with the outline of every piece drawn over it, the part a
// disc leaves out faded), a folder's icon (the first icons of its content as
// a 2 x 2 collage) and a contact sheet of many icons.
#include "pads/MeshData.h"
#include "platform/Bitmap.h"

#include <vector>

namespace quadrel::tools {

class CutIcon {
public:
    /// The icon of a flat object: pictureIcon shows a picture of pictureWidth x pictureHeight
    /// scaled to 92 % of the icon's side and centred; record is the object's cut.
    static platform::Bitmap flat(const platform::Bitmap& pictureIcon, int pictureWidth, int pictureHeight,
                                 const MeshData& record);
    /// A folder icon of size x size from up to four icons.
    static platform::Bitmap collage(const std::vector<const platform::Bitmap*>& icons, int size);
    /// All icons in rows of columns, each in a cell of cellSize pixels.
    static platform::Bitmap sheet(const std::vector<const platform::Bitmap*>& icons, int columns, int cellSize);
};

} // namespace quadrel::tools

#pragma once
// A contact sheet of the game's own figures, drawn through the game's renderer:
// every solid object of the manifest whole and cut in half (so its inner faces
// show), then every flat picture cut as the first catalogue object that shows it
// on a rectangle grid. Needs a current OpenGL 3.3 context.
#include "platform/Bitmap.h"

#include <string>
#include <vector>

namespace quadrel {

class ContactSheet {
public:
    /// Side of each picture on the sheet, in pixels.
    static constexpr int TILE_SIZE = 256;
    /// Pictures a row: a solid's whole and half-cut pictures stand side by side.
    static constexpr int COLUMNS = 10;

    struct Tile {
        std::string name; // the object, with " cut" for a half-cut solid
        platform::Bitmap picture;
    };
    struct Sources {
        std::string solids;    // the folder of the mesh texts and their manifest.txt
        std::string texture;   // the solid texture
        std::string pictures;  // the folder of the flat pictures
        std::string catalogue; // the catalogue's description, for the grids of the flat pictures
    };
    /// The committed sources under the source tree root.
    static Sources committed(const std::string& root);

    /// Every picture of the sheet, in order; a failure adds a line to errors and leaves its tile out.
    static std::vector<Tile> render(const Sources& sources, std::vector<std::string>& errors);
    /// The tiles in rows of COLUMNS on one picture, on a neutral backdrop.
    static platform::Bitmap sheet(const std::vector<Tile>& tiles);
};

} // namespace quadrel

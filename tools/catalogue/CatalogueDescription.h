#pragma once
// The one description of the built-in catalogue (catalogue.txt): the top
// folder, the folders below it, every object with its source and its cut,
// and the verbatim lines of the special folders. One entry a line, fields
// separated by blanks, "#" starting a comment:
//   top NAME X Y [PICTURE SCALE]
//       PICTURE: the page picture of the top folder's page (a .jpg or .png below assets/), which the
//       folders below show too; SCALE: the button scale of that page (its item cards and its controls)
//   folder PARENT NAME X Y LIST [unlock FOLDER:BASE FOLDER:BASE]
//       PARENT "-" for the top folder; LIST inline, embedded or none (no objects); unlock: the folder
//       opens once a game of either object is won, so each must be one that one player can play
//   solid FOLDER BASE SHAPE MODE LEVEL CHAIN
//       SHAPE names the mesh text Object_/solids/SHAPE.txt of the package
//   flat FOLDER BASE PICTURE CUT MODE LEVEL CHAIN ICON
//       PICTURE names the source picture content/pictures/PICTURE.png; CUT rect:NXxNY or circle:N:THICKNESS;
//       ICON icon or none
//   special FOLDER LINE
//       a verbatim object-list line of a special folder ("levels.ini", "modes.ini")
// CHAIN: "-" (no condition), "true" (the always-true text), "prev" (a game won of the
// nearest object before it in the same list that one player can play: a game of two
// stores no stars), FOLDER:BASE (a game of that object won, one that one player can
// play) or "auto" ("-" for the first three of the list, else "prev").
// Every list is ordered by pad count, easiest first (objects of equal count keep
// their order); LEVEL "auto" spreads the five levels evenly over that order.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quadrel::tools {

class CatalogueDescription {
public:
    struct Folder {
        std::string parent;  ///< parent folder's name; empty for the top folder's children
        std::string name;
        int x = 0, y = 0;
        std::string list;    ///< "inline", "embedded" or "none"
        std::vector<std::string> unlock;  ///< FOLDER:BASE references, or-ed
        int line = 0;
    };
    struct Object {
        bool solid = false;
        std::string folder, base, source;  ///< source: the shape or the picture name
        std::string form;                  ///< "mesh", "rect" or "circle"
        uint32_t nx = 0, ny = 0;           ///< the cut of a flat object (circle: nx = ny = N)
        std::string thickness;             ///< the text after "circle," for a disc
        std::string mode, level, chain;
        bool icon = true;
        int line = 0;
    };
    struct Special {
        std::string folder, line;
    };

    /// Reads a description; nothing and error (naming the line) when it is faulty.
    static std::optional<CatalogueDescription> Parse(std::string_view text, std::string& error);

    std::string top;
    int topX = 0, topY = 0;
    std::string topPicture;      ///< below assets/; empty: the top folder has no picture of its own
    double topButtonScale = 1;   ///< the button scale of the top folder's picture
    std::vector<Folder> folders;    ///< in description order
    std::vector<Object> objects;    ///< in description order
    std::vector<Special> specials;  ///< in description order

    /// The folder of that name, or null.
    const Folder* folder(std::string_view name) const;
    /// The index of a difficulty level id ("verysimple" 0 ... "veryhard" 4), or -1.
    static int LevelIndex(std::string_view level);
};

} // namespace quadrel::tools

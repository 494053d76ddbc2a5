#pragma once
// The solid objects of the catalogue: each a named shape on its grid of cells,
// easy ones first. Shapes are modelled in cell units: a grid of px × py × pz
// cells spans x in [-px/2, px/2], y in [-py/2, py/2], z in [-pz/2, pz/2];
// x points right, y up, and the front faces the viewer at -z.
#include "cutter/Cutter.h"
#include "cutter/Shape.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace quadrel {

class ShapeLibrary {
public:
    struct Entry {
        std::string name;
        std::array<int, 3> grid;
        std::function<Shape()> make;
        int steps = 0; // sub-cubes per cell side; 0 chooses by grid size
        double seamSnap = 0;   // see Cutter::Options
        double latticeSnap = 0; // 0 keeps the cutter's own
    };
    /// Every solid object, in catalogue order.
    static const std::vector<Entry>& all();
    /// The entry named name, or null.
    static const Entry* find(const std::string& name);
    /// Sub-cubes per cell side for an entry: its own, or one fitting its grid.
    static int stepsFor(const Entry& entry);
    /// The cutter's options for an entry.
    static Cutter::Options optionsFor(const Entry& entry);
};

} // namespace quadrel

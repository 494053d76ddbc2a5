#pragma once
// Cuts a solid into a px × py × pz grid of cells and writes the mesh text of
// the result. Each cell is polygonised on a fine grid of its own (marching
// tetrahedra on `steps` sub-cubes per side), clipped to the cell's box:
//  - the solid's surface inside the cell is the cell's outer group "M";
//  - where the solid meets a side of the cell, a cap closes it: towards a
//    neighbour cell that holds solid the cap is an inner group named by the
//    neighbour's grid position "i_j_k" (the neighbour has the mirror cap);
//    on the grid's border, or towards a cell left empty, the cap is outer;
//  - the wire outline runs along the cell's boundary: where the surface
//    crosses the cell's sides and along the cell's edges inside the solid.
// A cell that the solid fills less than `minFill` of is left empty (with the
// solid cut away there), so no sliver becomes a pad. Same input, same bytes.
#include "cutter/Shape.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quadrel {

class Cutter {
public:
    struct Options {
        int steps = 8;         // sub-cubes along each side of a cell
        double minFill = 0.03; // least filled share of a cell that keeps it
        /// Paint seams run exactly where the paints meet; with seamSnap > 0, one that passes within that share of
        /// an edge of a corner moves onto the corner (for shapes whose seams run too near the lattice otherwise).
        double seamSnap = 0;
        /// A lattice point nearer the surface than this share of a lattice edge moves onto it (no sliver then
        /// starts a hair's breadth from it); a crossing nearer than crossingMerge to a point that stays is that point.
        double latticeSnap = 0.12;
        double crossingMerge = 0.08;
    };
    struct Result {
        std::string text;        // the mesh text, CR LF line ends
        int cells = 0;           // cells with solid
        int surfaceCells = 0;    // of them, cells with an outer face
        size_t vertices = 0;
        size_t triangles = 0;
        std::vector<double> fill; // filled share of each cell, in cell-index order
    };

    /// Cuts shape on a grid of `grid` cells of edge `cellSize`, centred on the origin.
    static Result cut(const Shape& shape, std::array<int, 3> grid, double cellSize, const Options& options);
};

} // namespace quadrel

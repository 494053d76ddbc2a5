#pragma once
// Ray tests against the triangles of the cut figure's cells: one triangle of
// the figure's vertex list, the line of sight between two points past the
// placed cells inside the slice intervals, and the pointer's ray through the
// view. Every point is in the cell container's frame. A FigureRays only reads
// the cells and the vertex list it is made over; the figure (PaddedObject)
// makes one for each question.
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "figure/CellGrid.h"

namespace gfx {
class View;
}

namespace quadrel {

class FigureRays {
public:
    /// Ray tests over cells whose face groups index vertices (three reals per vertex).
    FigureRays(const CellGrid::Cells& cells, const std::vector<double>& vertices)
        : _cells(cells), _vertices(vertices) {}

    /// True when the ray from p0 toward p1 (and on beyond it) meets the triangle whose vertices stand at
    /// i0, i1 and i2 of the vertex list (vertex index × 3); false for a position beyond the list.
    bool checkIfRayHits(const glm::dvec3& p0, const glm::dvec3& p1, uint32_t i0, uint32_t i1, uint32_t i2) const;
    /// True when no placed cell inside the slice intervals blocks the line from point toward dest.
    bool checkIfPointIsVisible(const glm::dvec3& point, const glm::dvec3& dest) const;
    /// True when the pointer's ray through view pixel (viewX, viewY), brought into the cell container's frame
    /// by toCells, meets a placed cell inside the intervals.
    bool getMouseOver(const gfx::View& view, double viewX, double viewY, const glm::dmat4& toCells) const;

private:
    bool cellHit(const PadObj& cell, const glm::dvec3& p0, const glm::dvec3& p1) const;

    const CellGrid::Cells& _cells;
    const std::vector<double>& _vertices;
};

} // namespace quadrel

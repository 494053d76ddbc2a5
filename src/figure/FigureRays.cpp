/*
 * Answers ray questions by running over the cells' triangles until the first hit. The
 * line-of-sight test first discards cells by their bounding boxes, while the pointer test goes
 * straight to the triangles; both skip cells that are not placed or not inside the slice
 * intervals. The cells and vertices are held by reference and must outlive the object.
 */
#include "figure/FigureRays.h"

#include <algorithm>

#include "gfx/View.h"
#include "figure/FigureConstants.h"
#include "figure/RayTriangle.h"
#include "figure/PadSubMesh.h"

namespace quadrel {

namespace {

// True when the four values all have the same strict sign as the first.
bool sameSide(double k0, double k1, double k2, double k3) { return k0 * k1 > 0 && k0 * k2 > 0 && k0 * k3 > 0; }

} // namespace

// The indices are offsets of a vertex's x, so y and z must fit too: in a list of 9 values offset 6
// passes and 9 is refused.
bool FigureRays::checkIfRayHits(const glm::dvec3& p0, const glm::dvec3& p1, uint32_t i0, uint32_t i1,
                                uint32_t i2) const {
    const std::vector<double>& v = _vertices;
    if (size_t(std::max({i0, i1, i2})) + 2 >= v.size()) return false;
    auto at = [&](uint32_t i) { return glm::dvec3(v[i], v[i + 1], v[i + 2]); };
    return RayTriangle::hits(p0, p1, at(i0), at(i1), at(i2));
}

// True when any triangle of any face group of cell, hidden ones too, meets the ray from p0 toward p1.
bool FigureRays::cellHit(const PadObj& cell, const glm::dvec3& p0, const glm::dvec3& p1) const {
    for (const auto& mesh : cell.meshes) {
        const auto& idx = mesh->indexData();
        if (!idx) continue;
        for (size_t t = 0; t + 2 < idx->size(); t += 3)
            if (checkIfRayHits(p0, p1, (*idx)[t] * 3, (*idx)[t + 1] * 3, (*idx)[t + 2] * 3)) return true;
    }
    return false;
}

bool FigureRays::checkIfPointIsVisible(const glm::dvec3& point, const glm::dvec3& dest) const {
    const glm::dvec3 d = dest - point;
    for (const auto& cell : _cells) {
        if (!cell->placed || cell->clipped != 1) continue;
        // The margin gives even a cell that is flat along an axis a box with some thickness.
        const glm::dvec3 lo = cell->_min - 0.1, hi = cell->_max + 0.1;
        // When both ends lie beyond the same face of the box, the stretch between them cannot
        // touch it.
        bool apart = false;
        for (int a = 0; a < 3; ++a)
            if ((point[a] < lo[a] && dest[a] < lo[a]) || (point[a] > hi[a] && dest[a] > hi[a])) apart = true;
        if (apart) continue;
        // Looks along x and tells on which side of the line a box corner lies; four corners
        // strictly on one side mean a miss. The next two do the same along y and z. For a line
        // from (0, 0, 0) to (0, 0, 10) and a box with x from 5 to 6, zx gives -50 and -60, so the
        // cell is skipped. A corner exactly on the line gives 0 and leaves the decision to the
        // triangles.
        auto yz = [&](double Y, double Z) { return d.z * (Y - dest.y) - d.y * (Z - dest.z); };
        if (sameSide(yz(lo.y, lo.z), yz(hi.y, lo.z), yz(lo.y, hi.z), yz(hi.y, hi.z))) continue;
        auto zx = [&](double Z, double X) { return d.x * (Z - dest.z) - d.z * (X - dest.x); };
        if (sameSide(zx(lo.z, lo.x), zx(hi.z, lo.x), zx(lo.z, hi.x), zx(hi.z, hi.x))) continue;
        auto xy = [&](double X, double Y) { return d.y * (X - dest.x) - d.x * (Y - dest.y); };
        if (sameSide(xy(lo.x, lo.y), xy(hi.x, lo.y), xy(lo.x, hi.y), xy(hi.x, hi.y))) continue;
        if (cellHit(*cell, point, dest)) return false;
    }
    return true;
}

// Both ends are moved into the cells' frame and w is dropped, so toCells must be affine. The
// result tells whether something is hit, not which cell or the nearest one.
bool FigureRays::getMouseOver(const gfx::View& view, double viewX, double viewY, const glm::dmat4& toCells) const {
    const glm::dvec3 p(view.camera().scenePosition());
    const glm::dvec3 q(view.unproject(float(viewX), float(viewY)));
    const glm::dvec3 far = p + (q - p) * (10.0 * FigureConstants::DIST);
    const glm::dvec3 p0(toCells * glm::dvec4(p, 1.0)), p1(toCells * glm::dvec4(far, 1.0));
    for (const auto& cell : _cells)
        if (cell->placed && cell->clipped == 1 && cellHit(*cell, p0, p1)) return true;
    return false;
}

} // namespace quadrel

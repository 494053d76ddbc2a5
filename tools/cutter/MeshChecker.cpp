/*
 * Judges a finished mesh and returns counts plus readable messages. A first pass over the cells
 * tests each triangle by itself and records which cells hold triangles, which have outer ones and
 * which cells they face. The later steps read those records, so that pass has to come first:
 * normals and paints are checked on the collected outer triangles, then links between cells are
 * checked for a mirror and for connectedness. The steps report through one shared callback.
 */
#include "cutter/MeshChecker.h"

#include "cutter/PaintAtlas.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>

namespace quadrel {

namespace {

// Cells reachable from start through links between cells for which member holds.
template <typename Member>
std::vector<char> reach(const std::vector<std::vector<int>>& links, int start, Member member) {
    // Depth-first walk. The start is marked without asking member, so callers pass one that
    // already satisfies it. Marking on push rather than on pop keeps a cell from being stacked
    // twice.
    std::vector<char> seen(links.size(), 0);
    std::vector<int> stack = {start};
    seen[size_t(start)] = 1;
    while (!stack.empty()) {
        const int c = stack.back();
        stack.pop_back();
        for (int n : links[size_t(c)])
            if (member(n) && !seen[size_t(n)]) {
                seen[size_t(n)] = 1;
                stack.push_back(n);
            }
    }
    return seen;
}

glm::dvec3 at(const std::vector<double>& list, size_t i) { return {list[3 * i], list[3 * i + 1], list[3 * i + 2]}; }

std::string where(const glm::dvec3& p) {
    char text[80];
    std::snprintf(text, sizeof text, "(%.3f, %.3f, %.3f)", p.x, p.y, p.z);
    return text;
}

double degreesBetween(const glm::dvec3& a, const glm::dvec3& b) {
    const double la = glm::length(a), lb = glm::length(b);
    // A zero vector has no direction, so it counts as fully opposed. A missing vertex normal on a
    // smooth edge therefore shows up as a jump instead of dividing by zero.
    if (la == 0 || lb == 0) return 180;
    // Rounding can push the quotient just past 1, where acos gives NaN. NaN fails every
    // comparison, so the bound checks would silently pass without the clamp.
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0, 1.0)));
}

// The smallest angle of triangle p, in degrees.
double smallestAngle(const glm::dvec3 (&p)[3]) {
    double least = 180;
    for (int k = 0; k < 3; ++k) least = std::min(least, degreesBetween(p[(k + 1) % 3] - p[k], p[(k + 2) % 3] - p[k]));
    return least;
}

// One triangle of an outer group.
struct OuterTriangle {
    int cell;
    std::array<uint32_t, 3> v;
    // Cross product of two sides, not normalised; degreesBetween divides the length out.
    glm::dvec3 face;
};

using PositionKey = std::array<int64_t, 3>;

// Rounds to steps of 0.0001 so that vertices computed separately at one place can share a key:
// 0.50002 and 0.49998 both become 5000.
PositionKey positionKey(const glm::dvec3& p) {
    return {int64_t(std::llround(p.x * 1e4)), int64_t(std::llround(p.y * 1e4)), int64_t(std::llround(p.z * 1e4))};
}

// Edges of the outer surface (matched by position, across cells and paints) on which the surface turns
// less than the jump bound while the vertex normals of its two sides differ by more.
template <typename Problem>
size_t checkNormalJumps(const MeshData& m, const std::vector<OuterTriangle>& tris, Problem problem) {
    // Matching by index would miss edges between cells or paints, where one place can have several
    // vertices, so edges are keyed by position.
    const std::vector<double>& v = *m.vertices;
    const std::vector<double>& n = *m.normals;
    // Per edge (lower position first): the triangles on it, with their vertices at the two ends.
    struct Side {
        size_t triangle;
        uint32_t low, high;
    };
    std::map<std::pair<PositionKey, PositionKey>, std::vector<Side>> edges;
    size_t found = 0;
    for (size_t t = 0; t < tris.size(); ++t)
        for (int k = 0; k < 3; ++k) {
            uint32_t a = tris[t].v[size_t(k)], b = tris[t].v[size_t((k + 1) % 3)];
            PositionKey ka = positionKey(at(v, a)), kb = positionKey(at(v, b));
            // Neighbouring triangles usually run along a shared edge in opposite directions.
            // Swapping the indices together with the keys makes low mean the same place on both
            // sides.
            if (kb < ka) std::swap(ka, kb), std::swap(a, b);
            edges[{ka, kb}].push_back({t, a, b});
        }
    for (const auto& [key, sides] : edges) {
        // Only an edge with exactly two triangles has one clear pair of normals to compare.
        if (sides.size() != 2) continue;
        const OuterTriangle &s = tris[sides[0].triangle], &o = tris[sides[1].triangle];
        // Where the faces themselves turn by the bound or more, the edge is a crease and its
        // normals may differ.
        if (degreesBetween(s.face, o.face) >= MeshChecker::MAX_NORMAL_JUMP_DEGREES) continue;
        // The ends are judged separately, so one edge can add two to the count.
        for (auto end : {&Side::low, &Side::high}) {
            const uint32_t a = sides[0].*end, b = sides[1].*end;
            const double jump = degreesBetween(at(n, a), at(n, b));
            if (jump > MeshChecker::MAX_NORMAL_JUMP_DEGREES) {
                ++found;
                char text[64];
                std::snprintf(text, sizeof text, "%.0f", jump);
                problem("cell " + std::to_string(s.cell) + " has vertex normals that jump by " + text +
                        " degrees across a smooth edge at " + where(at(v, a)));
            }
        }
    }
    return found;
}

// Outer triangles whose corners do not all sample the inside of one paint's tile.
template <typename Problem>
size_t checkPaints(const MeshData& m, const std::vector<OuterTriangle>& tris, Problem problem) {
    const std::vector<double>& uv = *m.uvs;
    constexpr double TOLERANCE = 0.01; // of a tile
    size_t found = 0;
    for (const OuterTriangle& t : tris) {
        std::array<int, 3> tile{};
        bool inside = true;
        for (int k = 0; k < 3; ++k) {
            const size_t i = t.v[size_t(k)];
            // Scales uv so that one tile is one unit: the whole part picks the tile, the fraction
            // is the place inside it. Were TILES 4, uv (0.3, 0.6) would give (1.2, 2.4), hence
            // tile 2 * 4 + 1 = 9 and local (0.2, 0.4).
            const glm::dvec2 s = glm::dvec2(uv[2 * i], uv[2 * i + 1]) * double(PaintAtlas::TILES);
            const glm::dvec2 cell = glm::floor(s), local = s - cell;
            tile[size_t(k)] = int(cell.y) * PaintAtlas::TILES + int(cell.x);
            for (int a = 0; a < 2; ++a)
                inside = inside && local[a] >= PaintAtlas::MARGIN - TOLERANCE &&
                         local[a] <= 1 - PaintAtlas::MARGIN + TOLERANCE;
        }
        const glm::dvec3 p = at(*m.vertices, t.v[0]);
        // Adds 0 or 1, so a triangle with both faults counts once; its message then names the two
        // paints.
        found += tile[0] != tile[1] || tile[1] != tile[2] || !inside;
        if (tile[0] != tile[1] || tile[1] != tile[2])
            problem("cell " + std::to_string(t.cell) + " has a triangle that samples two paints at " + where(p));
        else if (!inside)
            problem("cell " + std::to_string(t.cell) + " has a triangle that samples a paint's margin at " + where(p));
    }
    return found;
}

} // namespace

MeshChecker::Report MeshChecker::check(const MeshData& m, double cellSize) {
    Report report;
    auto problem = [&](std::string text) {
        // Messages stop at 20, but the counters in the report go on.
        if (report.problems.size() < 20) report.problems.push_back(std::move(text));
    };
    const int cells = int(m.padFacesSurfaces.size());
    std::vector<char> solid(size_t(cells), 0), surface(size_t(cells), 0);
    // facing[a] lists the cells that cell a has triangles towards.
    std::vector<std::vector<int>> facing{size_t(cells)};
    const std::vector<double>& v = *m.vertices;
    const std::vector<double>& nrm = *m.normals;
    // Scales with the square of the cell size, so the bound is a share of a cell side's area.
    const double leastArea = MIN_AREA_SHARE * cellSize * cellSize;
    std::vector<OuterTriangle> outerTriangles;
    for (int c = 0; c < cells; ++c) {
        // A cell without group codes counts as empty. Where codes exist, the index lists must
        // exist too, with one entry per code.
        if (!m.padFacesSurfaces[size_t(c)]) continue;
        const auto& codes = *m.padFacesSurfaces[size_t(c)];
        const auto& lists = *m.padFacesIndices[size_t(c)];
        for (size_t g = 0; g < codes.size(); ++g) {
            const auto& list = lists[g];
            if (!list || list->empty()) continue;
            solid[size_t(c)] = 1;
            // A negative code marks an outer group; any other is the index of the cell faced. It
            // must be below the cell count, because it later indexes facing and solid.
            if (codes[g] < 0) surface[size_t(c)] = 1;
            else if (codes[g] == c) problem("cell " + std::to_string(c) + " has inner faces towards itself");
            else facing[size_t(c)].push_back(codes[g]);
            for (size_t t = 0; t + 2 < list->size(); t += 3) {
                glm::dvec3 p[3], n(0);
                for (int k = 0; k < 3; ++k) {
                    const size_t i = (*list)[t + size_t(k)];
                    p[k] = glm::dvec3(v[3 * i], v[3 * i + 1], v[3 * i + 2]);
                    n += glm::dvec3(nrm[3 * i], nrm[3 * i + 1], nrm[3 * i + 2]);
                }
                const glm::dvec3 cross = glm::cross(p[1] - p[0], p[2] - p[0]);
                ++report.triangles;
                // Without area there is no direction or angle to test, so the triangle is counted
                // but takes no part in later checks.
                if (glm::length(cross) == 0) {
                    problem("cell " + std::to_string(c) + " has a triangle without area");
                    continue;
                }
                // The summed vertex normals give the outward side. A sum of zero fails as well,
                // since the dot product is then 0.
                if (glm::dot(cross, n) <= 0)
                    problem("cell " + std::to_string(c) + " has a triangle wound against its normals");
                const double angle = smallestAngle(p), area = glm::length(cross) / 2;
                if (angle < MIN_ANGLE_DEGREES || area < leastArea) {
                    ++report.slivers;
                    char text[96];
                    std::snprintf(text, sizeof text, " (smallest angle %.2f degrees, area %.2g) at ", angle, area);
                    problem("cell " + std::to_string(c) + " has a sliver triangle" + text + where(p[0]) + ", " +
                            where(p[1]) + ", " + where(p[2]));
                }
                // Slivers are kept here too, so their edges still find their partners in the
                // normal check.
                if (codes[g] < 0)
                    outerTriangles.push_back({c, {(*list)[t], (*list)[t + 1], (*list)[t + 2]}, cross});
            }
        }
        if (solid[size_t(c)] && (!m.padLinesIndices[size_t(c)] || m.padLinesIndices[size_t(c)]->empty()))
            problem("cell " + std::to_string(c) + " has triangles but no wire");
    }
    report.normalJumps = checkNormalJumps(m, outerTriangles, problem);
    report.paintLeaks = checkPaints(m, outerTriangles, problem);
    for (int a = 0; a < cells; ++a)
        for (int b : facing[size_t(a)]) {
            bool mirrored = false;
            // Runs after all cells are read, as a link back may come from a cell with a higher
            // index.
            for (int back : facing[size_t(b)]) mirrored = mirrored || back == a;
            if (!mirrored)
                problem("cell " + std::to_string(a) + " faces cell " + std::to_string(b) + ", which has no face back");
        }

    int first = -1, firstSurface = -1;
    for (int c = 0; c < cells; ++c) {
        report.cells += solid[size_t(c)];
        report.surfaceCells += surface[size_t(c)];
        if (solid[size_t(c)] && first < 0) first = c;
        if (surface[size_t(c)] && firstSurface < 0) firstSurface = c;
    }
    // The walks below index by their start cell, so -1 must not reach them. The counts are already
    // complete at this point.
    if (first < 0) {
        problem("no cell has triangles");
        return report;
    }
    if (firstSurface < 0) {
        problem("no cell has an outer face");
        return report;
    }
    const auto all = reach(facing, first, [&](int n) { return solid[size_t(n)] != 0; });
    // Stricter than the walk before it: with cells 0, 1 and 2 in a row and no outer face on 1,
    // cell 2 is reached through solid but not through surface cells, and is reported.
    const auto outer = reach(facing, firstSurface, [&](int n) { return surface[size_t(n)] != 0; });
    for (int c = 0; c < cells; ++c) {
        if (solid[size_t(c)] && !all[size_t(c)])
            problem("cell " + std::to_string(c) + " is not connected to cell " + std::to_string(first));
        if (surface[size_t(c)] && !outer[size_t(c)])
            problem("surface cell " + std::to_string(c) + " is not connected to surface cell " +
                    std::to_string(firstSurface) + " through surface cells");
    }
    return report;
}

} // namespace quadrel

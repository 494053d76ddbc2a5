#include "cutter/Cutter.h"

#include "cutter/MeshChecker.h"
#include "cutter/PaintAtlas.h"
#include "cutter/SurfaceNormals.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <array>
#include <initializer_list>
#include <map>
#include <set>
#include <tuple>
#include <utility>

namespace quadrel {

namespace {

using glm::dvec2;
using glm::dvec3;

// A point of the sample lattice (a == b) or the crossing of the surface on the
// lattice edge between samples a < b.
using PointKey = std::pair<uint64_t, uint64_t>;

struct Vertex {
    dvec3 position, normal;
    dvec2 uv;
};

// The six tetrahedra of a cube, each a path from corner (0,0,0) to (1,1,1)
// along the axes in one order. Neighbouring cubes split their shared sides
// along the same diagonal, so the pieces meet without cracks.
// Corners whose field normal is further than this (cosine) from their triangle's get the triangle's normal.
constexpr double CREASE_COSINE = 0.35;
// Simplification keeps the surface within this share of a sub-cube, and face normals within this cosine.
constexpr double SIMPLIFY_ERROR = 0.12;
constexpr double SIMPLIFY_COSINE = 0.97;
// Surface triangles meeting at less than this angle (degrees) share their normals; more makes a hard edge.
constexpr double SMOOTH_DEGREES = 40;
// Simplification keeps every triangle's smallest angle above this one (radians) or no worse than it was.
constexpr double FAIR_ANGLE = 0.2;
// Stored positions are rounded to this many steps per unit.
constexpr double QUANTUM = 1000.0;
// A paint seam nearer a corner than this share of the edge is moved onto the corner.
constexpr double SEAM_SNAP_SHARE = 0.2;
// A surface point off the cell's sides nearer than this share of a sub-cube to a paint seam moves onto it.
constexpr double SEAM_MOVE_SHARE = 0.35;
// ... and so is one nearer than this share of a sub-cube.
constexpr double SEAM_SNAP_LENGTH = 0.25;
// Halvings of an edge that find where a paint seam crosses it (far finer than the stored positions).
constexpr int SEAM_HALVINGS = 20;

// The smallest angle of triangle (a, b, c), in radians; 0 for one without area.
double smallestAngle(const dvec3& a, const dvec3& b, const dvec3& c) {
    const dvec3 p[3] = {a, b, c};
    double least = M_PI;
    for (int k = 0; k < 3; ++k) {
        const dvec3 u = p[(k + 1) % 3] - p[k], v = p[(k + 2) % 3] - p[k];
        const double lu = glm::length(u), lv = glm::length(v);
        if (lu == 0 || lv == 0) return 0;
        least = std::min(least, std::acos(std::clamp(glm::dot(u, v) / (lu * lv), -1.0, 1.0)));
    }
    return least;
}

// The corner (0 or 1) of quad a, b, c, d whose diagonal splits it into the better shaped pair of triangles.
int betterDiagonal(const dvec3& a, const dvec3& b, const dvec3& c, const dvec3& d) {
    const double first = std::min(smallestAngle(a, b, c), smallestAngle(a, c, d));
    const double second = std::min(smallestAngle(b, c, d), smallestAngle(b, d, a));
    return second > first ? 1 : 0;
}

constexpr int TETRA_PATHS[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};

class CellCutter {
public:
    CellCutter(const Shape& shape, std::array<int, 3> grid, double cellSize, const Cutter::Options& options)
        : _shape(shape), _grid(grid), _steps(std::max(1, options.steps)), _seamSnap(options.seamSnap),
          _snapShare(options.latticeSnap), _mergeShare(options.crossingMerge), _cellSize(cellSize) {
        for (int a = 0; a < 3; ++a) _samples[a] = grid[a] * _steps + 1;
        _origin = -dvec3(grid[0], grid[1], grid[2]) * (cellSize * 0.5);
        _boxMin = _origin;
        _boxSize = dvec3(grid[0], grid[1], grid[2]) * cellSize;
        _values.resize(size_t(_samples[0]) * _samples[1] * _samples[2]);
        for (int i = 0; i < _samples[0]; ++i)
            for (int j = 0; j < _samples[1]; ++j)
                for (int k = 0; k < _samples[2]; ++k) {
                    double d = shape.distance(position(i, j, k));
                    // No sample lies exactly on the surface: crossings stay strictly inside lattice edges.
                    if (std::abs(d) < 1e-12) d = 1e-12;
                    _values[index(i, j, k)] = d;
                }
        snapLattice();
        measureFill(options.minFill);
    }

    Cutter::Result run() {
        Cutter::Result result;
        result.fill = _fill;
        const int cells = _grid[0] * _grid[1] * _grid[2];
        std::vector<CellOutput> outputs{size_t(cells)};
        for (int x = 0; x < _grid[0]; ++x)
            for (int y = 0; y < _grid[1]; ++y)
                for (int z = 0; z < _grid[2]; ++z) {
                    const int c = cellIndex(x, y, z);
                    if (!_kept[size_t(c)]) continue;
                    CellOutput out = cutCell(x, y, z);
                    if (out.triangles == 0) continue;
                    ++result.cells;
                    if (!out.outer.empty()) ++result.surfaceCells;
                    result.triangles += out.triangles;
                    outputs[size_t(c)] = std::move(out);
                }
        smoothNormals(outputs);
        std::vector<std::string> blocks{size_t(cells)};
        for (int c = 0; c < cells; ++c)
            blocks[size_t(c)] = outputs[size_t(c)].triangles ? block(outputs[size_t(c)]) : std::string("-\r\n");
        std::string& text = result.text;
        text.reserve(_vertices.size() * 48 + result.triangles * 16);
        text += std::to_string(_grid[0]) + "," + std::to_string(_grid[1]) + "," + std::to_string(_grid[2]) + "\r\n";
        text += std::to_string(_order.size()) + "\r\n";
        for (uint32_t old : _order) {
            const Vertex& v = _vertices[old];
            appendReal(text, v.position.x, 3), text += ',';
            appendReal(text, v.position.y, 3), text += ',';
            appendReal(text, v.position.z, 3), text += ',';
            appendReal(text, v.normal.x, 2), text += ',';
            appendReal(text, v.normal.y, 2), text += ',';
            appendReal(text, v.normal.z, 2), text += ',';
            appendReal(text, v.uv.x, 4), text += ',';
            appendReal(text, v.uv.y, 4), text += "\r\n";
        }
        for (const std::string& block : blocks) text += block;
        result.vertices = _order.size();
        return result;
    }

private:
    struct CellOutput {
        std::vector<uint32_t> outer;
        std::map<int, std::vector<uint32_t>> inner; // by neighbour cell index
        size_t triangles = 0;
        std::vector<std::vector<uint32_t>> lines; // the wire polylines
    };

    // Vertices of one cell, shared by key: which group kind they serve (0 the
    // surface, 1 + side for a cap), the lattice point, and paint and projection.
    using VertexKey = std::tuple<int, uint64_t, uint64_t, int>;
    // A vertex on a paint seam: group kind, the edge's two corners (lower first), paint and projection.
    using SeamKey = std::tuple<int, PointKey, PointKey, int>;

    int cellIndex(int x, int y, int z) const { return (x * _grid[1] + y) * _grid[2] + z; }
    uint64_t index(int i, int j, int k) const { return (uint64_t(i) * _samples[1] + j) * _samples[2] + k; }
    dvec3 position(int i, int j, int k) const { return _origin + dvec3(i, j, k) * (_cellSize / _steps); }
    dvec3 position(uint64_t s) const {
        const int k = int(s % _samples[2]);
        const int j = int((s / _samples[2]) % _samples[1]);
        const int i = int(s / (uint64_t(_samples[2]) * _samples[1]));
        return position(i, j, k);
    }
    bool inside(uint64_t s) const { return _values[s] < 0; }

    dvec3 point(const PointKey& key) const {
        if (!_moved.empty()) {
            auto moved = _moved.find(key);
            if (moved != _moved.end()) return moved->second;
        }
        if (key.first == key.second) {
            auto snapped = _snapPoints.find(key.first);
            return snapped != _snapPoints.end() ? snapped->second : position(key.first);
        }
        const double da = _values[key.first], db = _values[key.second];
        const double t = da / (da - db);
        const dvec3 pa = position(key.first), pb = position(key.second);
        return pa + (pb - pa) * t;
    }
    // The crossing of the surface on the lattice edge between a and b (of opposite sides); a point snapped onto
    // the surface stands for every crossing next to it.
    PointKey crossingKey(uint64_t a, uint64_t b) const {
        if (_snapped[a]) return PointKey(a, a);
        if (_snapped[b]) return PointKey(b, b);
        // Beside a point that stays, a crossing a hair's breadth from it is that point.
        const double da = std::abs(_values[a]), db = std::abs(_values[b]);
        if (da < _mergeShare * (da + db)) return PointKey(a, a);
        if (db < _mergeShare * (da + db)) return PointKey(b, b);
        return a < b ? PointKey(a, b) : PointKey(b, a);
    }

    // Lattice points that the surface passes closer than the snap share of an edge to are moved onto it (just
    // inside): the crossings beside them merge into the point, and no triangle of the surface, of a cap or of a
    // wire starts a hair's breadth from a lattice point, where slivers come from.
    void snapLattice() {
        static constexpr int STEPS[7][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
        auto within = [&](int i, int j, int k) {
            return i >= 0 && j >= 0 && k >= 0 && i < _samples[0] && j < _samples[1] && k < _samples[2];
        };
        // Points the surface passes near.
        std::vector<char> near(_values.size(), 0);
        for (int i = 0; i < _samples[0]; ++i)
            for (int j = 0; j < _samples[1]; ++j)
                for (int k = 0; k < _samples[2]; ++k)
                    for (const auto& d : STEPS)
                        for (int sign : {1, -1}) {
                            const int ni = i + sign * d[0], nj = j + sign * d[1], nk = k + sign * d[2];
                            if (!within(ni, nj, nk)) continue;
                            const double a = _values[index(i, j, k)], b = _values[index(ni, nj, nk)];
                            if ((a < 0) != (b < 0) && std::abs(a) < _snapShare * (std::abs(a) + std::abs(b)))
                                near[index(i, j, k)] = 1;
                        }
        // A point inside the solid on a cell's side moves only where a neighbour on that side stays well inside:
        // a cap, and so a contact between two cells, keeps its area.
        _snapped.assign(_values.size(), 0);
        for (int i = 0; i < _samples[0]; ++i)
            for (int j = 0; j < _samples[1]; ++j)
                for (int k = 0; k < _samples[2]; ++k) {
                    const uint64_t s = index(i, j, k);
                    if (!near[s]) continue;
                    bool keep = true;
                    const int at[3] = {i, j, k};
                    for (int axis = 0; axis < 3 && keep && _values[s] < 0; ++axis) {
                        if (at[axis] % _steps != 0) continue;
                        bool deep = false;
                        for (int other = 0; other < 3; ++other) {
                            if (other == axis) continue;
                            for (int sign : {1, -1}) {
                                int n[3] = {i, j, k};
                                n[other] += sign;
                                if (!within(n[0], n[1], n[2])) continue;
                                const uint64_t q = index(n[0], n[1], n[2]);
                                deep = deep || (_values[q] < 0 && !near[q]);
                            }
                        }
                        keep = deep;
                    }
                    if (keep) _snapped[s] = 1;
                }
        // A snapped point off the cell planes moves onto the surface along the field's normal (one on a plane
        // stays, where the caps and the neighbour cell meet it).
        for (int i = 0; i < _samples[0]; ++i)
            for (int j = 0; j < _samples[1]; ++j)
                for (int k = 0; k < _samples[2]; ++k) {
                    const uint64_t s = index(i, j, k);
                    if (!_snapped[s]) continue;
                    const dvec3 p = position(i, j, k);
                    if (i % _steps == 0 || j % _steps == 0 || k % _steps == 0) continue;
                    const dvec3 q = p - _shape.normal(p) * _values[s];
                    if (glm::length(q - p) < 0.25 * _cellSize / _steps) _snapPoints.emplace(s, q);
                }
        for (size_t s = 0; s < _values.size(); ++s)
            if (_snapped[s]) _values[s] = -1e-12;
    }

    void measureFill(double minFill) {
        const int cells = _grid[0] * _grid[1] * _grid[2];
        _fill.assign(size_t(cells), 0);
        _kept.assign(size_t(cells), false);
        const double sub = _cellSize / _steps;
        for (int x = 0; x < _grid[0]; ++x)
            for (int y = 0; y < _grid[1]; ++y)
                for (int z = 0; z < _grid[2]; ++z) {
                    int in = 0;
                    for (int i = 0; i < _steps; ++i)
                        for (int j = 0; j < _steps; ++j)
                            for (int k = 0; k < _steps; ++k) {
                                const dvec3 p = position(x * _steps + i, y * _steps + j, z * _steps + k) +
                                                dvec3(sub * 0.5);
                                if (_shape.distance(p) < 0) ++in;
                            }
                    const int c = cellIndex(x, y, z);
                    _fill[size_t(c)] = double(in) / (double(_steps) * _steps * _steps);
                    _kept[size_t(c)] = _fill[size_t(c)] >= minFill && in > 0;
                }
    }

    dvec2 uvFor(const dvec3& p, int axis, int paint) const {
        const dvec3 local = (p - _boxMin) / _boxSize;
        dvec2 st;
        if (axis == 0) st = dvec2(local.z, local.y);
        else if (axis == 1) st = dvec2(local.x, local.z);
        else st = dvec2(local.x, local.y);
        return PaintAtlas::uv(paint, st);
    }

    static int dominantAxis(const dvec3& n) {
        const dvec3 a = glm::abs(n);
        return a.x >= a.y && a.x >= a.z ? 0 : (a.y >= a.z ? 1 : 2);
    }

    uint32_t vertex(int kind, const PointKey& key, int paint, int axis, const dvec3* fixedNormal) {
        const VertexKey vk(kind, key.first, key.second, paint * 3 + axis);
        auto found = _pool.find(vk);
        if (found != _pool.end()) return found->second;
        const dvec3 exact = point(key);
        const dvec3 p = glm::round(exact * QUANTUM) / QUANTUM;
        const dvec3 n = fixedNormal ? *fixedNormal : _shape.normal(exact);
        const uint32_t at = uint32_t(_vertices.size());
        _vertices.push_back({p, n, uvFor(p, axis, paint)});
        // A surface vertex off the cell's sides may be merged away by the simplification.
        bool onSide = false;
        for (int a = 0; a < 3; ++a)
            onSide = onSide || std::abs(p[a] - _cellMin[a]) < 1e-6 || std::abs(p[a] - _cellMin[a] - _cellSize) < 1e-6;
        _free.push_back(kind == 0 && !onSide);
        _pool.emplace(vk, at);
        if (_moved.count(key)) _onSeam.insert(at);
        if (kind > 0) _points.emplace(key, at);
        return at;
    }

    // The paint of the solid just inside the surface at p, which faces along n.
    int paintAt(const dvec3& p, const dvec3& n) const {
        return _shape.at(p - n * (0.05 * _cellSize / _steps)).paint;
    }

    // The paint at lattice point or crossing key: inside along the field's normal
    // there (a cap's points along the cap's normal), the same for every triangle
    // that meets at the point.
    int cornerPaint(const PointKey& key, const dvec3* fixedNormal) {
        const dvec3 p = point(key);
        if (fixedNormal) return paintAt(p, *fixedNormal);
        auto found = _cornerPaints.find(key);
        if (found != _cornerPaints.end()) return found->second;
        const int paint = paintAt(p, _shape.normal(p));
        _cornerPaints.emplace(key, paint);
        return paint;
    }

    // The vertex of paint on the paint seam that crosses the straight edge between
    // corners a and b. The seam is found by halving from the lower key, so both
    // triangles on the edge put it at the same point.
    // Where the paint seam crosses the straight edge from a to b (a < b): its share of the way from a.
    double seamAt(const PointKey& a, const PointKey& b, const dvec3* fixedNormal) {
        const dvec3 pa = point(a), pb = point(b);
        const int from = cornerPaint(a, fixedNormal);
        double low = 0, high = 1;
        for (int i = 0; i < SEAM_HALVINGS; ++i) {
            const double mid = (low + high) / 2;
            const dvec3 q = pa + (pb - pa) * mid;
            const int at = paintAt(q, fixedNormal ? *fixedNormal : _shape.normal(q));
            (at == from ? low : high) = mid;
        }
        return (low + high) / 2;
    }

    // The sides of the cell being cut that p lies on, one bit per axis and end.
    int cellSides(const dvec3& p) const {
        int sides = 0;
        for (int a = 0; a < 3; ++a) {
            if (std::abs(p[a] - _cellMin[a]) < 1e-9) sides |= 1 << (2 * a);
            if (std::abs(p[a] - _cellMin[a] - _cellSize) < 1e-9) sides |= 2 << (2 * a);
        }
        return sides;
    }

    // Surface points that a paint seam passes near move onto the seam (the nearest one): the seam then runs
    // through the point, and splitting the faces there leaves no sliver. A point on one side of the cell moves
    // only along the side, by edges in it, which the neighbour's surface shares: both cells move it alike. A
    // point on an edge of the cell stays.
    void noteSeamNear(const PointKey& a, const PointKey& b) {
        const double t = seamAt(a, b, nullptr);
        const dvec3 pa = point(a), pb = point(b);
        const double length = glm::length(pb - pa), reach = SEAM_MOVE_SHARE * _cellSize / _steps;
        const dvec3 at = pa + (pb - pa) * t;
        for (const auto& [key, share] : {std::pair{a, t}, std::pair{b, 1 - t}}) {
            const double distance = share * length;
            const int sides = cellSides(point(key));
            if (distance >= reach || (sides & (sides - 1)) != 0) continue;
            if (sides && (cellSides(pa) & cellSides(pb) & sides) == 0) continue;
            auto& best = _seamMoves[key];
            if (best.first == 0 || distance < best.first) best = {distance + 1e-15, at};
        }
    }

    uint32_t seamVertex(int kind, PointKey a, PointKey b, int paint, int axis, const dvec3* fixedNormal) {
        if (b < a) std::swap(a, b);
        const SeamKey sk(kind, a, b, paint * 3 + axis);
        auto found = _seams.find(sk);
        if (found != _seams.end()) return found->second;
        const dvec3 pa = point(a), pb = point(b);
        // The normal blends the corners' as the unsplit edge would shade: the edge
        // runs off the surface, where the field's own normal can turn far.
        double t = seamAt(a, b, fixedNormal);
        // Beside a point that cannot move (on the cell's sides, where the neighbour and the caps meet it), a seam
        // very near the point moves onto it instead.
        const double snap = std::max(SEAM_SNAP_SHARE, SEAM_SNAP_LENGTH * _cellSize / _steps / glm::length(pb - pa));
        const PointKey& nearer = t < 0.5 ? a : b;
        const int sides = cellSides(point(nearer));
        if (std::min(t, 1 - t) < snap && (fixedNormal || (sides & (sides - 1)) != 0)) t = t < 0.5 ? 0 : 1;
        // A shape may let every seam this near a corner move onto it.
        if (std::min(t, 1 - t) < _seamSnap * std::max(1.0, 1.25 * _cellSize / _steps / glm::length(pb - pa)))
            t = t < 0.5 ? 0 : 1;
        // A point moved onto the seam already lies on it: a crossing just beside it is that point.
        const double length = glm::length(pb - pa);
        if (_moved.count(nearer) && std::min(t, 1 - t) * length < SEAM_MOVE_SHARE * _cellSize / _steps)
            t = t < 0.5 ? 0 : 1;
        const dvec3 n = fixedNormal ? *fixedNormal : smooth({pa, pb}, {1 - t, t});
        const uint32_t at = newVertex(pa + (pb - pa) * t, n, paint, axis);
        _onSeam.insert(at);
        _seams.emplace(sk, at);
        return at;
    }

    // Two surface points moved onto a paint seam can end a hair's breadth apart, and a point beside a moved one
    // as well: the triangle on their short edge is a needle, and the simplification, which sees the paints'
    // vertices apart, cannot merge them. Such a short edge collapses before the cut: the point off the cell's
    // sides merges into the other (a moved point only into a moved one, so the seam still runs through it),
    // where that keeps the surface a disc around it and turns no other face far or makes it worse shaped.
    void collapseNeedles() {
        // Points moved onto the same point of a seam count as one point here; they stay apart in the cut but
        // where they collapse together.
        std::map<std::tuple<double, double, double>, PointKey> at;
        std::map<PointKey, PointKey> same;
        for (const auto& [key, p] : _moved) {
            const auto [first, fresh] = at.emplace(std::make_tuple(p.x, p.y, p.z), key);
            if (!fresh) same.emplace(key, first->second);
        }
        for (auto& t : _collected)
            for (PointKey& key : t)
                if (auto found = same.find(key); found != same.end()) key = found->second;
        // Triangles the moves leave without area are dropped by the cut as well.
        const double sub = _cellSize / _steps;
        std::erase_if(_collected, [&](const std::array<PointKey, 3>& t) {
            return glm::length(glm::cross(point(t[1]) - point(t[0]), point(t[2]) - point(t[0]))) < 1e-9 * sub * sub;
        });
        std::map<PointKey, std::vector<size_t>> around;
        for (size_t t = 0; t < _collected.size(); ++t)
            for (const PointKey& key : _collected[t]) around[key].push_back(t);
        std::set<PointKey> touched;
        auto shape = [&](const std::array<PointKey, 3>& t) { return smallestAngle(point(t[0]), point(t[1]), point(t[2])); };
        auto face = [&](const std::array<PointKey, 3>& t) {
            return glm::cross(point(t[1]) - point(t[0]), point(t[2]) - point(t[0]));
        };
        auto collapse = [&](const PointKey& gone, const PointKey& kept) {
            if (touched.count(gone) || touched.count(kept) || cellSides(point(gone)) != 0) return false;
            if (_moved.count(gone) && !_moved.count(kept)) return false;
            // The fan of gone is a closed disc, and gone and kept share just the corners opposite their edge.
            std::map<PointKey, int> ring;
            for (size_t t : around[gone])
                for (const PointKey& key : _collected[t])
                    if (key != gone) ++ring[key];
            std::set<PointKey> opposite, linked;
            for (const auto& [key, n] : ring)
                if (n != 2) return false;
            for (size_t t : around[gone]) {
                const auto& tri = _collected[t];
                if (std::find(tri.begin(), tri.end(), kept) == tri.end()) continue;
                for (const PointKey& key : tri)
                    if (key != gone && key != kept) opposite.insert(key);
            }
            for (size_t t : around[kept])
                for (const PointKey& key : _collected[t])
                    if (key != kept && ring.count(key)) linked.insert(key);
            if (!ring.count(kept) || opposite.size() != 2 || linked != opposite) return false;
            // No face it moves lands on one the surface has already.
            std::set<std::array<PointKey, 3>> faces;
            for (size_t t : around[kept]) {
                std::array<PointKey, 3> sorted = _collected[t];
                std::sort(sorted.begin(), sorted.end());
                faces.insert(sorted);
            }
            for (size_t t : around[gone]) {
                std::array<PointKey, 3> moved = _collected[t];
                if (std::find(moved.begin(), moved.end(), kept) != moved.end()) continue;
                for (PointKey& key : moved)
                    if (key == gone) key = kept;
                const dvec3 before = face(_collected[t]), after = face(moved);
                if (glm::length(before) < 1e-15 || glm::length(after) < 1e-15) return false;
                std::array<PointKey, 3> sorted = moved;
                std::sort(sorted.begin(), sorted.end());
                if (faces.count(sorted)) return false;
                if (glm::dot(glm::normalize(before), glm::normalize(after)) < std::cos(glm::radians(20.0))) return false;
                // A strip along the seam between points on it, of both paints, is split into pieces that drop out.
                const bool strip = std::all_of(moved.begin(), moved.end(), [&](const PointKey& k) { return _moved.count(k) > 0; }) &&
                                   (cornerPaint(moved[0], nullptr) != cornerPaint(moved[1], nullptr) ||
                                    cornerPaint(moved[1], nullptr) != cornerPaint(moved[2], nullptr));
                if (!strip && shape(moved) < std::min(shape(_collected[t]), FAIR_ANGLE)) return false;
            }
            return true;
        };
        // The thinnest needles first.
        std::vector<std::pair<double, size_t>> needles;
        for (size_t t = 0; t < _collected.size(); ++t)
            if (const double angle = shape(_collected[t]); angle < FAIR_ANGLE) needles.emplace_back(angle, t);
        std::sort(needles.begin(), needles.end());
        for (const auto& [angle, t] : needles) {
            const auto& tri = _collected[t];
            // The needle's short edge.
            int shortest = 0;
            for (int k = 1; k < 3; ++k)
                if (glm::length(point(tri[(k + 1) % 3]) - point(tri[k])) <
                    glm::length(point(tri[(shortest + 1) % 3]) - point(tri[shortest])))
                    shortest = k;
            const PointKey a = tri[shortest], b = tri[(shortest + 1) % 3];
            if (!_moved.count(a) && !_moved.count(b)) continue; // the simplification merges those
            const bool aFirst = !_moved.count(a) || (_moved.count(b) && b < a);
            const PointKey gone = aFirst ? a : b, kept = aFirst ? b : a;
            for (const auto& [g, k] : {std::pair{gone, kept}, std::pair{kept, gone}})
                if (collapse(g, k)) {
                    _collapsed.emplace(g, k);
                    for (size_t t : around[g])
                        for (const PointKey& key : _collected[t]) touched.insert(key);
                    break;
                }
        }
        for (const auto& [key, first] : same)
            if (auto into = _collapsed.find(first); into != _collapsed.end()) _collapsed.emplace(key, into->second);
    }

    // The field's normals at points, blended by weights.
    dvec3 smooth(std::initializer_list<dvec3> points, std::initializer_list<double> weights) const {
        dvec3 sum(0);
        auto w = weights.begin();
        for (const dvec3& p : points) sum += _shape.normal(p) * *w++;
        return glm::length(sum) > 1e-12 ? glm::normalize(sum) : _shape.normal(*points.begin());
    }

    // A vertex of its own (kept by the simplification) at p.
    uint32_t newVertex(const dvec3& exact, const dvec3& normal, int paint, int axis) {
        const dvec3 p = glm::round(exact * QUANTUM) / QUANTUM;
        const uint32_t at = uint32_t(_vertices.size());
        _vertices.push_back({p, normal, uvFor(p, axis, paint)});
        _free.push_back(0);
        return at;
    }

    // Appends triangle (a, b, c) to list, wound so that it faces along `facing`;
    // false for a triangle without area. A triangle whose corners lie in parts of
    // different paint is split along the seam between them, so each paint ends
    // where the shape's part ends and not on the sample lattice.
    bool triangle(std::vector<uint32_t>& list, const PointKey (&given)[3], int kind, const dvec3& facing,
                  const dvec3* fixedNormal, size_t& count) {
        PointKey keys[3] = {given[0], given[1], given[2]};
        if (kind == 0 && !_collapsed.empty())
            for (PointKey& key : keys) {
                auto into = _collapsed.find(key);
                if (into != _collapsed.end()) key = into->second;
            }
        const dvec3 a = point(keys[0]), b = point(keys[1]), c = point(keys[2]);
        dvec3 cross = glm::cross(b - a, c - a);
        const double area = glm::length(cross);
        const double sub = _cellSize / _steps;
        if (area < 1e-9 * sub * sub) return false;
        const bool flip = glm::dot(cross, facing) < 0;
        if (flip) cross = -cross;
        const dvec3 normal = cross / area;
        // The texture's projection follows the shape's own normal, which turns smoothly, not the small face's:
        // neighbouring faces share it but where the shape turns past 45 degrees.
        const int axis = dominantAxis(fixedNormal ? *fixedNormal : _shape.normal((a + b + c) / 3.0));
        const PointKey k[3] = {keys[0], keys[flip ? 2 : 1], keys[flip ? 1 : 2]};
        int paint[3];
        for (int q = 0; q < 3; ++q) paint[q] = cornerPaint(k[q], fixedNormal);
        if (_collecting) {
            _collected.push_back({k[0], k[1], k[2]});
            for (int q = 0; q < 3; ++q)
                if (paint[q] != paint[(q + 1) % 3])
                    noteSeamNear(std::min(k[q], k[(q + 1) % 3]), std::max(k[q], k[(q + 1) % 3]));
            return false;
        }
        auto corner = [&](int q, int p) { return vertex(kind, k[q], p, axis, fixedNormal); };
        auto seam = [&](int q, int r, int p) { return seamVertex(kind, k[q], k[r], p, axis, fixedNormal); };

        if (paint[0] == paint[1] && paint[1] == paint[2])
            return emit(list, {corner(0, paint[0]), corner(1, paint[0]), corner(2, paint[0])}, normal, count, false);
        bool any = false;
        if (paint[0] != paint[1] && paint[1] != paint[2] && paint[2] != paint[0]) {
            // Three paints: each corner keeps the part up to its edges' seams and the middle.
            const dvec3 middle = (a + b + c) / 3.0;
            const dvec3 n = fixedNormal ? *fixedNormal : smooth({a, b, c}, {1, 1, 1});
            for (int q = 0; q < 3; ++q) {
                const int r = (q + 1) % 3, l = (q + 2) % 3, p = paint[q];
                const uint32_t m = newVertex(middle, n, p, axis);
                any |= emit(list, {corner(q, p), seam(q, r, p), m}, normal, count);
                any |= emit(list, {corner(q, p), m, seam(l, q, p)}, normal, count);
            }
            return any;
        }
        // Two paints: corner q stands alone, the seam crosses its two edges.
        const int q = paint[1] == paint[2] ? 0 : (paint[0] == paint[2] ? 1 : 2);
        const int r = (q + 1) % 3, l = (q + 2) % 3, alone = paint[q], rest = paint[r];
        any |= emit(list, {corner(q, alone), seam(q, r, alone), seam(q, l, alone)}, normal, count);
        // The rest is the quad (seam on q-r, r, l, seam on q-l): split along its better diagonal.
        const std::array<uint32_t, 4> quad = {seam(q, r, rest), corner(r, rest), corner(l, rest), seam(q, l, rest)};
        const int d = betterDiagonal(_vertices[quad[0]].position, _vertices[quad[1]].position,
                                     _vertices[quad[2]].position, _vertices[quad[3]].position);
        any |= emit(list, {quad[size_t(d)], quad[size_t(d + 1)], quad[size_t(d + 2)]}, normal, count);
        any |= emit(list, {quad[size_t(d)], quad[size_t(d + 2)], quad[size_t((d + 3) % 4)]}, normal, count);
        return any;
    }

    // Appends the triangle of vertices v facing along normal (a piece of a split
    // triangle, or a whole one); false when it lost its area to the rounding of
    // the stored positions.
    bool emit(std::vector<uint32_t>& list, std::array<uint32_t, 3> v, const dvec3& normal, size_t& count,
              bool piece = true) {
        const dvec3 stored = glm::cross(_vertices[v[1]].position - _vertices[v[0]].position,
                                        _vertices[v[2]].position - _vertices[v[0]].position);
        if (glm::length(stored) < 1e-12 || glm::dot(stored, normal) <= 0) return false;
        // A piece with every corner on the seam is a strip as thin as the seam's bend: it is left out.
        if (piece && _onSeam.count(v[0]) && _onSeam.count(v[1]) && _onSeam.count(v[2]) &&
            smallestAngle(_vertices[v[0]].position, _vertices[v[1]].position, _vertices[v[2]].position) <
                glm::radians(MeshChecker::MIN_ANGLE_DEGREES))
            return false;
        // On a crease the field's normal at a corner can turn away from the
        // triangle: that corner gets a vertex of its own with the face normal.
        // A piece of a split triangle counts by its own stored face: a thin one can turn from its parent.
        const dvec3 face = piece ? glm::normalize(stored) : normal;
        for (uint32_t& i : v)
            if (glm::dot(_vertices[i].normal, face) < CREASE_COSINE) {
                const Vertex copy = _vertices[i];
                i = uint32_t(_vertices.size());
                _vertices.push_back({copy.position, face, copy.uv});
                _free.push_back(0);
            }
        list.insert(list.end(), v.begin(), v.end());
        ++count;
        return true;
    }

    // Merges surface vertices into a neighbour where the surface stays within a
    // fraction of a sub-cube of where it was and no face turns far: flat and
    // gently curved parts lose most of their small triangles. Vertices on the
    // cell's sides, on paint or crease seams stay, so caps and wires still meet.
    void simplify(std::vector<uint32_t>& list) {
        const double sub = _cellSize / _steps;
        const double tolerance = SIMPLIFY_ERROR * sub;
        std::vector<std::array<uint32_t, 3>> tris;
        for (size_t t = 0; t < list.size(); t += 3) tris.push_back({list[t], list[t + 1], list[t + 2]});
        std::vector<char> alive(tris.size(), 1);
        std::map<uint32_t, std::vector<size_t>> around;
        for (size_t t = 0; t < tris.size(); ++t)
            for (uint32_t v : tris[t]) around[v].push_back(t);
        auto faceNormal = [&](const std::array<uint32_t, 3>& t) {
            return glm::cross(_vertices[t[1]].position - _vertices[t[0]].position,
                              _vertices[t[2]].position - _vertices[t[0]].position);
        };
        for (int pass = 0; pass < 8; ++pass) {
            bool changed = false;
            for (auto& [u, fan] : around) {
                if (!_free[u]) continue;
                // The fan must be a closed disc: every edge from u in exactly two triangles.
                std::map<uint32_t, int> edges;
                std::vector<size_t> live;
                for (size_t t : fan)
                    if (alive[t]) {
                        live.push_back(t);
                        for (uint32_t w : tris[t])
                            if (w != u) ++edges[w];
                    }
                bool disc = !live.empty();
                for (const auto& [w, count] : edges) disc = disc && count == 2;
                if (!disc) continue;
                const dvec3 pu = _vertices[u].position;
                for (const auto& [v, count] : edges) {
                    (void)count;
                    if (glm::dot(_vertices[v].normal, _vertices[u].normal) < SIMPLIFY_COSINE) continue;
                    // Link condition: u and v share exactly the two vertices opposite their edge.
                    int shared = 0;
                    for (const auto& [w, c] : edges) {
                        (void)c;
                        if (w == v) continue;
                        bool linked = false;
                        for (size_t t : around[v])
                            if (alive[t] && std::find(tris[t].begin(), tris[t].end(), w) != tris[t].end()) linked = true;
                        shared += linked;
                    }
                    if (shared != 2) continue;
                    bool ok = true;
                    for (size_t t : live) {
                        if (std::find(tris[t].begin(), tris[t].end(), v) != tris[t].end()) continue;
                        std::array<uint32_t, 3> moved = tris[t];
                        for (uint32_t& w : moved)
                            if (w == u) w = v;
                        const dvec3 before = faceNormal(tris[t]), after = faceNormal(moved);
                        const double len = glm::length(after);
                        if (len < 1e-12) { ok = false; break; }
                        const dvec3 n = after / len;
                        if (glm::dot(n, glm::normalize(before)) < SIMPLIFY_COSINE) { ok = false; break; }
                        if (std::abs(glm::dot(pu - _vertices[moved[0]].position, n)) > tolerance) { ok = false; break; }
                        // No merge leaves a worse shaped triangle than a fair one.
                        const auto angle = [&](const std::array<uint32_t, 3>& t) {
                            return smallestAngle(_vertices[t[0]].position, _vertices[t[1]].position,
                                                 _vertices[t[2]].position);
                        };
                        if (angle(moved) < std::min(angle(tris[t]), FAIR_ANGLE)) { ok = false; break; }
                        for (uint32_t w : moved)
                            if (glm::dot(_vertices[w].normal, n) < CREASE_COSINE) ok = false;
                        if (!ok) break;
                    }
                    if (!ok) continue;
                    for (size_t t : live) {
                        if (std::find(tris[t].begin(), tris[t].end(), v) != tris[t].end()) {
                            alive[t] = 0;
                            continue;
                        }
                        for (uint32_t& w : tris[t])
                            if (w == u) w = v;
                        around[v].push_back(t);
                    }
                    fan.clear();
                    changed = true;
                    break;
                }
            }
            if (!changed) break;
        }
        list.clear();
        for (size_t t = 0; t < tris.size(); ++t)
            if (alive[t]) list.insert(list.end(), tris[t].begin(), tris[t].end());
    }

    // Flips the shared edge of two triangles of list where that turns a thin triangle into two better shaped
    // ones on nearly the same surface. Only edges inside the list turn, so the cell's border stays.
    void flipSlivers(std::vector<uint32_t>& list) {
        const size_t count = list.size() / 3;
        auto corner = [&](size_t t, int k) -> uint32_t& { return list[3 * t + size_t(k)]; };
        auto at = [&](uint32_t v) { return _vertices[v].position; };
        auto angle = [&](uint32_t a, uint32_t b, uint32_t c) { return smallestAngle(at(a), at(b), at(c)); };
        auto face = [&](uint32_t a, uint32_t b, uint32_t c) { return glm::cross(at(b) - at(a), at(c) - at(a)); };
        // Each flip makes its pair strictly better shaped; the bound only guards the loop.
        for (int flips = 0; flips < 1000; ++flips) {
            std::map<std::pair<uint32_t, uint32_t>, std::vector<size_t>> edges;
            for (size_t t = 0; t < count; ++t)
                for (int k = 0; k < 3; ++k) {
                    const uint32_t a = corner(t, k), b = corner(t, (k + 1) % 3);
                    edges[{std::min(a, b), std::max(a, b)}].push_back(t);
                }
            bool changed = false;
            for (size_t t = 0; t < count; ++t) {
                if (angle(corner(t, 0), corner(t, 1), corner(t, 2)) >= FAIR_ANGLE) continue;
                // The longest edge (a, b) of t, and the triangle (b, a, d) across it.
                int longest = 0;
                double length = -1;
                for (int k = 0; k < 3; ++k) {
                    const double l = glm::length(at(corner(t, (k + 1) % 3)) - at(corner(t, k)));
                    if (l > length) length = l, longest = k;
                }
                const uint32_t a = corner(t, longest), b = corner(t, (longest + 1) % 3), c = corner(t, (longest + 2) % 3);
                const auto& across = edges[{std::min(a, b), std::max(a, b)}];
                if (across.size() != 2) continue;
                const size_t o = across[0] == t ? across[1] : across[0];
                int k = 0;
                while (k < 3 && !(corner(o, k) == b && corner(o, (k + 1) % 3) == a)) ++k;
                if (k == 3) continue;
                const uint32_t d = corner(o, (k + 2) % 3);
                if (d == c) continue;
                const double before = std::min(angle(a, b, c), angle(b, a, d));
                const double after = std::min(angle(a, d, c), angle(d, b, c));
                if (after <= before) continue;
                const dvec3 old = glm::normalize(face(a, b, c)) + glm::normalize(face(b, a, d));
                const dvec3 n1 = face(a, d, c), n2 = face(d, b, c);
                if (glm::length(n1) == 0 || glm::length(n2) == 0) continue;
                const double limit = std::cos(glm::radians(20.0)) * glm::length(old);
                if (glm::dot(glm::normalize(n1), old) < limit || glm::dot(glm::normalize(n2), old) < limit) continue;
                corner(t, 0) = a, corner(t, 1) = d, corner(t, 2) = c;
                corner(o, 0) = d, corner(o, 1) = b, corner(o, 2) = c;
                changed = true;
                break; // the edge map is stale
            }
            if (!changed) break;
        }
    }

    void surface(int x, int y, int z, CellOutput& out) {
        for (int i = x * _steps; i < (x + 1) * _steps; ++i)
            for (int j = y * _steps; j < (y + 1) * _steps; ++j)
                for (int k = z * _steps; k < (z + 1) * _steps; ++k)
                    for (const auto& path : TETRA_PATHS) {
                        int c[3] = {i, j, k};
                        uint64_t corner[4];
                        corner[0] = index(c[0], c[1], c[2]);
                        for (int s = 0; s < 3; ++s) {
                            ++c[path[s]];
                            corner[s + 1] = index(c[0], c[1], c[2]);
                        }
                        tetrahedron(corner, out);
                    }
    }

    void tetrahedron(const uint64_t (&corner)[4], CellOutput& out) {
        uint64_t in[4], outs[4];
        int nin = 0, nout = 0;
        for (uint64_t s : corner) (inside(s) ? in[nin++] : outs[nout++]) = s;
        if (nin == 0 || nout == 0) return;
        dvec3 meanIn(0), meanOut(0);
        for (int q = 0; q < nin; ++q) meanIn += position(in[q]);
        for (int q = 0; q < nout; ++q) meanOut += position(outs[q]);
        const dvec3 facing = meanOut / double(nout) - meanIn / double(nin);
        if (nin == 1 || nout == 1) {
            const uint64_t apex = nin == 1 ? in[0] : outs[0];
            const uint64_t* others = nin == 1 ? outs : in;
            const PointKey keys[3] = {crossingKey(apex, others[0]), crossingKey(apex, others[1]),
                                      crossingKey(apex, others[2])};
            triangle(out.outer, keys, 0, facing, nullptr, out.triangles);
            return;
        }
        const PointKey q0 = crossingKey(in[0], outs[0]), q1 = crossingKey(in[0], outs[1]);
        const PointKey q2 = crossingKey(in[1], outs[1]), q3 = crossingKey(in[1], outs[0]);
        const PointKey quad[4] = {q0, q1, q2, q3};
        const int d = betterDiagonal(point(q0), point(q1), point(q2), point(q3));
        const PointKey first[3] = {quad[d], quad[d + 1], quad[d + 2]};
        const PointKey second[3] = {quad[d], quad[d + 2], quad[(d + 3) % 4]};
        triangle(out.outer, first, 0, facing, nullptr, out.triangles);
        triangle(out.outer, second, 0, facing, nullptr, out.triangles);
    }

    // The cap on side (axis, high) of cell (x, y, z), and the wire where the surface crosses that side.
    void cap(const int (&cell)[3], int axis, int high, CellOutput& out,
             std::vector<std::pair<PointKey, PointKey>>& wires) {
        const int b = (axis + 1) % 3, c = (axis + 2) % 3;
        int neighbour[3] = {cell[0], cell[1], cell[2]};
        neighbour[axis] += high ? 1 : -1;
        const bool hasNeighbour = neighbour[axis] >= 0 && neighbour[axis] < _grid[axis] &&
                                  _kept[size_t(cellIndex(neighbour[0], neighbour[1], neighbour[2]))];
        std::vector<uint32_t>& list =
            hasNeighbour ? out.inner[cellIndex(neighbour[0], neighbour[1], neighbour[2])] : out.outer;
        dvec3 normal(0);
        normal[axis] = high ? 1 : -1;
        const int kind = 1 + axis * 2 + high;

        auto sample = [&](int u, int v) {
            int at[3];
            at[axis] = (cell[axis] + high) * _steps;
            at[b] = cell[b] * _steps + u;
            at[c] = cell[c] * _steps + v;
            return index(at[0], at[1], at[2]);
        };
        auto key = [](uint64_t s) { return PointKey(s, s); };

        const int n = _steps;
        // Per square: 1 + its paint when it lies inside the solid in one paint, else 0.
        std::vector<int> full(size_t(n) * n, 0);
        std::vector<char> used(size_t(n) * n, 0);
        for (int u = 0; u < n; ++u)
            for (int v = 0; v < n; ++v) {
                const uint64_t corners[4] = {sample(u, v), sample(u + 1, v), sample(u + 1, v + 1), sample(u, v + 1)};
                int paint = -1;
                bool whole = true;
                for (uint64_t s : corners) {
                    if (!inside(s)) {
                        whole = false;
                        break;
                    }
                    const int p = cornerPaint(key(s), &normal);
                    if (paint >= 0 && p != paint) whole = false;
                    paint = p;
                }
                full[size_t(u) * n + v] = whole ? 1 + paint : 0;
            }
        // Whole squares of one paint merge into rectangles.
        for (int v = 0; v < n; ++v)
            for (int u = 0; u < n; ++u) {
                const int square = full[size_t(u) * n + v];
                if (!square || used[size_t(u) * n + v]) continue;
                int w = 1;
                while (u + w < n && full[size_t(u + w) * n + v] == square && !used[size_t(u + w) * n + v]) ++w;
                int h = 1;
                for (;;) {
                    if (v + h >= n) break;
                    bool row = true;
                    for (int q = u; q < u + w && row; ++q)
                        row = full[size_t(q) * n + v + h] == square && !used[size_t(q) * n + v + h];
                    if (!row) break;
                    ++h;
                }
                for (int q = u; q < u + w; ++q)
                    for (int r = v; r < v + h; ++r) used[size_t(q) * n + r] = 1;
                const PointKey k00 = key(sample(u, v)), k10 = key(sample(u + w, v));
                const PointKey k11 = key(sample(u + w, v + h)), k01 = key(sample(u, v + h));
                const PointKey t0[3] = {k00, k10, k11}, t1[3] = {k00, k11, k01};
                triangle(list, t0, kind, normal, &normal, out.triangles);
                triangle(list, t1, kind, normal, &normal, out.triangles);
            }
        // The other squares: each half clipped to the solid.
        for (int u = 0; u < n; ++u)
            for (int v = 0; v < n; ++v) {
                if (full[size_t(u) * n + v]) continue;
                const uint64_t s00 = sample(u, v), s10 = sample(u + 1, v);
                const uint64_t s11 = sample(u + 1, v + 1), s01 = sample(u, v + 1);
                const uint64_t halves[2][3] = {{s00, s10, s11}, {s00, s11, s01}};
                for (const auto& half : halves) {
                    PointKey polygon[4];
                    PointKey crossings[2];
                    int corners = 0, crossed = 0;
                    for (int e = 0; e < 3; ++e) {
                        const uint64_t p = half[e], q = half[(e + 1) % 3];
                        if (inside(p)) polygon[corners++] = key(p);
                        if (inside(p) != inside(q)) {
                            const PointKey k = crossingKey(p, q);
                            polygon[corners++] = k;
                            crossings[crossed++] = k;
                        }
                    }
                    // The clipped half is convex: fan it from the corner that gives the best shaped triangles.
                    int apex = 0;
                    double best = -1;
                    for (int a = 0; a < corners; ++a) {
                        double least = M_PI;
                        for (int t = 1; t + 1 < corners; ++t)
                            least = std::min(least, smallestAngle(point(polygon[a]), point(polygon[(a + t) % corners]),
                                                                  point(polygon[(a + t + 1) % corners])));
                        if (least > best + 1e-9) best = least, apex = a;
                    }
                    for (int t = 1; t + 1 < corners; ++t) {
                        const PointKey tri[3] = {polygon[apex], polygon[(apex + t) % corners],
                                                 polygon[(apex + t + 1) % corners]};
                        triangle(list, tri, kind, normal, &normal, out.triangles);
                    }
                    if (crossed == 2) wires.emplace_back(crossings[0], crossings[1]);
                }
            }
    }

    // Wire runs along the twelve edges of the cell where they lie inside the solid.
    void edgeWires(const int (&cell)[3], std::vector<std::pair<PointKey, PointKey>>& wires) {
        for (int axis = 0; axis < 3; ++axis) {
            const int b = (axis + 1) % 3, c = (axis + 2) % 3;
            for (int ob = 0; ob < 2; ++ob)
                for (int oc = 0; oc < 2; ++oc) {
                    auto sample = [&](int t) {
                        int at[3];
                        at[axis] = cell[axis] * _steps + t;
                        at[b] = (cell[b] + ob) * _steps;
                        at[c] = (cell[c] + oc) * _steps;
                        return index(at[0], at[1], at[2]);
                    };
                    int t = 0;
                    while (t <= _steps) {
                        if (!inside(sample(t))) {
                            ++t;
                            continue;
                        }
                        const PointKey start = t == 0 ? PointKey(sample(0), sample(0)) : crossingKey(sample(t - 1), sample(t));
                        while (t + 1 <= _steps && inside(sample(t + 1))) ++t;
                        const PointKey end = t == _steps ? PointKey(sample(t), sample(t)) : crossingKey(sample(t), sample(t + 1));
                        wires.emplace_back(start, end);
                        t += 2;
                    }
                }
        }
    }

    uint32_t wireVertex(const PointKey& key) {
        auto found = _points.find(key);
        if (found != _points.end()) return found->second;
        return vertex(7, key, 0, 0, nullptr);
    }

    CellOutput cutCell(int x, int y, int z) {
        _pool.clear();
        _points.clear();
        _seams.clear();
        _cellMin = _origin + dvec3(x, y, z) * _cellSize;
        CellOutput out;
        // A first pass finds the surface points to move onto paint seams, the second cuts.
        _seamMoves.clear();
        _moved.clear();
        _collected.clear();
        _collapsed.clear();

        _collecting = true;
        surface(x, y, z, out);
        _collecting = false;
        for (const auto& [key, move] : _seamMoves) _moved.emplace(key, move.second);
        collapseNeedles();
        _pool.clear();
        _seams.clear();
        out = CellOutput();
        surface(x, y, z, out);
        simplify(out.outer);
        flipSlivers(out.outer);
        out.triangles = out.outer.size() / 3;
        const int cell[3] = {x, y, z};
        std::vector<std::pair<PointKey, PointKey>> wires;
        for (int axis = 0; axis < 3; ++axis)
            for (int high = 0; high < 2; ++high) cap(cell, axis, high, out, wires);
        edgeWires(cell, wires);

        // Wire segments by vertex, each once, chained into polylines.
        std::vector<std::pair<uint32_t, uint32_t>> segments;
        std::set<std::pair<uint32_t, uint32_t>> seen;
        for (const auto& [a, b] : wires) {
            const uint32_t ia = wireVertex(a), ib = wireVertex(b);
            if (ia == ib || glm::length(_vertices[ia].position - _vertices[ib].position) < 1e-9) continue;
            if (seen.emplace(std::min(ia, ib), std::max(ia, ib)).second) segments.emplace_back(ia, ib);
        }
        std::map<uint32_t, std::vector<size_t>> at;
        for (size_t s = 0; s < segments.size(); ++s) {
            at[segments[s].first].push_back(s);
            at[segments[s].second].push_back(s);
        }
        std::vector<char> done(segments.size(), 0);
        auto extend = [&](std::vector<uint32_t>& line) {
            for (;;) {
                bool grown = false;
                for (size_t s : at[line.back()]) {
                    if (done[s]) continue;
                    done[s] = 1;
                    line.push_back(segments[s].first == line.back() ? segments[s].second : segments[s].first);
                    grown = true;
                    break;
                }
                if (!grown) return;
            }
        };
        for (size_t s = 0; s < segments.size(); ++s) {
            if (done[s]) continue;
            done[s] = 1;
            std::vector<uint32_t> line = {segments[s].first, segments[s].second};
            extend(line);
            std::reverse(line.begin(), line.end());
            extend(line);
            out.lines.push_back(std::move(line));
        }
        return out;
    }

    // The cell's block of the mesh text.
    std::string block(const CellOutput& out) {
        std::string block;
        auto appendTriangles = [&](const std::vector<uint32_t>& list) {
            for (size_t t = 0; t < list.size(); t += 3) {
                if (t) block += ';';
                block += std::to_string(use(list[t])) + ',' + std::to_string(use(list[t + 1])) + ',' + std::to_string(use(list[t + 2]));
            }
            block += "\r\n";
        };
        if (!out.outer.empty()) {
            block += "M:";
            appendTriangles(out.outer);
        }
        for (const auto& [neighbour, list] : out.inner) {
            if (list.empty()) continue;
            const int nz = neighbour % _grid[2], ny = (neighbour / _grid[2]) % _grid[1];
            const int nx = neighbour / (_grid[2] * _grid[1]);
            block += std::to_string(nx) + '_' + std::to_string(ny) + '_' + std::to_string(nz) + ':';
            appendTriangles(list);
        }
        for (const auto& line : out.lines) {
            block += ":w:";
            for (size_t q = 0; q < line.size(); ++q) {
                if (q) block += ',';
                block += std::to_string(use(line[q]));
            }
            block += "\r\n";
        }
        block += "-\r\n";
        return block;
    }

    // Gives the outer faces (the solid's surface and the caps where it is cut away) normals averaged over their
    // smooth parts, across cells and paints: each corner takes a vertex with the normal of its smooth patch.
    void smoothNormals(std::vector<CellOutput>& cells) {
        std::vector<dvec3> positions(_vertices.size());
        for (size_t i = 0; i < _vertices.size(); ++i) positions[i] = _vertices[i].position;
        std::vector<std::array<uint32_t, 3>> triangles;
        for (const CellOutput& out : cells)
            for (size_t t = 0; t < out.outer.size(); t += 3) triangles.push_back({out.outer[t], out.outer[t + 1], out.outer[t + 2]});
        const std::vector<dvec3> normals = SurfaceNormals::corners(positions, triangles, SMOOTH_DEGREES);
        // One vertex per old vertex and stored normal.
        std::map<std::tuple<uint32_t, long, long, long>, uint32_t> made;
        size_t corner = 0;
        for (CellOutput& out : cells)
            for (size_t t = 0; t < out.outer.size(); ++t, ++corner) {
                const dvec3 n = normals[corner];
                const auto key = std::make_tuple(out.outer[t], std::lround(n.x * 100), std::lround(n.y * 100), std::lround(n.z * 100));
                auto found = made.find(key);
                if (found == made.end()) {
                    Vertex copy = _vertices[out.outer[t]];
                    copy.normal = n;
                    found = made.emplace(key, uint32_t(_vertices.size())).first;
                    _vertices.push_back(copy);
                    _free.push_back(0);
                }
                out.outer[t] = found->second;
            }
    }

    // The number in the text of vertex old; vertices are numbered by first use, so unused ones are left out.
    uint32_t use(uint32_t old) {
        if (_final.size() < _vertices.size()) _final.resize(_vertices.size(), -1);
        if (_final[old] < 0) {
            _final[old] = int64_t(_order.size());
            _order.push_back(old);
        }
        return uint32_t(_final[old]);
    }

    static void appendReal(std::string& out, double value, int decimals) {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
        size_t len = std::strlen(buffer);
        if (std::strchr(buffer, '.')) {
            while (buffer[len - 1] == '0') --len;
            if (buffer[len - 1] == '.') --len;
        }
        buffer[len] = 0;
        out += std::strcmp(buffer, "-0") == 0 ? "0" : buffer;
    }

    const Shape& _shape;
    std::array<int, 3> _grid;
    int _steps;
    double _seamSnap, _snapShare, _mergeShare;
    double _cellSize;
    int _samples[3] = {0, 0, 0};
    dvec3 _origin, _boxMin, _boxSize;
    std::vector<double> _values;
    std::vector<char> _snapped; // per lattice point: moved onto the surface
    std::map<uint64_t, dvec3> _snapPoints; // where snapped lattice points lie on the surface
    std::vector<double> _fill;
    std::vector<bool> _kept;
    std::vector<Vertex> _vertices;
    std::map<VertexKey, uint32_t> _pool;
    std::map<PointKey, uint32_t> _points;
    std::map<SeamKey, uint32_t> _seams;
    bool _collecting = false; // the first pass over a cell's surface, which only notes seam moves
    std::map<PointKey, std::pair<double, dvec3>> _seamMoves; // per surface point: the nearest seam's distance and point
    std::map<PointKey, dvec3> _moved; // surface points of the cell moved onto a seam
    std::vector<std::array<PointKey, 3>> _collected; // the cell's surface triangles of the first pass, by key
    std::map<PointKey, PointKey> _collapsed;         // surface points merged into a neighbour at a needle's end
    std::set<uint32_t> _onSeam;       // vertices on a paint seam
    std::map<PointKey, int> _cornerPaints; // paint at each surface point, by its key
    std::vector<int64_t> _final; // per vertex: its number in the text, -1 while unused
    std::vector<uint32_t> _order; // the used vertices in text order
    std::vector<char> _free;  // per vertex: a surface vertex that simplification may remove
    dvec3 _cellMin{0};        // low corner of the cell being cut
};

} // namespace

Cutter::Result Cutter::cut(const Shape& shape, std::array<int, 3> grid, double cellSize, const Options& options) {
    CellCutter cutter(shape, grid, cellSize, options);
    return cutter.run();
}

} // namespace quadrel

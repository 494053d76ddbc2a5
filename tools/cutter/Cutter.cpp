#include "cutter/Cutter.h"

#include "cutter/PaintAtlas.h"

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
// Stored positions are rounded to this many steps per unit.
constexpr double QUANTUM = 1000.0;
// Halvings of an edge that find where a paint seam crosses it (far finer than the stored positions).
constexpr int SEAM_HALVINGS = 20;

constexpr int TETRA_PATHS[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};

class CellCutter {
public:
    CellCutter(const Shape& shape, std::array<int, 3> grid, double cellSize, const Cutter::Options& options)
        : _shape(shape), _grid(grid), _steps(std::max(1, options.steps)), _cellSize(cellSize) {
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
        measureFill(options.minFill);
    }

    Cutter::Result run() {
        Cutter::Result result;
        result.fill = _fill;
        const int cells = _grid[0] * _grid[1] * _grid[2];
        std::vector<std::string> blocks{size_t(cells)};
        for (int x = 0; x < _grid[0]; ++x)
            for (int y = 0; y < _grid[1]; ++y)
                for (int z = 0; z < _grid[2]; ++z) {
                    const int c = cellIndex(x, y, z);
                    if (!_kept[size_t(c)]) {
                        blocks[size_t(c)] = "-\r\n";
                        continue;
                    }
                    CellOutput out = cutCell(x, y, z);
                    if (out.triangles == 0) {
                        blocks[size_t(c)] = "-\r\n";
                        continue;
                    }
                    ++result.cells;
                    if (!out.outer.empty()) ++result.surfaceCells;
                    result.triangles += out.triangles;
                    blocks[size_t(c)] = std::move(out.block);
                }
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
        std::string block;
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
        if (key.first == key.second) return position(key.first);
        const double da = _values[key.first], db = _values[key.second];
        const double t = da / (da - db);
        const dvec3 pa = position(key.first), pb = position(key.second);
        return pa + (pb - pa) * t;
    }
    static PointKey crossingKey(uint64_t a, uint64_t b) { return a < b ? PointKey(a, b) : PointKey(b, a); }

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
    uint32_t seamVertex(int kind, PointKey a, PointKey b, int paint, int axis, const dvec3* fixedNormal) {
        if (b < a) std::swap(a, b);
        const SeamKey sk(kind, a, b, paint * 3 + axis);
        auto found = _seams.find(sk);
        if (found != _seams.end()) return found->second;
        const dvec3 pa = point(a), pb = point(b);
        const int from = cornerPaint(a, fixedNormal);
        double low = 0, high = 1;
        for (int i = 0; i < SEAM_HALVINGS; ++i) {
            const double mid = (low + high) / 2;
            const dvec3 q = pa + (pb - pa) * mid;
            const int at = paintAt(q, fixedNormal ? *fixedNormal : _shape.normal(q));
            (at == from ? low : high) = mid;
        }
        // The normal blends the corners' as the unsplit edge would shade: the edge
        // runs off the surface, where the field's own normal can turn far.
        const double t = (low + high) / 2;
        const dvec3 n = fixedNormal ? *fixedNormal : smooth({pa, pb}, {1 - t, t});
        const uint32_t at = newVertex(pa + (pb - pa) * t, n, paint, axis);
        _seams.emplace(sk, at);
        return at;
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
    bool triangle(std::vector<uint32_t>& list, const PointKey (&keys)[3], int kind, const dvec3& facing,
                  const dvec3* fixedNormal, size_t& count) {
        const dvec3 a = point(keys[0]), b = point(keys[1]), c = point(keys[2]);
        dvec3 cross = glm::cross(b - a, c - a);
        const double area = glm::length(cross);
        const double sub = _cellSize / _steps;
        if (area < 1e-9 * sub * sub) return false;
        const bool flip = glm::dot(cross, facing) < 0;
        if (flip) cross = -cross;
        const dvec3 normal = cross / area;
        const int axis = dominantAxis(normal);
        const PointKey k[3] = {keys[0], keys[flip ? 2 : 1], keys[flip ? 1 : 2]};
        int paint[3];
        for (int q = 0; q < 3; ++q) paint[q] = cornerPaint(k[q], fixedNormal);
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
        any |= emit(list, {seam(q, r, rest), corner(r, rest), corner(l, rest)}, normal, count);
        any |= emit(list, {seam(q, r, rest), corner(l, rest), seam(q, l, rest)}, normal, count);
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
        const PointKey first[3] = {q0, q1, q2}, second[3] = {q0, q2, q3};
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
        std::vector<char> full(size_t(n) * n), used(size_t(n) * n, 0);
        for (int u = 0; u < n; ++u)
            for (int v = 0; v < n; ++v)
                full[size_t(u) * n + v] = inside(sample(u, v)) && inside(sample(u + 1, v)) &&
                                          inside(sample(u + 1, v + 1)) && inside(sample(u, v + 1));
        // Whole squares inside the solid merge into rectangles.
        for (int v = 0; v < n; ++v)
            for (int u = 0; u < n; ++u) {
                if (!full[size_t(u) * n + v] || used[size_t(u) * n + v]) continue;
                int w = 1;
                while (u + w < n && full[size_t(u + w) * n + v] && !used[size_t(u + w) * n + v]) ++w;
                int h = 1;
                for (;;) {
                    if (v + h >= n) break;
                    bool row = true;
                    for (int q = u; q < u + w && row; ++q)
                        row = full[size_t(q) * n + v + h] && !used[size_t(q) * n + v + h];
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
                    for (int t = 1; t + 1 < corners; ++t) {
                        const PointKey tri[3] = {polygon[0], polygon[t], polygon[t + 1]};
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
        surface(x, y, z, out);
        simplify(out.outer);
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
        std::string& block = out.block;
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
        for (size_t s = 0; s < segments.size(); ++s) {
            if (done[s]) continue;
            done[s] = 1;
            std::vector<uint32_t> line = {segments[s].first, segments[s].second};
            extend(line);
            std::reverse(line.begin(), line.end());
            extend(line);
            block += ":w:";
            for (size_t q = 0; q < line.size(); ++q) {
                if (q) block += ',';
                block += std::to_string(use(line[q]));
            }
            block += "\r\n";
        }
        block += "-\r\n";
        return out;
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
    double _cellSize;
    int _samples[3] = {0, 0, 0};
    dvec3 _origin, _boxMin, _boxSize;
    std::vector<double> _values;
    std::vector<double> _fill;
    std::vector<bool> _kept;
    std::vector<Vertex> _vertices;
    std::map<VertexKey, uint32_t> _pool;
    std::map<PointKey, uint32_t> _points;
    std::map<SeamKey, uint32_t> _seams;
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

/*
 * Cuts a disc into the pads of a square grid and writes their faces, rims, walls and wire lines
 * into a mesh record. cut first works out the type word of every cell, because building one pad
 * asks whether its neighbours are small, and then builds the cells one at a time. _x, _y and _cell
 * name the cell being built, and the helpers that add geometry write to that cell. Each builder
 * calls startPiece before it adds anything, and small neighbours are absorbed only after the
 * cell's own shape stands. Vertices pass through one index for the whole disc, so equal ones are
 * shared between pads.
 */
#include "content/DiscCutter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace quadrel {

namespace {

// Keeps the two faces of a thin disc 0.0001 apart in z instead of in one plane.
constexpr double THIN_HALF_THICKNESS = 0.00005;
// Compared with half the thickness: a thickness of 0.2 is thick, 0.19 is thin.
constexpr double THICK_FROM = 0.1;
constexpr double SEGMENTS_PER_UNIT = 0.3;

// Positive when b lies counter-clockwise from a, seen from +z; the winding tests below rest on
// this sign.
double cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

} // namespace

// Hashes the bit patterns while the keys compare as numbers, so +0 and -0 would be equal yet hash
// apart; GetVertex removes -0 before it builds a key.
size_t DiscCutter::VertexKeyHash::operator()(const VertexKey& key) const {
    uint64_t h = 1469598103934665603ull;
    for (double v : key.values) {
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        h = (h ^ bits) * 1099511628211ull;
        // Multiplication carries only upwards, and doubles holding small whole numbers have zero
        // low bits; the shift brings the high bits down to where they tell keys apart.
        h ^= h >> 29;
    }
    return size_t(h);
}

int DiscCutter::gridSize(uint32_t nx) { return int(std::clamp<uint32_t>(nx, 2, 10)); }

// Rounded down to a multiple of n so that the cell side is whole: n = 7 gives 8 * 7 = 56 and a
// side of 16. n must not be 0, so a requested size goes through gridSize first.
int DiscCutter::radius(int n) { return (60 / n) * n; }

// Works in whole numbers, so a corner exactly on the circle gives b = 0 and counts as both outside
// and inside. For n = 2, cell (0, 0) has the corners (-60, -60), (0, -60), (-60, 0) and (0, 0):
// three count as outside, three as inside, and the shape is corner 3, the only one with b < 0.
uint32_t DiscCutter::GetCirclePad(int n, int x, int y) {
    const int r = radius(n);
    const int s = 2 * (60 / n);
    // Corner k has the high x when bit 0 is set and the high y when bit 1 is set; corner and the
    // crossing functions use the same numbering.
    const int xs[4] = {-r + x * s, -r + (x + 1) * s, -r + x * s, -r + (x + 1) * s};
    const int ys[4] = {-r + y * s, -r + y * s, -r + (y + 1) * s, -r + (y + 1) * s};
    int b[4];
    uint32_t outside = 0, inside = 0;
    for (int k = 0; k < 4; ++k) {
        b[k] = xs[k] * xs[k] + ys[k] * ys[k] - r * r;
        outside += b[k] >= 0;
        inside += b[k] <= 0;
    }
    const uint32_t counts = outside + 16 * inside;
    if (outside >= 4 || inside >= 4) return counts;
    uint32_t shape = 0;
    uint32_t small = 0;
    if (outside == 3) {
        int depth = 0;
        for (int k = 0; k < 4; ++k) {
            if (b[k] < 0) shape = k;
            // Corners outside add nothing, so this is the distance from the one inner corner to
            // the rim, cut to a whole number.
            depth = int(depth + std::max(0.0, r - std::sqrt(double(b[k] + r * r))));
        }
        // For n = 5 (r = 60) cell (0, 0) has its inner corner at (-36, -36), 50.9 from the centre:
        // depth 9, and 9 * 5 = 45 is below 48, so the cell is small.
        if (depth * n < 0.8 * r) small = WORD_SMALL;
    } else if (outside == 1) {
        // A lone outside corner has b > 0 here: with b = 0 all four would count as inside and the
        // function would have returned above.
        for (int k = 0; k < 4; ++k)
            if (b[k] > 0) shape = k;
    } else if (b[1] < 0 && b[3] < 0) {
        shape = 0;
    } else if (b[0] < 0 && b[2] < 0) {
        shape = 1;
    } else if (b[2] < 0 && b[3] < 0) {
        shape = 2;
    } else {
        shape = 3;
    }
    return counts + (shape << WORD_SHAPE_SHIFT) + small;
}

// The initialisers depend on each other in member order: _r needs _n, and _s needs _n too. The
// record is held by reference and must outlive the cutter.
DiscCutter::DiscCutter(MeshData& record, uint32_t nx, double thickness)
    : _m(record), _n(gridSize(nx)), _r(radius(_n)), _s(2 * (60 / _n)) {
    // A NaN or infinite thickness (an unreadable "circle," text) makes a thin disc.
    const double half = thickness / 2;
    _thick = std::isfinite(half) && half >= THICK_FROM;
    _h = _thick ? half : THIN_HALF_THICKNESS;
}

void DiscCutter::cut() {
    _m.partition[0] = uint32_t(_n);
    _m.partition[1] = uint32_t(_n);
    _m.partition[2] = 1;
    // The words lie 16 apart per column whatever n is, unlike the pad number x * _n + y; word must
    // use the same stride.
    for (int x = 0; x < _n; ++x)
        for (int y = 0; y < _n; ++y) _words[size_t(x * 16 + y)] = GetCirclePad(_n, x, y);
    _m.setVerts(0);
    for (int x = 0; x < _n; ++x)
        for (int y = 0; y < _n; ++y) AddCirclePad(x, y);
}

// A cell beyond the grid reads as 0 and so is not small, which lets callers ask about neighbours
// without a range check.
uint32_t DiscCutter::word(int x, int y) const {
    if (x < 0 || y < 0 || x >= _n || y >= _n) return 0;
    return _words[size_t(x * 16 + y)];
}

bool DiscCutter::isSmall(int x, int y) const { return (word(x, y) & WORD_SMALL) != 0; }

DiscCutter::Point DiscCutter::corner(int x, int y, int k) const {
    return {double(-_r + (x + (k & 1)) * _s), double(-_r + (y + (k >> 1)) * _s)};
}

// Where the circle crosses the horizontal line through corner k, on the side of
// the cell's other x edge.
DiscCutter::Point DiscCutter::crossingH(int x, int y, int k) const {
    // The sign of the root follows the other corner's x, since the line meets the circle on both
    // sides of the centre. For n = 5, cell (0, 0), corner 3: y = -36, root 48, other x = -60, so
    // the crossing is (-48, -36).
    const Point c = corner(x, y, k);
    const double otherX = corner(x, y, k ^ 1).x;
    const double root = std::sqrt(double(_r) * _r - c.y * c.y);
    return {otherX < 0 ? -root : root, c.y};
}

// Where the circle crosses the vertical line through corner k, on the side of the
// cell's other y edge.
DiscCutter::Point DiscCutter::crossingV(int x, int y, int k) const {
    const Point c = corner(x, y, k);
    const double otherY = corner(x, y, k ^ 2).y;
    const double root = std::sqrt(double(_r) * _r - c.x * c.x);
    return {c.x, otherY < 0 ? -root : root};
}

int DiscCutter::acrossX(Side side) const { return side == LOW_X ? _x - 1 : side == HIGH_X ? _x + 1 : _x; }

int DiscCutter::acrossY(Side side) const { return side == LOW_Y ? _y - 1 : side == HIGH_Y ? _y + 1 : _y; }

// A small cell gets no pad here; the pentagons and quadrilaterals beside it take its halves. Those
// calls follow the cell's own shape because startPiece replaces the cell's lists and would discard
// anything added earlier.
void DiscCutter::AddCirclePad(int x, int y) {
    _x = x;
    _y = y;
    _cell = uint32_t(x * _n + y);
    const uint32_t w = word(x, y);
    const uint32_t outside = w & WORD_OUTSIDE_MASK;
    const uint32_t inside = (w >> WORD_INSIDE_SHIFT) & 0xF;
    const int shape = int((w >> WORD_SHAPE_SHIFT) & 0xF);
    if (outside >= 4) return;
    if (inside >= 4) {
        AddCircleBox();
    } else if (outside == 3) {
        if (!(w & WORD_SMALL)) AddCircleTri(shape);
    } else if (outside == 1) {
        AddCirclePent(shape);
        absorb(x, y - 1);
        absorb(x, y + 1);
        absorb(x - 1, y);
        absorb(x + 1, y);
    } else {
        AddCircleQuad(shape);
        // With the rim on an x side, the cells further along the rim are the ones above and below
        // in y; with the rim on a y side, those to the left and right.
        if (shape < 2) {
            absorb(x, y - 1);
            absorb(x, y + 1);
        } else {
            absorb(x - 1, y);
            absorb(x + 1, y);
        }
    }
}

// The back group must be opened first and the front second, since addFaceTriangle finds them by
// the positions 0 and 1.
void DiscCutter::startPiece() {
    _m.padFacesSurfaces[_cell] = std::make_shared<MeshData::CodeList>();
    _m.padFacesIndices[_cell] = std::make_shared<MeshData::IndexLists>();
    openGroup(MeshData::FACE_BACK);
    openGroup(MeshData::FACE_FRONT);
}

void DiscCutter::AddCircleBox() {
    Point c[4];
    for (int k = 0; k < 4; ++k) c[k] = corner(_x, _y, k);
    startPiece();
    // Back split along the (high x, low y)-(low x, high y) diagonal, front along the other.
    addFaceTriangle(0, c[0], c[1], c[2]);
    addFaceTriangle(0, c[1], c[3], c[2]);
    addFaceTriangle(1, c[0], c[2], c[3]);
    addFaceTriangle(1, c[0], c[3], c[1]);
    const std::vector<Edge> edges = {
        {c[0], c[2], LOW_X}, {c[1], c[3], HIGH_X}, {c[0], c[1], LOW_Y}, {c[2], c[3], HIGH_Y}};
    addWalls(edges);
    addWires(edges);
}

// The triangle c, h, v reaches only to the chord between the crossings; AddCircleArc fills the
// strip from the chord to the rim.
void DiscCutter::AddCircleTri(int k) {
    const Point c = corner(_x, _y, k);
    const Point h = crossingH(_x, _y, k);
    const Point v = crossingV(_x, _y, k);
    startPiece();
    addBothFaces(c, h, v);
    AddCircleArc(h, v);
    const std::vector<Edge> edges = {{c, v, (k & 1) ? HIGH_X : LOW_X}, {c, h, (k & 2) ? HIGH_Y : LOW_Y}};
    addWalls(edges);
    addWires(edges);
}

void DiscCutter::AddCirclePent(int k) {
    Point c[4];
    for (int i = 0; i < 4; ++i) c[i] = corner(_x, _y, i);
    const Point h = crossingH(_x, _y, k);
    const Point v = crossingV(_x, _y, k);
    startPiece();
    // Fan from the corner opposite the outer one, around the cell: ring order 0, 1, 3, 2.
    static constexpr int ring[4] = {0, 1, 3, 2};
    const int p = int(std::find(ring, ring + 4, k) - ring);
    // For k = 0 the ring gives before = 2, after = 1 and opposite = 3; corner 2 differs from 0 in
    // y, so the way in crosses at v and the way out at h.
    const int before = ring[(p + 3) % 4], after = ring[(p + 1) % 4], opposite = ring[(p + 2) % 4];
    // The edge from `before` to k runs along x when the two differ in x.
    const Point inCrossing = (before ^ k) == 1 ? h : v;
    const Point outCrossing = (after ^ k) == 1 ? h : v;
    addBothFaces(c[opposite], c[before], inCrossing);
    addBothFaces(c[opposite], inCrossing, outCrossing);
    addBothFaces(c[opposite], outCrossing, c[after]);
    AddCircleArc(h, v);
    // The two edges through the outer corner run from the corner beside it to the crossing.
    const bool lowX = (k & 1) == 0, lowY = (k & 2) == 0;
    const Edge cutX{c[k ^ 2], v, lowX ? LOW_X : HIGH_X};
    const Edge cutY{c[k ^ 1], h, lowY ? LOW_Y : HIGH_Y};
    // Kept in the order low x, high x, low y, high y as in AddCircleBox, because addWalls opens
    // the wall groups in this order.
    const std::vector<Edge> walls = {
        lowX ? cutX : Edge{c[0], c[2], LOW_X},
        lowX ? Edge{c[1], c[3], HIGH_X} : cutX,
        lowY ? cutY : Edge{c[0], c[1], LOW_Y},
        lowY ? Edge{c[2], c[3], HIGH_Y} : cutY,
    };
    addWalls(walls);
    addWires(walls);
}

void DiscCutter::AddCircleQuad(int sideCode) {
    Point c[4];
    for (int i = 0; i < 4; ++i) c[i] = corner(_x, _y, i);
    const double r2 = double(_r) * _r;
    const double xl = c[0].x, xh = c[3].x, yl = c[0].y, yh = c[3].y;
    // The crossings on the two edges that leave the inner side; the root is negative
    // when the rim lies on the low side.
    const double sign = (sideCode == 0 || sideCode == 2) ? -1.0 : 1.0;
    // The first digit of each q is the x side, the second the y side; the two crossings stand in
    // for the outer corners. In cell (0, 1) of n = 3 (r = 60) the rim is on low x, and q00 becomes
    // (-56.57, -20).
    Point q00, q10, q01, q11, lowCrossing, highCrossing;
    std::vector<Edge> edges;
    if (sideCode < 2) {
        lowCrossing = {sign * std::sqrt(r2 - yl * yl), yl};
        highCrossing = {sign * std::sqrt(r2 - yh * yh), yh};
        if (sideCode == 0) {
            q00 = lowCrossing, q10 = c[1], q01 = highCrossing, q11 = c[3];
            edges = {{c[1], c[3], HIGH_X}, {lowCrossing, c[1], LOW_Y}, {highCrossing, c[3], HIGH_Y}};
        } else {
            q00 = c[0], q10 = lowCrossing, q01 = c[2], q11 = highCrossing;
            edges = {{c[0], c[2], LOW_X}, {c[0], lowCrossing, LOW_Y}, {c[2], highCrossing, HIGH_Y}};
        }
    } else {
        lowCrossing = {xl, sign * std::sqrt(r2 - xl * xl)};
        highCrossing = {xh, sign * std::sqrt(r2 - xh * xh)};
        if (sideCode == 2) {
            q00 = lowCrossing, q10 = highCrossing, q01 = c[2], q11 = c[3];
            edges = {{lowCrossing, c[2], LOW_X}, {highCrossing, c[3], HIGH_X}, {c[2], c[3], HIGH_Y}};
        } else {
            q00 = c[0], q10 = c[1], q01 = lowCrossing, q11 = highCrossing;
            edges = {{c[0], lowCrossing, LOW_X}, {c[1], highCrossing, HIGH_X}, {c[0], c[1], LOW_Y}};
        }
    }
    startPiece();
    addFaceTriangle(0, q00, q10, q01);
    addFaceTriangle(0, q10, q11, q01);
    addFaceTriangle(1, q00, q01, q11);
    addFaceTriangle(1, q00, q11, q10);
    AddCircleArc(lowCrossing, highCrossing);
    addWalls(edges);
    addWires(edges);
}

void DiscCutter::absorb(int tx, int ty) {
    if (!isSmall(tx, ty)) return;
    // A small cell in this cell's row gives the half beside its vertical edge.
    AppendCircleTri(tx, ty, ty == _y);
}

// Adds half of a small cell to the current one, split along the ray from the centre through its
// inner corner c, which meets the rim at m. For n = 5, cell (0, 1) takes the half of cell (0, 0)
// between (-36, -36), (-48, -36) and (-42.43, -42.43), and its new wall along c to m names cell
// (1, 0), which takes the other half.
void DiscCutter::AppendCircleTri(int tx, int ty, bool verticalHalf) {
    const int k = int((word(tx, ty) >> WORD_SHAPE_SHIFT) & 0xF);
    const Point c = corner(tx, ty, k);
    const Point h = crossingH(tx, ty, k);
    const Point v = crossingV(tx, ty, k);
    const double scale = _r / std::hypot(c.x, c.y);
    const Point m{c.x * scale, c.y * scale};
    const Point crossing = verticalHalf ? v : h;
    const Point other = verticalHalf ? h : v;
    // The other half goes to the cell across the small cell's other edge through c.
    const int ox = verticalHalf ? tx : ((k & 1) ? tx + 1 : tx - 1);
    const int oy = verticalHalf ? ((k & 2) ? ty + 1 : ty - 1) : ty;

    addBothFaces(c, crossing, m);
    AddCircleArc(crossing, m);
    // Perpendicular to the ray, then turned to the side of the half that the other cell receives.
    Point normal{-m.y / _r, m.x / _r};
    if (normal.x * (other.x - c.x) + normal.y * (other.y - c.y) < 0) normal = {-normal.x, -normal.y};
    AddPatchQuad(c, m, normal, ox, oy);
    _m.addLineSegment(_cell, faceVertex(c, true), faceVertex(m, true));
    if (_thick) {
        addDepthEdge(m);
        _m.addLineSegment(_cell, faceVertex(c, false), faceVertex(m, false));
    }
}

void DiscCutter::AddCircleArc(Point a, Point b) {
    // Pass the arc clockwise about the centre: then the fans and the rim wind outwards.
    if (cross(a.x, a.y, b.x, b.y) > 0) std::swap(a, b);
    // A chord of 40 gives 12 segments. At 0 or 1 the loop below adds no point, and the rim is the
    // chord itself.
    const int k = int(std::floor(std::hypot(a.x - b.x, a.y - b.y) * SEGMENTS_PER_UNIT + 0.5));
    std::vector<Point> points{a};
    for (int j = 1; j < k; ++j) {
        // Divides the chord evenly, then pushes each point out along its ray onto the circle.
        const double px = ((k - j) * a.x + j * b.x) / k, py = ((k - j) * a.y + j * b.y) / k;
        const double scale = _r / std::hypot(px, py);
        points.push_back({px * scale, py * scale});
    }
    points.push_back(b);

    MeshData::IndexList& rim = openGroup(MeshData::FACE_RIM);
    // The direction of the chord's middle, shared by all vertices of this rim so that their
    // texture coordinates run on without a jump.
    const double alpha = std::atan2((a.y + b.y) / 2, (a.x + b.x) / 2);
    for (size_t i = 1; i < points.size(); ++i) {
        const Point p = points[i - 1], q = points[i];
        if (_thick) {
            const uint32_t pt = GetCircleVertex(p, true, alpha), qt = GetCircleVertex(q, true, alpha);
            const uint32_t pb = GetCircleVertex(p, false, alpha), qb = GetCircleVertex(q, false, alpha);
            rim.insert(rim.end(), {pt, qt, pb, qt, qb, pb});
        }
    }
    // Fans from a over the area between chord and rim; with a single segment that area is empty
    // and no triangle is added.
    for (size_t i = 2; i < points.size(); ++i) {
        addFaceTriangle(0, a, points[i], points[i - 1]);
        addFaceTriangle(1, a, points[i - 1], points[i]);
    }
    for (size_t i = 1; i < points.size(); ++i) {
        _m.addLineSegment(_cell, faceVertex(points[i - 1], true), faceVertex(points[i], true));
        if (_thick) _m.addLineSegment(_cell, faceVertex(points[i - 1], false), faceVertex(points[i], false));
    }
}

void DiscCutter::addWalls(const std::vector<Edge>& edges) {
    static constexpr Point normals[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const Edge& e : edges) AddPatchQuad(e.a, e.b, normals[e.side], acrossX(e.side), acrossY(e.side));
}

// Adds the wall towards cell (ax, ay). Beyond the grid there is no neighbour to name, and a small
// neighbour is no pad, so neither gets a wall group.
void DiscCutter::AddPatchQuad(Point e1, Point e2, Point normal, int ax, int ay) {
    if (ax < 0 || ay < 0 || ax >= _n || ay >= _n || isSmall(ax, ay)) return;
    // Asked for before the thickness test, so that a thin disc still records which cells it
    // touches.
    MeshData::IndexList& wall = group(FaceGroupCode(ax * _n + ay));
    if (!_thick) return;
    // Order the ends so that the quad winds towards the normal.
    if (-(e2.y - e1.y) * normal.x + (e2.x - e1.x) * normal.y < 0) std::swap(e1, e2);
    const uint32_t at = wallVertex(e1, true, normal), bt = wallVertex(e2, true, normal);
    const uint32_t ab = wallVertex(e1, false, normal), bb = wallVertex(e2, false, normal);
    wall.insert(wall.end(), {at, bt, ab, bt, bb, ab});
}

// Collects the distinct ends of the lines drawn, so that two edges meeting in a corner give one
// depth line there. The exact comparison works because meeting edges are given the same computed
// point.
void DiscCutter::addWires(const std::vector<Edge>& edges) {
    std::vector<Point> ends;
    for (const Edge& e : edges) {
        if (!AddCircleLine(e)) continue;
        for (const Point& p : {e.a, e.b})
            if (std::find(ends.begin(), ends.end(), p) == ends.end()) ends.push_back(p);
    }
    if (_thick)
        for (const Point& p : ends) addDepthEdge(p);
}

// Draws nothing towards a small neighbour: once its half is absorbed, that edge lies inside the
// pad. The result tells addWires whether to count the ends.
bool DiscCutter::AddCircleLine(const Edge& edge) {
    if (isSmall(acrossX(edge.side), acrossY(edge.side))) return false;
    _m.addLineSegment(_cell, faceVertex(edge.a, true), faceVertex(edge.b, true));
    if (_thick) _m.addLineSegment(_cell, faceVertex(edge.a, false), faceVertex(edge.b, false));
    return true;
}

// Looks for the code among the cell's groups before opening a new one, so walls towards the same
// neighbour share a group.
MeshData::IndexList& DiscCutter::group(FaceGroupCode code) {
    const auto& codes = *_m.padFacesSurfaces[_cell];
    for (size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == code) return *(*_m.padFacesIndices[_cell])[i];
    return openGroup(code);
}

MeshData::IndexList& DiscCutter::openGroup(FaceGroupCode code) {
    _m.padFacesSurfaces[_cell]->push_back(code);
    auto list = std::make_shared<MeshData::IndexList>();
    _m.padFacesIndices[_cell]->push_back(list);
    // The reference stays good when more groups are opened, because the record keeps a pointer to
    // the list and not the list itself.
    return *list;
}

// Callers may pass the corners in any order; the turn decides whether b and c change places.
void DiscCutter::addFaceTriangle(size_t face, Point a, Point b, Point c) {
    // Group 0 is the back face (normal +z), group 1 the front face (normal -z).
    const double turn = cross(b.x - a.x, b.y - a.y, c.x - a.x, c.y - a.y);
    if ((face == 0 && turn < 0) || (face == 1 && turn > 0)) std::swap(b, c);
    const bool back = face == 0;
    auto& list = *(*_m.padFacesIndices[_cell])[face];
    list.insert(list.end(), {faceVertex(a, back), faceVertex(b, back), faceVertex(c, back)});
}

void DiscCutter::addBothFaces(Point a, Point b, Point c) {
    addFaceTriangle(0, a, b, c);
    addFaceTriangle(1, a, b, c);
}

void DiscCutter::addDepthEdge(Point p) { _m.addLineSegment(_cell, faceVertex(p, true), faceVertex(p, false)); }

// Vertices are shared only when position, normal and texture coordinates all agree, so a face and
// a wall meeting at a corner keep separate ones. partition[3] is both the vertex count and the
// next index, and it must grow together with the three arrays.
uint32_t DiscCutter::GetVertex(double x, double y, double z, double nx, double ny, double nz, double u, double v) {
    // Adding 0 turns -0 into +0, so that the key compares like the numbers do.
    const VertexKey key{{x + 0.0, y + 0.0, z + 0.0, nx + 0.0, ny + 0.0, nz + 0.0, u + 0.0, v + 0.0}};
    const auto [it, added] = _vertexIndex.try_emplace(key, _m.partition[3]);
    if (added) {
        _m.vertices->insert(_m.vertices->end(), {x, y, z});
        _m.normals->insert(_m.normals->end(), {nx, ny, nz});
        _m.uvs->insert(_m.uvs->end(), {u, v});
        ++_m.partition[3];
    }
    return it->second;
}

// The back face mirrors u: at x = r it is 0 on the back and 1 on the front, while v is the same on
// both.
uint32_t DiscCutter::faceVertex(Point p, bool back) {
    const double d = 2.0 * _r;
    if (back) return GetVertex(p.x, p.y, _h, 0, 0, 1, 0.5 - p.x / d, 0.5 - p.y / d);
    return GetVertex(p.x, p.y, -_h, 0, 0, -1, 0.5 + p.x / d, 0.5 - p.y / d);
}

uint32_t DiscCutter::GetCircleVertex(Point p, bool top, double alpha) {
    constexpr double pi = std::numbers::pi;
    // atan2 jumps at 180 degrees. For a rim from 160.5 to -160.5 degrees with alpha at 180, the
    // second angle becomes 199.5, so u runs from 0.446 to 0.554 instead of back across the
    // texture. u may be negative: -90 degrees can give -0.25.
    double angle = std::atan2(p.y, p.x);
    while (angle < alpha - pi) angle += 2 * pi;
    while (angle > alpha + pi) angle -= 2 * pi;
    return GetVertex(p.x, p.y, top ? _h : -_h, p.x / _r, p.y / _r, 0, angle / (2 * pi), top ? 0 : 1);
}

uint32_t DiscCutter::wallVertex(Point p, bool top, Point normal) {
    constexpr double pi = std::numbers::pi;
    // Shifted by half a turn, so u stays within 0 to 1; points on one ray from the centre share
    // the same u.
    const double u = (std::atan2(p.y, p.x) + pi) / (2 * pi);
    return GetVertex(p.x, p.y, top ? _h : -_h, normal.x, normal.y, 0, u, top ? 0 : 1);
}

} // namespace quadrel

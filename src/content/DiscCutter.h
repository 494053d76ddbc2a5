#pragma once
// The disc cutter behind PadGenerated2DDesc::CreateTxtCircle: a disc of radius r
// on a grid of n × n cells with whole-number corners. Each cell is classified by
// how many of its corners lie inside the circle: outside (no pad), square, corner
// triangle, pentagon or edge quadrilateral. A corner triangle too small to hold
// is no pad of its own; its two halves go to the two cells beside it, which
// thereby become neighbours across the diagonal. Rims are straight segments whose
// number grows with the chord; walls name the cell on their other side.
//
// Grid sizes and radii: n = nx limited to 2..10, r = floor(60 / n) × n, cell side
// s = 2r / n. Faces lie at z = ±h (h = thickness / 2, or 0.00005 for a thin disc,
// one whose half thickness is below 0.1); a thin disc makes its rim and wall
// groups with their codes but no triangles, and draws wires on the back only.
#include "content/MeshData.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace quadrel {

class DiscCutter {
public:
    /// Bits of a cell's type word.
    static constexpr uint32_t WORD_OUTSIDE_MASK = 0xF;   // P: corners with b >= 0
    static constexpr uint32_t WORD_INSIDE_SHIFT = 4;     // N: corners with b <= 0
    static constexpr uint32_t WORD_SHAPE_SHIFT = 8;      // corner number or side code
    static constexpr uint32_t WORD_SMALL = 4096;         // corner triangle too small to hold

    /// Cuts into the empty record (see CreateTxtCircle).
    DiscCutter(MeshData& record, uint32_t nx, double thickness);
    /// Writes the whole record.
    void cut();

    /// The grid size used for a requested one: limited to 2..10.
    static int gridSize(uint32_t nx);
    /// The radius of the disc for grid size n (2..10).
    static int radius(int n);
    /// The type word of cell (x, y) of grid n: P + 16 N + 256 shape + 4096 small.
    static uint32_t GetCirclePad(int n, int x, int y);

private:
    struct Point {
        double x, y;
        bool operator==(const Point&) const = default;
    };
    enum Side { LOW_X, HIGH_X, LOW_Y, HIGH_Y };
    struct Edge {
        Point a, b;
        Side side;
    };
    struct VertexKey {
        std::array<double, 8> values;
        bool operator==(const VertexKey&) const = default;
    };
    struct VertexKeyHash {
        size_t operator()(const VertexKey& key) const;
    };

    uint32_t word(int x, int y) const;
    bool isSmall(int x, int y) const;
    Point corner(int x, int y, int k) const;
    Point crossingH(int x, int y, int k) const;
    Point crossingV(int x, int y, int k) const;
    int acrossX(Side side) const;
    int acrossY(Side side) const;

    void AddCirclePad(int x, int y);
    void startPiece();
    void AddCircleBox();
    void AddCircleTri(int k);
    void AddCirclePent(int k);
    void AddCircleQuad(int sideCode);
    void absorb(int tx, int ty);
    void AppendCircleTri(int tx, int ty, bool verticalHalf);
    void AddCircleArc(Point a, Point b);
    void addWalls(const std::vector<Edge>& edges);
    void AddPatchQuad(Point e1, Point e2, Point normal, int ax, int ay);
    void addWires(const std::vector<Edge>& edges);
    bool AddCircleLine(const Edge& edge);

    MeshData::IndexList& group(FaceGroupCode code);
    MeshData::IndexList& openGroup(FaceGroupCode code);
    void addFaceTriangle(size_t face, Point a, Point b, Point c);
    void addBothFaces(Point a, Point b, Point c);
    void addDepthEdge(Point p);

    uint32_t GetVertex(double x, double y, double z, double nx, double ny, double nz, double u, double v);
    uint32_t faceVertex(Point p, bool back);
    uint32_t GetCircleVertex(Point p, bool top, double alpha);
    uint32_t wallVertex(Point p, bool top, Point normal);

    MeshData& _m;
    int _n;
    int _r;
    int _s;
    double _h;
    bool _thick;
    std::array<uint32_t, 256> _words{};
    std::unordered_map<VertexKey, uint32_t, VertexKeyHash> _vertexIndex;
    // The cell being built.
    int _x = 0;
    int _y = 0;
    uint32_t _cell = 0;
};

} // namespace quadrel

/*
 * Turns a mesh record cut into a grid of cells into a drawable figure, then answers questions
 * about it: which cells are placed, reachable, shown or hit by a ray, and where its centre and
 * zoom lie. LoadFrom gathers the pictures and hands over to load, which works in a fixed order:
 * geometry, materials, cells, scale, buffers. Cells sit in one flat list, and a non-negative face
 * code is an index into that list, which is how neighbours are found. The cells share one vertex
 * list, scaled in place, so boxes and wires must take the same factor. The placed, distance and
 * clipped marks on the cells are what the later calls read.
 */
#include "pads/PaddedObject.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <unordered_map>

#include "IFolderDesc.h"
#include "IGameMode.h"
#include "IPadDesc.h"
#include "PadFlags.h"
#include "IGameView.h"
#include "TraceSink.h"
#include "gfx/View.h"
#include "pads/CellWires.h"
#include "pads/RayTriangle.h"
#include "platform/Random.h"
#include "scene3d/OpaqueBitmapMaterial.h"
#include "scene3d/OpaqueColorMaterial.h"
#include "scene3d/PadSubMesh.h"
#include "scene3d/ReusableSegmentSet.h"
#include "tween/Sine.h"
#include "tween/Tween.h"

namespace quadrel {

namespace {

// For paths that cannot go on without a view. Code that may run when the view is gone asks
// IGameView::Instance() itself and tolerates null.
IGameView& game() {
    IGameView* view = IGameView::Instance();
    if (!view) throw std::runtime_error("cut figure: no game view");
    return *view;
}

std::runtime_error malformed(const std::string& what) { return std::runtime_error("malformed mesh record: " + what); }

// Checks what the figure relies on before it reads the record.
void validate(const MeshData& m) {
    const uint64_t px = m.partition[0], py = m.partition[1], pz = m.partition[2], verts = m.partition[3];
    if (px == 0 || py == 0 || pz == 0) throw malformed("a cell count is 0");
    const uint64_t cells = px * py * pz;
    // The limit itself is still accepted: 256 × 256 × 256 = 16,777,216 cells pass, one more layer
    // does not.
    if (cells > (1u << 24)) throw malformed("too many cells");
    if (!m.vertices || !m.normals || !m.uvs) throw malformed("no vertex lists");
    if (m.vertices->size() != 3 * verts || m.normals->size() != 3 * verts || m.uvs->size() != 2 * verts)
        throw malformed("vertex lists do not match the vertex count");
    // Positions feed the box, the scale and the map of equal corners. A NaN never equals itself,
    // so it would also defeat the lookup by position in takeGeometry.
    for (double v : *m.vertices)
        if (!std::isfinite(v)) throw malformed("a vertex position is not a number");
    if (m.padFacesSurfaces.size() != cells || m.padFacesIndices.size() != cells ||
        m.padLinesVertices.size() != cells || m.padLinesIndices.size() != cells)
        throw malformed("per-cell lists do not match the cell count");
    for (uint64_t c = 0; c < cells; ++c) {
        const auto& codes = m.padFacesSurfaces[c];
        const auto& groups = m.padFacesIndices[c];
        // Either both lists are null, which means a cell without faces, or they pair up entry by
        // entry; buildCells walks them with one index.
        if (bool(codes) != bool(groups) || (codes && codes->size() != groups->size()))
            throw malformed("cell " + std::to_string(c) + ": codes and face groups differ");
        if (groups)
            for (const auto& list : *groups) {
                // A null triangle list is legal. Its code still tells buildCells about a neighbour
                // or an outer face, only no mesh comes of it.
                if (!list) continue;
                if (list->size() % 3 != 0) throw malformed("cell " + std::to_string(c) + ": a partial triangle");
                for (uint32_t i : *list)
                    if (i >= verts) throw malformed("cell " + std::to_string(c) + ": vertex index out of range");
            }
        const auto& wv = m.padLinesVertices[c];
        const auto& wi = m.padLinesIndices[c];
        if (bool(wv) != bool(wi)) throw malformed("cell " + std::to_string(c) + ": wire lists differ");
        if (wv) {
            const size_t segVerts = MeshData::WIRE_VERTEX_REALS * MeshData::WIRE_SEGMENT_VERTICES;
            // Both lists must hold whole segments and the same number of them. Two empty lists
            // pass as zero segments.
            if (wv->size() % segVerts != 0 || wi->size() % MeshData::WIRE_SEGMENT_INDICES != 0 ||
                wv->size() / segVerts != wi->size() / MeshData::WIRE_SEGMENT_INDICES)
                throw malformed("cell " + std::to_string(c) + ": wire lists of unequal segments");
            // Wire indices count within the cell's own wire list, not within the figure's shared
            // vertices, so they get a bound of their own.
            const size_t wireVerts = wv->size() / MeshData::WIRE_VERTEX_REALS;
            for (uint32_t i : *wi)
                if (i >= wireVerts) throw malformed("cell " + std::to_string(c) + ": wire index out of range");
            for (double v : *wv)
                if (!std::isfinite(v)) throw malformed("cell " + std::to_string(c) + ": wire point is not a number");
        }
    }
}

// Compares exactly, without a tolerance: two corners are one only if their coordinates are equal
// numbers. validate has already ruled out NaN.
struct PositionKey {
    double x, y, z;
    bool operator==(const PositionKey& o) const { return x == o.x && y == o.y && z == o.z; }
};

struct PositionHash {
    size_t operator()(const PositionKey& k) const {
        std::hash<double> h;
        size_t s = h(k.x);
        // Mixing in shifted copies of the running value makes the order of the coordinates matter,
        // so that (1, 2, 0) and (2, 1, 0) tend to get different hashes.
        s ^= h(k.y) + 0x9E3779B97F4A7C15ull + (s << 6) + (s >> 2);
        s ^= h(k.z) + 0x9E3779B97F4A7C15ull + (s << 6) + (s >> 2);
        return s;
    }
};

// v & (v - 1) clears the lowest set bit, so nothing is left if there was just one: 64 & 63 = 0,
// but 96 & 95 = 64.
bool isPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

// Rounds up to a power of two, then halves while the result exceeds MAX_PICTURE_SIDE, so a large
// picture shrinks. A side of 600 first becomes 1024; a side of 0 gives 1.
int preparedSide(int side) {
    int p = 1;
    while (p < side) p <<= 1;
    while (p > PaddedObject::MAX_PICTURE_SIDE) p >>= 1;
    return p;
}

// Lets the game mode replace the proposed scale s, given the difficulty and the factor at which
// the figure fits its area. Without a mode s stands.
double computePadScale(IGameView& view, double s, double fit) {
    IGameMode* mode = view.gameSettings();
    return mode ? mode->computePadScale(view.difficultyLevel(), s, fit) : s;
}

} // namespace

PaddedObject::PaddedObject() = default;

// The device's events hold callbacks that capture this, so they have to be disconnected before the
// figure goes.
PaddedObject::~PaddedObject() { stopListening(); }

// Has two ways to finish. Without sibling pictures the figure is built before this returns and
// errors reach the caller; otherwise it is built in the last sibling's callback, where an
// exception is only traced. So onInited may run during the call or after it.
void PaddedObject::LoadFrom(std::shared_ptr<MeshData> meshData, std::vector<std::string> surfaces, Bitmaps bitmaps,
                            double scale, bool ignoreInnerPads, InitedCallback onInited) {
    auto figure = std::make_shared<PaddedObject>();
    IGameView& view = game();
    std::vector<std::shared_ptr<IPadDesc>> siblings;
    if ((view.gameFlags() & PadFlags::FLAG_USE_MULTIPLE_IMAGES) && view.padDesc() && view.padDesc()->parent()) {
        siblings = view.padDesc()->parent()->objects();
        IPadDesc* self = view.padDesc().get();
        // The figure's own descriptor is dropped because its pictures already came in as bitmaps.
        std::erase_if(siblings, [&](const std::shared_ptr<IPadDesc>& d) { return !d || d.get() == self; });
        while (siblings.size() > 4) {
            double r = platform::Random::Global().next();
            // Picks the sibling to drop while more than four remain. With r = 0.5 and 7 siblings,
            // 515.5 mod 7 = 4.5, so index 4 goes.
            size_t at = size_t(std::fmod(r * 1031.0, double(siblings.size())));
            siblings.erase(siblings.begin() + long(std::min(at, siblings.size() - 1)));
        }
    }
    if (siblings.empty()) {
        figure->load(std::move(meshData), std::move(surfaces), bitmaps, scale, ignoreInnerPads);
        if (onInited) onInited(figure);
        return;
    }
    // Shared by the sibling callbacks. The given bitmaps come first and the siblings' pictures
    // follow in the order in which they report, not in list order.
    struct Pending {
        size_t reports = 0;
        Bitmaps bitmaps;
    };
    auto pending = std::make_shared<Pending>();
    pending->bitmaps = std::move(bitmaps);
    // Taken before any load starts, so a sibling that reports at once cannot bring the build
    // forward.
    const size_t count = siblings.size();
    for (const auto& desc : siblings) {
        // A strong pointer in the callback could make a descriptor keep itself alive while it
        // holds that callback.
        std::weak_ptr<IPadDesc> weak = desc;
        desc->load([=]() {
            try {
                if (auto d = weak.lock())
                    if (auto picture = d->getImage(0)) pending->bitmaps.push_back(picture);
                // A sibling that has expired or has no picture still counts as a report. With
                // three siblings the first two return here and the third builds the figure.
                if (++pending->reports != count) return;
                figure->load(meshData, surfaces, pending->bitmaps, scale, ignoreInnerPads);
                if (onInited) onInited(figure);
            } catch (const std::exception& e) {
                TraceSink::Write(e.what());
            }
        });
    }
}

// Relies on running once on a fresh figure that a shared_ptr already owns: the lists below are
// appended to, and buildCells calls shared_from_this.
void PaddedObject::load(std::shared_ptr<MeshData> meshData, std::vector<std::string> surfaces, const Bitmaps& bitmaps,
                        double postScale, bool ignoreInnerPads) {
    if (!meshData) throw malformed("no record");
    // Runs before a member is set, since the steps below index the record without further checks.
    validate(*meshData);
    _meshData = std::move(meshData);
    _surfaces = std::move(surfaces);
    _images = bitmaps;
    takeGeometry(*_meshData);
    _padSubMeshes = std::make_shared<CellContainer>();
    addChild(_padSubMeshes);
    buildMaterials(bitmaps);
    buildCells(*_meshData, ignoreInnerPads);
    // Has to come after buildCells, which gathers _cellExtents, and before the box is multiplied,
    // because the factor is derived from unscaled sizes.
    const double s = computeScale(postScale);
    _scale = s;
    for (double& v : *_vertices) v *= s;
    _minBox *= s;
    _maxBox *= s;
    // The buffers take a float copy of the positions, so they must be made after the vertices are
    // scaled.
    makeBuffers();
    for (auto& cell : _padObjects) {
        // An empty cell still has its inverted box, which has no extent to scale.
        if (cell->empty) continue;
        cell->_min *= s;
        cell->_max *= s;
        // buildCells gave the meshes the box as it had grown up to their own group, unscaled. Here
        // every mesh of the cell gets the complete, scaled box.
        for (auto& mesh : cell->meshes)
            mesh->setExtremes(cell->_min.x, cell->_min.y, cell->_min.z, cell->_max.x, cell->_max.y, cell->_max.z);
        // The wires have a vertex list of their own that the loop over _vertices does not reach.
        if (cell->lines) cell->lines->scaleVertices(s);
    }
}

// The lists are shared with the record rather than copied, so the scaling in load also shows in
// the record's positions.
void PaddedObject::takeGeometry(const MeshData& m) {
    _partition = m.partition;
    _vertices = m.vertices;
    _normals = m.normals;
    _uvs = m.uvs;
    const uint32_t verts = _partition[3];
    _vertexMapping.assign(verts, 0);
    std::unordered_map<PositionKey, uint32_t, PositionHash> first;
    first.reserve(verts);
    const std::vector<double>& v = *_vertices;
    // Starts inverted, so that the first vertex sets both corners.
    _minBox = glm::dvec3(std::numeric_limits<double>::max());
    _maxBox = glm::dvec3(-std::numeric_limits<double>::max());
    for (uint32_t i = 0; i < verts; ++i) {
        // + 0.0 makes -0 and +0 one key, as an exact comparison of the numbers would.
        PositionKey key{v[3 * i] + 0.0, v[3 * i + 1] + 0.0, v[3 * i + 2] + 0.0};
        // try_emplace keeps an entry that exists, so each vertex maps to the lowest index at its
        // position. If vertices 2 and 7 coincide, both map to 2.
        _vertexMapping[i] = first.try_emplace(key, i).first->second;
        glm::dvec3 p(key.x, key.y, key.z);
        _minBox = glm::min(_minBox, p);
        _maxBox = glm::max(_maxBox, p);
    }
    // Without vertices the box would stay inverted; it becomes a point at the origin instead.
    if (verts == 0) _minBox = _maxBox = glm::dvec3(0.0);
}

// Hands back the same object if its sides already fit, otherwise a stretched copy. The sides are
// treated separately, so proportions may change: if the limit allows 1024, a 600 × 200 picture
// becomes 1024 × 256, by factors of about 1.71 and 1.28.
std::shared_ptr<platform::Bitmap> PaddedObject::PreparePicture(const std::shared_ptr<platform::Bitmap>& picture) {
    if (!picture || picture->empty()) return picture;
    const int w = picture->width(), h = picture->height();
    const int nw = preparedSide(w), nh = preparedSide(h);
    if (isPowerOfTwo(w) && isPowerOfTwo(h) && nw == w && nh == h) return picture;
    auto out = std::make_shared<platform::Bitmap>(nw, nh, 0u);
    out->draw(*picture, platform::Affine::scaling(double(nw) / w, double(nh) / h), std::nullopt, true);
    return out;
}

// The order of _materials is a contract with buildCells, getInvisibleMaterial and
// setInvisibleMaterialTextureAlpha. For n pictures, 0 to n - 1 are the pictures and n is grey;
// with the fill flag, n + 1 to 2n are the tinted pictures and 2n + 1 is the tinted grey. Two
// pictures give six materials, the tinted ones at 3, 4 and 5.
void PaddedObject::buildMaterials(const Bitmaps& bitmaps) {
    IGameView& view = game();
    const bool fill = view.gameFlags() & PadFlags::FLAG_FILL_EMPTY_PADS;
    const auto lights = view.flatObject() ? std::vector<std::shared_ptr<gfx::DirectionalLight>>{} : view.getLights();
    const std::vector<ClipPlane>& planes = view.clipPlanes();
    auto setUp = [&](const std::shared_ptr<gfx::SurfaceMaterial>& m) {
        m->setLights(lights);
        _materials.push_back(m);
    };
    std::vector<std::shared_ptr<OpaqueBitmapMaterial>> pictureMaterials;
    for (size_t b = 0; b < bitmaps.size(); ++b) {
        // A picture repeated directly after itself is prepared once, and the texture is shared
        // below as well. Repeats further apart are not detected.
        if (b > 0 && bitmaps[b] == bitmaps[b - 1]) _bitmaps.push_back(_bitmaps.back());
        else _bitmaps.push_back(PreparePicture(bitmaps[b]));
        auto m = std::make_shared<OpaqueBitmapMaterial>(_bitmaps.back(), true, true, true);
        if (b > 0 && _bitmaps[b] == _bitmaps[b - 1]) m->setTexture(pictureMaterials.back()->texture());
        auto method = std::make_shared<ClippingMethod>(planes);
        m->addStep(method);
        // Every clipping method goes into this list, because rescale hands new planes to the
        // methods found here.
        _clippingMethods.push_back(method);
        pictureMaterials.push_back(m);
        setUp(m);
    }
    auto shared = std::make_shared<ClippingMethod>(planes);
    _clippingMethods.push_back(shared);
    auto grey = std::make_shared<OpaqueColorMaterial>(DefaultColor);
    grey->addStep(shared);
    setUp(grey);
    // Without the fill flag the list ends at grey, with n + 1 entries; getInvisibleMaterial then
    // maps each material to itself.
    if (!fill) return;
    const gfx::ColorTransform tint{0.5f, 0.5f, 0.5f, 1.0f, 71.0f, 108.0f, 124.0f, 0.0f};
    // Fades alpha to 0 and back again and again. It acts on the tween target alone, so picture and
    // colour materials can both use it.
    auto pulse = [](const std::shared_ptr<ITweenTarget>& target) {
        Tween::to(target, 1.0, TweenProperties()
                                   .set("alpha", 0.0)
                                   .set("yoyo", true)
                                   .set("repeat", 1000000)
                                   .set("ease", EaseFunction(&Sine::easeInOut)));
    };
    for (size_t b = 0; b < bitmaps.size(); ++b) {
        auto m = std::make_shared<OpaqueBitmapMaterial>(_bitmaps[b], true, true, true);
        // Uses the plain material's texture object, so the tinted twin needs no second one for the
        // same picture.
        m->setTexture(pictureMaterials[b]->texture());
        m->setColorTransform(tint);
        m->addStep(shared);
        setUp(m);
        pulse(m);
    }
    auto fillGrey = std::make_shared<OpaqueColorMaterial>(DefaultColor);
    fillGrey->setColorTransform(tint);
    fillGrey->addStep(shared);
    setUp(fillGrey);
    pulse(fillGrey);
}

// Works in two passes, because a face code may name a cell that comes later in the list: all cells
// must exist before neighbours are linked.
void PaddedObject::buildCells(const MeshData& m, bool ignoreInnerPads) {
    IGameView& view = game();
    const uint32_t px = _partition[0], py = _partition[1], pz = _partition[2];
    const size_t cellCount = size_t(px) * py * pz;
    _padObjects.reserve(cellCount);
    // With x outermost and z innermost, cell (x, y, z) lands at (x · py + y) · pz + z. In a 4 × 3
    // × 2 grid, cell (1, 2, 0) is number 10. The record's per-cell lists and the face codes use
    // the same numbering.
    for (uint32_t x = 0; x < px; ++x)
        for (uint32_t y = 0; y < py; ++y)
            for (uint32_t z = 0; z < pz; ++z) {
                auto cell = std::make_shared<PadObj>(int32_t(x), int32_t(y), int32_t(z));
                cell->setGridCounts(px, py, pz);
                // Stays true until the cell gets a mesh or a wire set.
                cell->empty = true;
                cell->inner = ignoreInnerPads;
                _padObjects.push_back(std::move(cell));
            }
    const size_t n = _bitmaps.size();
    // A code selects a picture only where both a surface name and a bitmap exist; the rest fall
    // back to grey.
    const size_t pictureCodes = std::min(_surfaces.size(), n);
    const std::shared_ptr<gfx::SurfaceMaterial> grey = _materials[n];
    const uint32_t largest = std::max({px, py, pz});
    // 1 / ln 1 has no finite value: a single-cell grid keeps the plain thickness.
    const double thicknessScale = largest > 1 ? 1.0 / std::log(double(largest)) : 1.0;
    const std::vector<ClipPlane>& planes = view.clipPlanes();
    const std::vector<double>& v = *_vertices;
    // The meshes need a shared pointer to the figure, so a figure not owned by a shared_ptr fails
    // here with std::bad_weak_ptr.
    auto self = std::static_pointer_cast<PaddedObject>(shared_from_this());

    for (size_t c = 0; c < cellCount; ++c) {
        PadObj& cell = *_padObjects[c];
        const auto& codes = m.padFacesSurfaces[c];
        const auto& groups = m.padFacesIndices[c];
        for (size_t g = 0; codes && g < codes->size(); ++g) {
            const FaceGroupCode code = (*codes)[g];
            // A negative code marks an outer face. One such group is enough to make the whole cell
            // a surface cell and no longer an inner one.
            if (code < 0) {
                cell.surface = true;
                cell.inner = false;
            }
            // The plain pointer is enough because _padObjects owns the cells. A code past the grid
            // links no neighbour, though its triangles still get a mesh.
            if (code >= 0 && size_t(code) < cellCount) cell.neighbours.push_back(_padObjects[size_t(code)].get());
            const std::shared_ptr<MeshData::IndexList>& tris = (*groups)[g];
            // Skipped only after the code was used, so a group without triangles still counts for
            // surface and neighbours.
            if (!tris || tris->empty()) continue;
            if (code >= 0) _hasInnerFaces = true;
            // Codes from -1000 upward number the pictures: -1000 gives 0, -999 gives 1. With two
            // pictures, code -1 gives 999, which is beyond them and takes grey.
            const int64_t k = int64_t(code) + 1000;
            auto material = k >= 0 && size_t(k) < pictureCodes ? _materials[size_t(k)] : grey;
            auto mesh = std::make_shared<PadSubMesh>(self, material, code);
            auto buffer = std::make_shared<gfx::IndexBuffer>(*tris);
            if (gfx::View* gv = view.view()) buffer->handle(gv->device());
            // The mesh remembers the slot its buffer is about to take, so this must precede the
            // push_back.
            mesh->setIndices(uint32_t(_indexBuffers.size()), tris);
            _indexBuffers.push_back(std::move(buffer));
            for (uint32_t i : *tris) cell.widenBox({v[3 * i], v[3 * i + 1], v[3 * i + 2]});
            mesh->setExtremes(cell._min.x, cell._min.y, cell._min.z, cell._max.x, cell._max.y, cell._max.z);
            // The maximum is taken per axis, so it may combine several cells: extents (2, 1, 1)
            // and (1, 3, 1) give (2, 3, 1).
            _cellExtents = glm::max(_cellExtents, cell._max - cell._min);
            // Faces toward other cells start hidden; checkVisibilities shows them where the cell
            // behind is absent or clipped.
            mesh->setVisible(code < 0);
            _padSubMeshes->addChild(mesh);
            cell.meshes.push_back(std::move(mesh));
            cell.empty = false;
        }
        if (m.padLinesVertices[c]) {
            auto lines = std::make_shared<ReusableSegmentSet>(DefaultWireThickness,
                                                              Colors[cell.colorIndex % Colors.size()],
                                                              m.padLinesVertices[c], m.padLinesIndices[c]);
            lines->setThicknessScale(thicknessScale);
            lines->setVisible(false);
            _padSubMeshes->addChild(lines);
            lines->setClipPlanes(planes);
            cell.lines = std::move(lines);
            cell.empty = false;
        }
        // When inner cells are ignored, a cell without an outer face counts as placed from the
        // start, so no start or new pad is sought there.
        if (!cell.surface && ignoreInnerPads) cell.placed = true;
    }
}

// Chooses the factor for the vertices and, as a side effect, sets the view's zoom limits to match.
// The scale argument matters only for figures that are neither flat nor box.
double PaddedObject::computeScale(double scale) {
    IGameView& view = game();
    const glm::dvec3 size = _maxBox - _minBox;
    const double W = size.x, H = size.y, D = size.z;
    double xw = view.objectWidth() / W, yh = view.objectHeight() / H;
    const double fit = std::min(xw, yh);
    const double Ex = _cellExtents.x, Ey = _cellExtents.y, Ez = _cellExtents.z;
    double s, zoomMin, zoomMax;
    if (view.flatObject()) {
        // Makes the largest cell side 45 units. A side of 3 gives s = 15; a 30 × 20 figure in a
        // 900 × 600 area fits at 30, so if the mode keeps s, both zoom limits are 30 · 0.98 / 15 =
        // 1.96 and the zoom is fixed.
        s = 45.0 / std::max(Ex, Ey);
        if (view.rotatingObject()) {
            // The figure must also fit after a quarter turn, so each side is held against the
            // other side of the area too. In the example above xw drops from 30 to 600 / 30 = 20.
            xw = std::min(xw, view.objectHeight() / W);
            yh = std::min(yh, view.objectWidth() / H);
            s *= 0.8;
        }
        s = computePadScale(view, s, std::min(xw, yh));
        zoomMin = std::min(xw, yh) * 0.98 / s;
        zoomMax = zoomMin;
    } else if (view.boxObject()) {
        // Sizes by the cell diagonal: extents of 3, 4 and 12 have a diagonal of 13, so s = 5.
        s = 65.0 / std::sqrt(Ex * Ex + Ey * Ey + Ez * Ez);
        s = computePadScale(view, s, fit);
        zoomMin = fit * 0.9 / s;
        zoomMax = 4 * zoomMin;
    } else {
        const double cells = double(_partition[0]) * _partition[1] * _partition[2];
        // The cube root of the mean cell volume is a typical cell edge, which becomes 20 · scale
        // units long. A 40 × 40 × 40 figure of 8 cells has an edge of 20, so s equals scale.
        s = 20.0 * scale / std::cbrt(W * H * D / cells);
        zoomMin = fit * 0.9 / s;
        zoomMax = 4 * zoomMin;
    }
    // A zero extent shows up here as an infinite or NaN factor, since floating-point division does
    // not stop. The test comes before the view's limits are touched.
    if (!std::isfinite(s) || s <= 0) throw malformed("the figure has no extent to scale");
    view.setZoomMin(zoomMin);
    view.setZoomMax(zoomMax);
    return s;
}

// The double lists are kept beside the float copies, so that buffers can be made again from them.
void PaddedObject::makeBuffers() {
    std::vector<float> pos(_vertices->begin(), _vertices->end());
    std::vector<float> nrm(_normals->begin(), _normals->end());
    std::vector<float> uv(_uvs->begin(), _uvs->end());
    _vertexBuffer = std::make_shared<gfx::VertexBuffer>(3, std::move(pos));
    _normalBuffer = std::make_shared<gfx::VertexBuffer>(3, std::move(nrm));
    _uvBuffer = std::make_shared<gfx::VertexBuffer>(2, std::move(uv));
    gfx::View* gv = game().view();
    // Without a view the data waits in the buffers, and listening starts with the first getter
    // that finds a device.
    if (!gv) return;
    gfx::GpuDevice& device = gv->device();
    _vertexBuffer->handle(device);
    _normalBuffer->handle(device);
    _uvBuffer->handle(device);
    listen(device);
}

// Called by every buffer getter, so it returns at once while a loss listener is connected. The two
// listeners have different lives: the restore listener outlasts a lost context, the loss listener
// is connected anew after each one.
void PaddedObject::listen(gfx::GpuDevice& device) {
    if (_listeningForDispose) return;
    // A second restore listener is avoided unless the device it belonged to is gone, in which case
    // the old id means nothing.
    if (_restoredId == 0 || _listenLink.expired()) {
        _restoredId = device.contextRestoredEvent.connect([this] { onContextUpdate(); });
        _listenLink = device.link();
    }
    _lostId = device.contextLostEvent.connect([this] { onContextDisposed(); });
    // Also serves as the flag tested at the top.
    _listeningForDispose = &device;
}

void PaddedObject::stopListening() {
    auto link = _listenLink.lock();
    // An expired link or a null device means the device went first and there is nothing left to
    // disconnect from. A repeated call finds no link and just clears the same fields again.
    if (link && link->device) {
        if (_lostId) link->device->contextLostEvent.disconnect(_lostId);
        if (_restoredId) link->device->contextRestoredEvent.disconnect(_restoredId);
    }
    _lostId = _restoredId = 0;
    _listeningForDispose = nullptr;
    _listenLink.reset();
}

namespace {
// Null when either the game view or its drawing view is missing, so getters and context callbacks
// can carry on without a device.
gfx::GpuDevice* gameDevice() {
    IGameView* view = IGameView::Instance();
    return view && view->view() ? &view->view()->device() : nullptr;
}
} // namespace

std::shared_ptr<gfx::VertexBuffer> PaddedObject::getVertexBuffer() {
    if (gfx::GpuDevice* d = gameDevice()) listen(*d);
    // Rebuilt from the kept list, which load has already scaled; null if nothing has been loaded.
    if (!_vertexBuffer && _vertices) _vertexBuffer = std::make_shared<gfx::VertexBuffer>(3, std::vector<float>(_vertices->begin(), _vertices->end()));
    return _vertexBuffer;
}

std::shared_ptr<gfx::VertexBuffer> PaddedObject::getNormalBuffer() {
    if (gfx::GpuDevice* d = gameDevice()) listen(*d);
    if (!_normalBuffer && _normals) _normalBuffer = std::make_shared<gfx::VertexBuffer>(3, std::vector<float>(_normals->begin(), _normals->end()));
    return _normalBuffer;
}

std::shared_ptr<gfx::VertexBuffer> PaddedObject::getUVBuffer() {
    if (gfx::GpuDevice* d = gameDevice()) listen(*d);
    if (!_uvBuffer && _uvs) _uvBuffer = std::make_shared<gfx::VertexBuffer>(2, std::vector<float>(_uvs->begin(), _uvs->end()));
    return _uvBuffer;
}

std::shared_ptr<gfx::IndexBuffer> PaddedObject::getIndexBuffer(uint32_t index,
                                                               const std::shared_ptr<const std::vector<uint32_t>>& indices) {
    if (gfx::GpuDevice* d = gameDevice()) listen(*d);
    // The index is the slot that buildCells gave the mesh. An unknown slot yields null, and the
    // indices are used only if the slot is empty.
    if (index >= _indexBuffers.size()) return nullptr;
    if (!_indexBuffers[index] && indices) _indexBuffers[index] = std::make_shared<gfx::IndexBuffer>(*indices);
    return _indexBuffers[index];
}

void PaddedObject::onContextDisposed() {
    auto link = _listenLink.lock();
    if (link && link->device && _lostId) link->device->contextLostEvent.disconnect(_lostId);
    // Only the loss listener is cleared. _restoredId and the link stay, so that onContextUpdate is
    // still called when the context returns.
    _lostId = 0;
    _listeningForDispose = nullptr;
    // The handles died with the context: each buffer forgets its own once, and the
    // next draw that asks for a buffer makes it again from the kept data.
    releaseBuffers();
}

void PaddedObject::onContextUpdate() {
    // Connects the loss listener again, which onContextDisposed removed.
    if (gfx::GpuDevice* d = gameDevice()) listen(*d);
    for (auto& m : _materials) m->invalidateProgram();
    for (auto& cell : _padObjects) cell->invalidateShaderPrograms();
}

// Lets go of the GPU side only; the buffer objects stay in place, so the slot numbers held by the
// meshes remain valid.
void PaddedObject::releaseBuffers() {
    for (auto* b : {&_vertexBuffer, &_normalBuffer, &_uvBuffer})
        if (*b) (*b)->releaseGpu();
    for (auto& b : _indexBuffers)
        if (b) b->releaseGpu();
}

std::shared_ptr<gfx::SurfaceMaterial> PaddedObject::getInvisibleMaterial(
    const std::shared_ptr<gfx::Material>& defMaterial) const {
    const size_t n = _bitmaps.size(), len = _materials.size();
    // Finds the material among the first n + 1 and returns its partner at the same place in the
    // last n + 1. With two pictures and the fill flag, picture 1 maps to 6 - 2 - 1 + 1 = 4. An
    // unknown material is traced and gets the last one.
    for (size_t i = 0; i < len && i <= n; ++i)
        if (_materials[i] == defMaterial) return _materials[len - n - 1 + i];
    TraceSink::Write("error: materials - " + std::to_string(len) + ", bitmaps - " + std::to_string(n));
    return len ? _materials.back() : nullptr;
}

void PaddedObject::setInvisibleMaterialTextureAlpha(double alpha) {
    IGameView* view = IGameView::Instance();
    if (!view || !(view->gameFlags() & PadFlags::FLAG_FILL_EMPTY_PADS)) return;
    const uint32_t argb = view->destPadColor();
    // The colour's own alpha byte weakens the given alpha: 0.5 with a byte of 128 gives about
    // 0.25.
    alpha = alpha * double((argb >> 24) & 0xFF) / 255.0;
    const double r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    const size_t n = _bitmaps.size();
    // Starts behind grey, so the plain materials keep their colours.
    for (size_t i = n + 1; i < _materials.size(); ++i) {
        gfx::ColorTransform ct = _materials[i]->colorTransform();
        // Multiplier and offset together blend the picture with the destination colour: at alpha
        // 0.5 and a red of 200, red becomes half its value plus 100. The alpha parts of the
        // transform are kept as read.
        ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = float(alpha);
        ct.redOffset = float((1 - alpha) * r);
        ct.greenOffset = float((1 - alpha) * g);
        ct.blueOffset = float((1 - alpha) * b);
        _materials[i]->setColorTransform(ct);
    }
}

void PaddedObject::addSubChild(const std::shared_ptr<gfx::Node>& obj) {
    // Before load there is no container, and the node is then dropped without notice. Once added,
    // it moves with the cells.
    if (_padSubMeshes && obj) _padSubMeshes->addChild(obj);
}

void PaddedObject::getBox(glm::dvec3& min, glm::dvec3& max) const {
    min = _minBox;
    max = _maxBox;
}

void PaddedObject::releaseResources() {
    for (auto& m : _materials) m->dispose();
    releaseBuffers();
    stopListening();
}

// --- Distances, start cells and visibility ---------------------------------------------------------------

namespace {

// The game view's zoom factor as a tween property "zoomFactor".
class GameZoom : public ITweenTarget {
public:
    // Another property name, or a missing view, reads as 0.
    double getProperty(std::string_view name) const override {
        IGameView* view = IGameView::Instance();
        return name == "zoomFactor" && view ? view->zoomFactor() : 0.0;
    }
    void setProperty(std::string_view name, double value) override {
        if (IGameView* view = IGameView::Instance(); view && name == "zoomFactor") view->setZoomFactor(value);
    }
};

} // namespace

void PaddedObject::computeDistances(bool ignoreInnerPads, bool autoRotateX, bool showForwardedLines,
                                    bool chooseSingle) {
    for (auto& cell : _padObjects) {
        // Gives the seeds. A placed cell starts at 0 and spreads outward, while -1 marks a placed
        // cell that spreads nothing: an ignored inner one, or with autoRotateX one whose outer
        // side lies on x alone.
        if (!cell->placed) cell->distance = UNREACHED_DISTANCE;
        else if (ignoreInnerPads && !cell->surface) cell->distance = -1;
        else if (autoRotateX && cell->surfaceY() == 0 && cell->surfaceZ() == 0 && cell->surfaceX() != 0)
            cell->distance = -1;
        else cell->distance = 0;
    }
    // Each round reaches one cell further. In a row with the first cell placed, one round gives
    // the second distance 1; a second round gives the third distance 2.
    const int32_t maxDist = showForwardedLines ? 2 : 1;
    for (int32_t d = 0; d < maxDist; ++d)
        for (auto& cell : _padObjects) {
            if (cell->distance != d) continue;
            // Cells already at d or nearer keep their value, so placed cells are never
            // overwritten. The new value is d + 1, so it does not spread within the same round.
            for (PadObj* n : cell->neighbours)
                if (n->distance > d) n->distance = d + 1;
        }
    if (!chooseSingle) return;
    const int64_t count = std::count_if(_padObjects.begin(), _padObjects.end(), [](const auto& c) { return c->isOpen(); });
    if (count == 0) return;
    const double r = platform::Random::Global().next();
    // Scales the random number up before taking the remainder: r = 0.5 gives 61728394, and with 5
    // open cells k = 4, the last of them.
    const int64_t k = int64_t(std::floor(r * 123456789.0)) % count;
    int64_t at = 0;
    for (auto& cell : _padObjects) {
        if (!cell->isOpen()) continue;
        // Counts open cells in list order until the k-th; the others are held back, leaving one
        // open cell whose wire pulses.
        if (at++ != k) {
            cell->distance = HELD_BACK_DISTANCE;
            continue;
        }
        if (cell->lines) CellWires::pulse(cell->lines, TweenProperties().set("thickness", 0.2));
    }
}

void PaddedObject::checkVisibilities() {
    // Must finish for all cells first, since the pass below overrides the visibility of the faces
    // between cells.
    for (auto& cell : _padObjects) cell->checkVisibility(*this);
    if (!_hasInnerFaces) return;
    const size_t count = _padObjects.size();
    for (auto& cell : _padObjects) {
        if (!cell->placed || cell->clipped != 1) continue;
        for (auto& mesh : cell->meshes) {
            const int32_t code = mesh->faceType();
            // A code beyond the grid faces no cell: such a face group keeps what checkVisibility gave it.
            if (code < 0 || size_t(code) >= count) continue;
            const PadObj& other = *_padObjects[size_t(code)];
            // A face between two shown cells cannot be seen from outside and is hidden. It appears
            // again once the cell behind it is missing or clipped away.
            mesh->setVisible(!(other.placed && other.clipped == 1));
        }
    }
}

void PaddedObject::setClip(const GridIndices& min, const GridIndices& max) {
    for (auto& cell : _padObjects) cell->setClipped(min, max);
}

void PaddedObject::getMinMaxVisible(GridIndices& min, GridIndices& max) const {
    // Open cells count as well as placed ones, so the result depends on the last computeDistances.
    for (const auto& cell : _padObjects)
        if (cell->placed || cell->distance < UNREACHED_DISTANCE) cell->setMinMax(min, max);
}

std::shared_ptr<PadObj> PaddedObject::findStartPad(bool randomStartPad) {
    std::shared_ptr<PadObj> start;
    if (randomStartPad) {
        // The n-th eligible cell counted from the first, wrapping around, is the eligible cell at
        // (n - 1) mod E; counted directly, so that a figure without an eligible cell cannot loop for ever.
        std::vector<const std::shared_ptr<PadObj>*> eligible;
        for (const auto& cell : _padObjects)
            if (!cell->empty && !cell->placed && cell->countNeighboursWhichHaveBeenPlaced(false) < 6)
                eligible.push_back(&cell);
        if (!eligible.empty()) {
            const double r = platform::Random::Global().next();
            // With 10 cells, 4 of them eligible, and r = 0.57, n is 6 and (6 - 1) mod 4 = 1 picks
            // the second eligible cell.
            const uint64_t n = uint64_t(std::floor(r * double(_padObjects.size()))) + 1;
            start = *eligible[(n - 1) % eligible.size()];
        }
    } else {
        int32_t fewest = std::numeric_limits<int32_t>::max();
        for (const auto& cell : _padObjects) {
            if (cell->empty || cell->placed) continue;
            const int32_t placedNeighbours = cell->countNeighboursWhichHaveBeenPlaced(false);
            // The strict comparison keeps the earliest cell among equals, so this branch gives the
            // same answer for the same state.
            if (placedNeighbours < fewest) {
                fewest = placedNeighbours;
                start = cell;
            }
        }
    }
    // Happens when there is no candidate, for instance when every cell is empty or placed; callers
    // have to expect null.
    if (!start) {
        TraceSink::Write("cut figure: no cell to start from");
        return nullptr;
    }
    start->placed = true;
    return start;
}

std::vector<std::shared_ptr<PadObj>> PaddedObject::findStartPads(bool randomStartPad) {
    std::vector<std::shared_ptr<PadObj>> marked;
    // Cells without an outer face are placed first, so that findStartPad counts them as placed
    // neighbours and chooses among surface cells. It returns only a cell not yet placed, so the
    // list holds no cell twice.
    for (const auto& cell : _padObjects)
        if (!cell->surface || cell->placed) {
            cell->placed = true;
            marked.push_back(cell);
        }
    if (auto start = findStartPad(randomStartPad)) marked.push_back(std::move(start));
    return marked;
}

void PaddedObject::placeXSurfaces() {
    const uint32_t px = _partition[0], py = _partition[1], pz = _partition[2];
    for (uint32_t x : {0u, px - 1})
        for (uint32_t y = 1; y + 1 < py; ++y)
            for (uint32_t z = 1; z + 1 < pz; ++z) _padObjects[(size_t(x) * py + y) * pz + z]->placed = true;
}

namespace {
// Defines what the counts treat as a piece; countAddedPads and countRemainingPads therefore add up
// to countPads.
bool isPad(const PadObj& c) { return !c.empty && !c.inner; }
} // namespace

int32_t PaddedObject::countPads() const {
    return int32_t(std::count_if(_padObjects.begin(), _padObjects.end(), [](const auto& c) { return isPad(*c); }));
}

int32_t PaddedObject::countAddedPads() const {
    return int32_t(std::count_if(_padObjects.begin(), _padObjects.end(),
                                 [](const auto& c) { return isPad(*c) && c->placed; }));
}

int32_t PaddedObject::countRemainingPads() const {
    return int32_t(std::count_if(_padObjects.begin(), _padObjects.end(),
                                 [](const auto& c) { return isPad(*c) && !c->placed; }));
}

int32_t PaddedObject::countNeighbouredPads() const {
    return int32_t(std::count_if(_padObjects.begin(), _padObjects.end(), [](const auto& c) {
        // These are the remaining pieces that the last computeDistances reached.
        return isPad(*c) && !c->placed && c->distance < UNREACHED_DISTANCE;
    }));
}

int32_t PaddedObject::countRealPads(uint32_t player) const {
    return int32_t(std::count_if(_padObjects.begin(), _padObjects.end(),
                                 [&](const auto& c) { return c->getPad(player) != nullptr; }));
}

int32_t PaddedObject::bpz() const {
    const int32_t c = countPads();
    // Rounds up to a multiple of ten: 41 gives 50 - 0 = 50, 45 gives 54 - 4 = 50, and 40 gives 49
    // - 9 = 40.
    return c + 9 - ((c + 9) % 10);
}

std::shared_ptr<PadObj> PaddedObject::findNewPadCell(bool showAll, uint32_t player) const {
    // Returns the first match in list order and marks nothing, so the same cell comes back until
    // its state changes.
    for (const auto& cell : _padObjects)
        // A cell without a slot for player could never be given its pad, so it is never handed out.
        if (!cell->empty && !cell->placed && (showAll || cell->isOpen()) && player < cell->_pads.size() &&
            !cell->getPad(player))
            return cell;
    return nullptr;
}

// --- Line of sight and picking --------------------------------------------------------------------------

bool PaddedObject::checkIfRayHits(const glm::dvec3& p0, const glm::dvec3& p1, uint32_t i0, uint32_t i1,
                                  uint32_t i2) const {
    const std::vector<double>& v = *_vertices;
    // The arguments are offsets of an x coordinate, three times the vertex index. In a list of 9
    // numbers, offset 6 is the last that fits, as 6 + 2 = 8.
    if (size_t(std::max({i0, i1, i2})) + 2 >= v.size()) return false;
    auto at = [&](uint32_t i) { return glm::dvec3(v[i], v[i + 1], v[i + 2]); };
    return RayTriangle::hits(p0, p1, at(i0), at(i1), at(i2));
}

namespace {

// True when the four values all have the same strict sign as the first.
bool sameSide(double k0, double k1, double k2, double k3) { return k0 * k1 > 0 && k0 * k2 > 0 && k0 * k3 > 0; }

// True when any triangle of any face group of cell meets the ray from p0 toward p1.
bool cellHit(const PaddedObject& figure, const PadObj& cell, const glm::dvec3& p0, const glm::dvec3& p1) {
    // Hidden face groups are tested too, since mesh visibility is not consulted.
    for (const auto& mesh : cell.meshes) {
        const auto& idx = mesh->indexData();
        if (!idx) continue;
        for (size_t t = 0; t + 2 < idx->size(); t += 3)
            if (figure.checkIfRayHits(p0, p1, (*idx)[t] * 3, (*idx)[t + 1] * 3, (*idx)[t + 2] * 3)) return true;
    }
    return false;
}

} // namespace

bool PaddedObject::checkIfPointIsVisible(const glm::dvec3& point, const glm::dvec3& dest) const {
    const glm::dvec3 d = dest - point;
    for (const auto& cell : _padObjects) {
        if (!cell->placed || cell->clipped != 1) continue;
        // The margin of 0.1 gives even a perfectly flat cell some thickness for the box tests.
        const glm::dvec3 lo = cell->_min - 0.1, hi = cell->_max + 0.1;
        bool apart = false;
        // Cheapest test first: if both ends lie beyond the same side of the box, the segment
        // misses it.
        for (int a = 0; a < 3; ++a)
            if ((point[a] < lo[a] && dest[a] < lo[a]) || (point[a] > hi[a] && dest[a] > hi[a])) apart = true;
        if (apart) continue;
        // Looks along x and tells on which side of the sight line a box corner lies. If all four
        // corners are strictly on one side, the line passes the box; a zero counts as touching and
        // goes on to the triangles.
        auto yz = [&](double Y, double Z) { return d.z * (Y - dest.y) - d.y * (Z - dest.z); };
        if (sameSide(yz(lo.y, lo.z), yz(hi.y, lo.z), yz(lo.y, hi.z), yz(hi.y, hi.z))) continue;
        auto zx = [&](double Z, double X) { return d.x * (Z - dest.z) - d.z * (X - dest.x); };
        if (sameSide(zx(lo.z, lo.x), zx(hi.z, lo.x), zx(lo.z, hi.x), zx(hi.z, hi.x))) continue;
        // Example: from (0, 0) to (10, 10), a box with x 6 to 8 and y 0 to 2 gives 60, 80, 40 and
        // 60. All are positive, so the line misses, although the test per axis let the box
        // through.
        auto xy = [&](double X, double Y) { return d.y * (X - dest.x) - d.x * (Y - dest.y); };
        if (sameSide(xy(lo.x, lo.y), xy(hi.x, lo.y), xy(lo.x, hi.y), xy(hi.x, hi.y))) continue;
        if (cellHit(*this, *cell, point, dest)) return false;
    }
    return true;
}

glm::dmat4 PaddedObject::padsInverseSceneTransform() const {
    // The identity stands in before load has made the container.
    return _padSubMeshes ? glm::dmat4(_padSubMeshes->inverseSceneTransform()) : glm::dmat4(1.0);
}

bool PaddedObject::getMouseOver(const gfx::View& view, double viewX, double viewY) const {
    const glm::dvec3 p(view.camera().scenePosition());
    const glm::dvec3 q(view.unproject(float(viewX), float(viewY)));
    // Extends the sight line far beyond the unprojected point, so that it runs through the figure.
    const glm::dvec3 far = p + (q - p) * (10.0 * DIST);
    const glm::dmat4 toCells = padsInverseSceneTransform();
    // The two ends are taken into the container's space once, which spares transforming every
    // vertex.
    const glm::dvec3 p0(toCells * glm::dvec4(p, 1.0)), p1(toCells * glm::dvec4(far, 1.0));
    for (const auto& cell : _padObjects)
        if (cell->placed && cell->clipped == 1 && cellHit(*this, *cell, p0, p1)) return true;
    return false;
}

// --- Centring, zoom and wire pulses -----------------------------------------------------------------------

glm::dvec3 PaddedObject::findCenter() const {
    IGameView* view = IGameView::Instance();
    // Uses the cells within the clip intervals that are placed or reached, so both setClip and
    // computeDistances affect the centre.
    auto taken = [](const PadObj& c) { return c.clipped == 1 && c.distance < UNREACHED_DISTANCE; };
    if (view && view->flatObject()) {
        glm::dvec3 lo(std::numeric_limits<double>::max()), hi(-std::numeric_limits<double>::max());
        for (const auto& cell : _padObjects)
            if (taken(*cell)) {
                lo = glm::min(lo, cell->_min);
                hi = glm::max(hi, cell->_max);
            }
        // Empty cells keep inverted boxes and span nothing.
        if (lo.x > hi.x || lo.y > hi.y || lo.z > hi.z) return glm::dvec3(0.0);
        return (lo + hi) * 0.5;
    }
    const std::vector<double>& v = *_vertices;
    glm::dvec3 sum(0.0);
    size_t cells = 0;
    for (const auto& cell : _padObjects) {
        if (!taken(*cell) || cell->meshes.empty()) continue;
        glm::dvec3 cellSum(0.0);
        size_t groups = 0;
        // Averages in steps, so each face group weighs the same however many triangles it has:
        // group means of x = 0 and x = 2 give x = 1, even with 6 indices against 60. Each cell
        // then weighs the same too.
        for (const auto& mesh : cell->meshes) {
            const auto& idx = mesh->indexData();
            if (!idx || idx->empty()) continue;
            glm::dvec3 groupSum(0.0);
            for (uint32_t i : *idx) groupSum += glm::dvec3(v[3 * i], v[3 * i + 1], v[3 * i + 2]);
            cellSum += groupSum / double(idx->size());
            ++groups;
        }
        if (groups == 0) continue;
        sum += cellSum / double(groups);
        ++cells;
    }
    // With nothing placed or open inside the intervals the part stays where it is.
    if (cells == 0) return -_offset;
    return sum / double(cells);
}

bool PaddedObject::setActualCenter(const glm::dvec3& v, double duration) {
    // _offset holds the target, not the place reached so far, so asking for the same target during
    // a move does not restart it.
    if (v == _offset) return false;
    _offset = v;
    if (_padSubMeshes)
        Tween::to(_padSubMeshes, duration, TweenProperties().set("x", v.x).set("y", v.y).set("z", v.z));
    return true;
}

void PaddedObject::rescale() {
    IGameView& view = game();
    if (view.flatObject()) {
        glm::dvec3 extents(0.0);
        for (const auto& cell : _padObjects)
            if (!cell->empty && cell->_max.x >= cell->_min.x) extents = glm::max(extents, cell->_max - cell->_min);
        const glm::dvec3 size = _maxBox - _minBox;
        // The cell boxes are already scaled, so s is a correction to the present size. A cell made
        // 45 units wide gives 1, and the zoom comes out as computeScale had it.
        double s = 45.0 / std::max(extents.x, extents.y);
        double xw = view.objectWidth() / size.x, yh = view.objectHeight() / size.y;
        if (view.rotatingObject()) {
            xw = std::min(xw, view.objectHeight() / size.x);
            yh = std::min(yh, view.objectWidth() / size.y);
            s *= 0.8;
        }
        s = computePadScale(view, s, std::min(xw, yh));
        const double zoom = std::min(xw, yh) * 0.98 / s;
        // Unlike computeScale this does not throw: the limits stay as they were and a trace is
        // written.
        if (std::isfinite(zoom) && zoom > 0) {
            view.setZoomMin(zoom);
            view.setZoomMax(zoom);
            view.setZoomFactor(zoom);
        } else {
            TraceSink::Write("cut figure: no zoom fits the object area");
        }
    }
    // Done for every kind of figure. Materials and wires clip separately, so both need the view's
    // present planes.
    const std::vector<ClipPlane>& planes = view.clipPlanes();
    for (auto& method : _clippingMethods) method->setClipPlanes(planes);
    for (auto& cell : _padObjects)
        if (cell->lines) cell->lines->setClipPlanes(planes);
}

void PaddedObject::zoomBoxToMax() {
    IGameView& view = game();
    const glm::dvec3 size = _maxBox - _minBox;
    // Uses the greater of height and depth, so either may stand upright. For a 400 × 200 × 300 box
    // in an 800 × 450 area, min(2, 1.5) · 0.98 = 1.47.
    const double zoom = 0.98 * std::min(view.objectWidth() / size.x, view.objectHeight() / std::max(size.y, size.z));
    if (!std::isfinite(zoom) || zoom <= 0) {
        TraceSink::Write("cut figure: no zoom fits the object area");
        return;
    }
    if (!_zoomTarget) _zoomTarget = std::make_shared<GameZoom>();
    // The factor may rise above the present upper limit during the tween.
    view.setZoomMax(std::max(view.zoomMax(), zoom));
    // Widens the lower limit as well, since the tween may run downward. When it ends, both limits
    // close on the target, and the callback looks the view up again because it may have gone
    // meanwhile.
    view.setZoomMin(std::min(view.zoomMin(), zoom));
    Tween::to(_zoomTarget, 0.7, TweenProperties().set("zoomFactor", zoom).set("onComplete", TweenProperties::Callback([zoom] {
                  if (IGameView* v = IGameView::Instance()) {
                      v->setZoomMin(zoom);
                      v->setZoomMax(zoom);
                  }
              })));
}

void PaddedObject::startAnimateColoredBoxes(const PadObj& padObj) {
    // Wires that run an animation of their own, marked by _linesAnimated, are left alone, as are
    // hidden ones.
    for (auto& cell : _padObjects)
        if (cell->colorIndex == padObj.colorIndex && cell->lines && cell->linesVisible() && !cell->_linesAnimated)
            CellWires::pulse(cell->lines, TweenProperties().set("thickness", 0.2).set("color", double(WireHighlightColor)));
}

void PaddedObject::stopAnimateColoredBoxes(const PadObj& padObj) {
    // Applies the same conditions as the start and leads back to the thickness and colour that
    // buildCells gave the wires.
    for (auto& cell : _padObjects)
        if (cell->colorIndex == padObj.colorIndex && cell->lines && cell->linesVisible() && !cell->_linesAnimated)
            Tween::to(cell->lines, 1.0,
                      TweenProperties()
                          .set("thickness", DefaultWireThickness)
                          .set("color", double(Colors[cell->colorIndex % Colors.size()])));
}

void PaddedObject::startAnimateLines(PadObj& padObj, uint32_t color) {
    // A weak pointer lets the figure be destroyed while the animation is still running.
    CellWires::burst(padObj, color, weak_from_this());
}

} // namespace quadrel

/*
 * Builds the cut figure from a mesh record and then serves the game's requests about its cells.
 * LoadFrom gathers pictures and hands them to load, which checks the record, takes its geometry,
 * makes materials and cells, and finally fits and applies the scale; the order matters, since
 * later steps read what earlier ones stored. Sub-meshes, ray tests and centring share one vertex
 * list, addressed as vertex index times 3. Distances and clip values kept in the cells decide
 * which of them count for the centre.
 */
#include "figure/PaddedObject.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <unordered_map>

#include "core/IFolderDesc.h"
#include "figure/IFigureView.h"
#include "figure/IRunningGame.h"
#include "core/IPadDesc.h"
#include "figure/IPlayer.h"
#include "core/PadFlags.h"
#include "core/TraceSink.h"
#include "gfx/View.h"
#include "figure/CellWires.h"
#include "figure/FigureRays.h"
#include "figure/PadObject.h"
#include "platform/Random.h"
#include "figure/PadSubMesh.h"
#include "scene3d/ReusableSegmentSet.h"
#include "tween/Tween.h"

namespace quadrel {

namespace {

std::runtime_error malformed(const std::string& what) { return std::runtime_error("malformed mesh record: " + what); }

// Checks what the figure relies on before it reads the record.
void validate(const MeshData& m) {
    const uint64_t px = m.partition[0], py = m.partition[1], pz = m.partition[2], verts = m.partition[3];
    if (px == 0 || py == 0 || pz == 0) throw malformed("a cell count is 0");
    const uint64_t cells = px * py * pz;
    if (cells > (1u << 24)) throw malformed("too many cells");
    if (!m.vertices || !m.normals || !m.uvs) throw malformed("no vertex lists");
    if (m.vertices->size() != 3 * verts || m.normals->size() != 3 * verts || m.uvs->size() != 2 * verts)
        throw malformed("vertex lists do not match the vertex count");
    // A NaN would never equal itself as a PositionKey and would spoil the bounding box from which
    // the scale is derived.
    for (double v : *m.vertices)
        if (!std::isfinite(v)) throw malformed("a vertex position is not a number");
    if (m.padFacesSurfaces.size() != cells || m.padFacesIndices.size() != cells ||
        m.padLinesVertices.size() != cells || m.padLinesIndices.size() != cells)
        throw malformed("per-cell lists do not match the cell count");
    for (uint64_t c = 0; c < cells; ++c) {
        // Both lists may be null, which means a cell without face groups. Their equal length
        // matters because buildCells walks the codes and reads the groups at the same position.
        const auto& codes = m.padFacesSurfaces[c];
        const auto& groups = m.padFacesIndices[c];
        if (bool(codes) != bool(groups) || (codes && codes->size() != groups->size()))
            throw malformed("cell " + std::to_string(c) + ": codes and face groups differ");
        if (groups)
            for (const auto& list : *groups) {
                if (!list) continue;
                if (list->size() % 3 != 0) throw malformed("cell " + std::to_string(c) + ": a partial triangle");
                // buildCells and findCenter read the vertex list at 3 * i without a bounds test
                // and rely on this one.
                for (uint32_t i : *list)
                    if (i >= verts) throw malformed("cell " + std::to_string(c) + ": vertex index out of range");
            }
        const auto& wv = m.padLinesVertices[c];
        const auto& wi = m.padLinesIndices[c];
        if (bool(wv) != bool(wi)) throw malformed("cell " + std::to_string(c) + ": wire lists differ");
        if (wv) {
            // Reals per wire segment: a cell's vertex list and index list must both divide into
            // whole segments and describe the same number of them.
            const size_t segVerts = MeshData::WIRE_VERTEX_REALS * MeshData::WIRE_SEGMENT_VERTICES;
            if (wv->size() % segVerts != 0 || wi->size() % MeshData::WIRE_SEGMENT_INDICES != 0 ||
                wv->size() / segVerts != wi->size() / MeshData::WIRE_SEGMENT_INDICES)
                throw malformed("cell " + std::to_string(c) + ": wire lists of unequal segments");
            const size_t wireVerts = wv->size() / MeshData::WIRE_VERTEX_REALS;
            for (uint32_t i : *wi)
                if (i >= wireVerts) throw malformed("cell " + std::to_string(c) + ": wire index out of range");
            for (double v : *wv)
                if (!std::isfinite(v)) throw malformed("cell " + std::to_string(c) + ": wire point is not a number");
        }
    }
}

struct PositionKey {
    double x, y, z;
    bool operator==(const PositionKey& o) const { return x == o.x && y == o.y && z == o.z; }
};

struct PositionHash {
    size_t operator()(const PositionKey& k) const {
        std::hash<double> h;
        size_t s = h(k.x);
        s ^= h(k.y) + 0x9E3779B97F4A7C15ull + (s << 6) + (s >> 2);
        s ^= h(k.z) + 0x9E3779B97F4A7C15ull + (s << 6) + (s >> 2);
        return s;
    }
};

gfx::GpuDevice* deviceOf(const IFigureView& view) { return view.view() ? &view.view()->device() : nullptr; }

} // namespace

PaddedObject::PaddedObject(FigureHost host) : _host(host) {}

// Demands both faces though it returns one, as sceneView does, so a caller that got past either
// call has the game and the view.
const IRunningGame& PaddedObject::game() const {
    if (!_host.game || !_host.view) throw std::runtime_error("cut figure: no game view");
    return *_host.game;
}

IFigureView& PaddedObject::sceneView() const {
    if (!_host.game || !_host.view) throw std::runtime_error("cut figure: no game view");
    return *_host.view;
}

PaddedObject::~PaddedObject() {
    // The cells end with the figure: they let go of their pads, which may hold a cell as their special.
    for (const auto& cell : _grid.cells()) {
        std::fill(cell->_pads.begin(), cell->_pads.end(), nullptr);
        cell->_dummies.clear();
    }
}

// --- Building ------------------------------------------------------------------------------------------------

void PaddedObject::LoadFrom(FigureHost host, std::shared_ptr<MeshData> meshData, std::vector<std::string> surfaces,
                            Bitmaps bitmaps, double scale, bool ignoreInnerPads, InitedCallback onInited) {
    // The figure must be owned by a shared pointer before load runs, because buildCells calls
    // shared_from_this. The call of game() that follows throws for an incomplete host before any
    // picture is requested.
    auto figure = std::make_shared<PaddedObject>(host);
    const IRunningGame& view = figure->game();
    std::vector<std::shared_ptr<IPadDesc>> siblings;
    if ((view.gameFlags() & PadFlags::FLAG_USE_MULTIPLE_IMAGES) && view.padDesc() && view.padDesc()->parent()) {
        siblings = view.padDesc()->parent()->objects();
        IPadDesc* self = view.padDesc().get();
        std::erase_if(siblings, [&](const std::shared_ptr<IPadDesc>& d) { return !d || d.get() == self; });
        // Thins the siblings at random to four. With six left and r = 0.5, 515.5 mod 6 is 5.5, so
        // entry 5 goes; the min keeps the position inside the list.
        while (siblings.size() > 4) {
            double r = platform::Random::Global().next();
            size_t at = size_t(std::fmod(r * 1031.0, double(siblings.size())));
            siblings.erase(siblings.begin() + long(std::min(at, siblings.size() - 1)));
        }
    }
    if (siblings.empty()) {
        figure->load(std::move(meshData), std::move(surfaces), bitmaps, scale, ignoreInnerPads);
        if (onInited) onInited(figure);
        return;
    }
    // State shared by the callbacks, which keep it and the figure alive for as long as they exist.
    // The counter is plain, so the callbacks must not run at the same time on different threads.
    struct Pending {
        size_t reports = 0;
        Bitmaps bitmaps;
    };
    auto pending = std::make_shared<Pending>();
    pending->bitmaps = std::move(bitmaps);
    const size_t count = siblings.size();
    for (const auto& desc : siblings) {
        std::weak_ptr<IPadDesc> weak = desc;
        desc->load([=]() {
            try {
                // A sibling that is gone or has no picture still counts as a report, as the build
                // waits for the full count. Pictures are appended in order of arrival, behind the
                // ones handed in.
                if (auto d = weak.lock())
                    if (auto picture = d->getImage(0)) pending->bitmaps.push_back(picture);
                if (++pending->reports != count) return;
                figure->load(meshData, surfaces, pending->bitmaps, scale, ignoreInnerPads);
                if (onInited) onInited(figure);
            } catch (const std::exception& e) {
                TraceSink::Write(e.what());
            }
        });
    }
}

void PaddedObject::load(std::shared_ptr<MeshData> meshData, std::vector<std::string> surfaces, const Bitmaps& bitmaps,
                        double postScale, bool ignoreInnerPads) {
    if (!meshData) throw malformed("no record");
    // Runs before any member is touched, so a record refused here leaves the figure as it was.
    validate(*meshData);
    _meshData = std::move(meshData);
    _surfaces = std::move(surfaces);
    _images = bitmaps;
    takeGeometry(*_meshData);
    // The container and the materials must stand before buildCells, which adds children to the one
    // and asks the other for face materials.
    _padSubMeshes = std::make_shared<CellContainer>();
    addChild(_padSubMeshes);
    const IRunningGame& running = game();
    IFigureView& view = sceneView();
    _materials.build(bitmaps, running, view);
    buildCells(*_meshData, ignoreInnerPads);
    // The fit needs the cell extents that buildCells has gathered, still in the record's units;
    // scaleBy changes them afterwards.
    const FigureZoom::Fit fit = FigureZoom::atLoad(running, view, _maxBox - _minBox, _grid.largestCellExtents(),
                                                   {_partition[0], _partition[1], _partition[2]}, postScale);
    if (!std::isfinite(fit.scale) || fit.scale <= 0) throw malformed("the figure has no extent to scale");
    view.setZoomMin(fit.zoomMin);
    view.setZoomMax(fit.zoomMax);
    scaleBy(fit.scale);
}

// Scales the vertices, the bounding box and every cell's box and wires by s, and makes the vertex buffers
// from the scaled vertices.
void PaddedObject::scaleBy(double s) {
    // Multiplies in place, so a second call would compound while _scale kept just the last factor.
    // The list belongs to the mesh record too, which therefore shows the scaled positions.
    _scale = s;
    for (double& v : *_vertices) v *= s;
    _minBox *= s;
    _maxBox *= s;
    // Comes after the scaling, so that the vertex buffers get the final positions; the index
    // buffers, made in buildCells, do not depend on the scale.
    _buffers.make(_vertices, _normals, _uvs, deviceOf(sceneView()));
    for (auto& cell : _grid.cells()) {
        if (cell->empty) continue;
        cell->_min *= s;
        cell->_max *= s;
        // Replaces the boxes given in buildCells, where each group got the cell's box as far as it
        // had grown by then.
        for (auto& mesh : cell->meshes)
            mesh->setExtremes(cell->_min.x, cell->_min.y, cell->_min.z, cell->_max.x, cell->_max.y, cell->_max.z);
        if (cell->lines) cell->lines->scaleVertices(s);
    }
}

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
    _minBox = glm::dvec3(std::numeric_limits<double>::max());
    _maxBox = glm::dvec3(-std::numeric_limits<double>::max());
    for (uint32_t i = 0; i < verts; ++i) {
        // + 0.0 makes -0 and +0 one key, as an exact comparison of the numbers would.
        PositionKey key{v[3 * i] + 0.0, v[3 * i + 1] + 0.0, v[3 * i + 2] + 0.0};
        // Keeps the first index at a position: if vertices 2 and 7 coincide, both map to 2, even
        // when their normals or UVs differ.
        _vertexMapping[i] = first.try_emplace(key, i).first->second;
        glm::dvec3 p(key.x, key.y, key.z);
        _minBox = glm::min(_minBox, p);
        _maxBox = glm::max(_maxBox, p);
    }
    // Without vertices the box would stay inverted and its extent would overflow to minus
    // infinity.
    if (verts == 0) _minBox = _maxBox = glm::dvec3(0.0);
}

// Makes the cells in grid order, then enters each cell's face-group codes and makes its face groups (with
// their materials and index buffers) and its wires.
void PaddedObject::buildCells(const MeshData& m, bool ignoreInnerPads) {
    const IFigureView& view = sceneView();
    const uint32_t px = _partition[0], py = _partition[1], pz = _partition[2];
    _grid = CellGrid(px, py, pz, ignoreInnerPads, _host);
    const uint32_t largest = std::max({px, py, pz});
    // 1 / ln 1 has no finite value: a single-cell grid keeps the plain thickness.
    const double thicknessScale = largest > 1 ? 1.0 / std::log(double(largest)) : 1.0;
    const std::vector<ClipPlane>& planes = view.clipPlanes();
    gfx::GpuDevice* device = deviceOf(view);
    const std::vector<double>& v = *_vertices;
    // Sub-meshes take this pointer but store it weakly, so figure and face groups do not keep each
    // other alive.
    auto self = std::static_pointer_cast<PaddedObject>(shared_from_this());

    for (size_t c = 0; c < _grid.cells().size(); ++c) {
        PadObj& cell = *_grid.cells()[c];
        const auto& codes = m.padFacesSurfaces[c];
        const auto& groups = m.padFacesIndices[c];
        for (size_t g = 0; codes && g < codes->size(); ++g) {
            const FaceGroupCode code = (*codes)[g];
            // Entered before the test for triangles, so the grid also learns of codes whose group
            // is empty.
            _grid.enterFaceCode(c, code);
            const std::shared_ptr<MeshData::IndexList>& tris = (*groups)[g];
            if (!tris || tris->empty()) continue;
            if (code >= 0) _grid.markInnerFaces();
            auto mesh = std::make_shared<PadSubMesh>(self, _materials.faceMaterial(code, _surfaces.size()), code);
            // The slot returned here is what getIndexBuffer is later asked with; the list goes
            // along so that a missing buffer can be made again.
            mesh->setIndices(_buffers.addIndexBuffer(*tris, device), tris);
            for (uint32_t i : *tris) cell.widenBox({v[3 * i], v[3 * i + 1], v[3 * i + 2]});
            mesh->setExtremes(cell._min.x, cell._min.y, cell._min.z, cell._max.x, cell._max.y, cell._max.z);
            // Faces toward a neighbour cell (codes from 0 up) start hidden and the others shown,
            // until checkVisibilities decides.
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
        // With ignoreInnerPads a cell off the surface counts as placed from the start, so
        // findNewPadCell passes over it.
        if (!cell.surface && ignoreInnerPads) cell.placed = true;
    }
}

// --- Context, materials and box ------------------------------------------------------------------------------

void PaddedObject::onContextUpdate() {
    _buffers.listenToGame();
    _materials.invalidatePrograms();
    for (auto& cell : _grid.cells()) cell->invalidateShaderPrograms();
}

void PaddedObject::addSubChild(const std::shared_ptr<gfx::Node>& obj) {
    // Before load has made the container the object is dropped without notice.
    if (_padSubMeshes && obj) _padSubMeshes->addChild(obj);
}

void PaddedObject::getBox(glm::dvec3& min, glm::dvec3& max) const {
    min = _minBox;
    max = _maxBox;
}

void PaddedObject::releaseResources() {
    _materials.dispose();
    _buffers.release();
}

// --- Line of sight and picking -------------------------------------------------------------------------------

glm::dmat4 PaddedObject::padsInverseSceneTransform() const {
    return _padSubMeshes ? glm::dmat4(_padSubMeshes->inverseSceneTransform()) : glm::dmat4(1.0);
}

bool PaddedObject::getMouseOver(const gfx::View& view, double viewX, double viewY) const {
    return rays().getMouseOver(view, viewX, viewY, padsInverseSceneTransform());
}

bool PaddedObject::checkIfRayHits(const glm::dvec3& p0, const glm::dvec3& p1, uint32_t i0, uint32_t i1,
                                  uint32_t i2) const {
    return rays().checkIfRayHits(p0, p1, i0, i1, i2);
}

bool PaddedObject::checkIfPointIsVisible(const glm::dvec3& point, const glm::dvec3& dest) const {
    return rays().checkIfPointIsVisible(point, dest);
}

FigureRays PaddedObject::rays() const {
    static const std::vector<double> noVertices;
    return FigureRays(_grid.cells(), _vertices ? *_vertices : noVertices);
}

// --- Pads ----------------------------------------------------------------------------------------------------

std::shared_ptr<PadObject> PaddedObject::cloneNewPad(bool showAll, IPlayer* player) {
    // A missing player searches as index 0, while CloneFrom still gets the null.
    const auto cell = _grid.findNewPadCell(showAll, player ? player->index() : 0);
    if (!cell) return nullptr;
    return PadObject::CloneFrom(std::static_pointer_cast<PaddedObject>(shared_from_this()), cell, player);
}

std::shared_ptr<PadObject> PaddedObject::findCorrectPad(const PadObject& held, const gfx::View& view, double viewX,
                                                        double viewY, glm::dvec3& pos, uint32_t player) const {
    for (const auto& cell : _grid.cells()) {
        const auto pad = cell->getPad(player);
        // The order of the tests matters: lerpMousePosition may move pos, so it runs only for pads
        // interchangeable with the held one.
        if (pad && held.equals(*pad) && pad->lerpMousePosition(view, viewX, viewY, *this, pos)) return pad;
    }
    return nullptr;
}

// --- Centring, zoom and wire pulses --------------------------------------------------------------------------

glm::dvec3 PaddedObject::findCenter() const {
    // A flat figure is centred on the box around its taken cells, any other on the mean of its
    // cells' means, so a finely meshed cell weighs no more than a coarse one: cell means at x = 1
    // and x = 4 give 2.5. When a figure that is not flat has nothing to average, the result is
    // -_offset, the centre that the present offset stands for, because shifting the container by
    // -c brings c to the origin.
    const IRunningGame* view = _host.game;
    // Relies on setClip and computeDistances having filled in the cells; placed cells have
    // distance 0 or -1 and so pass too.
    auto taken = [](const PadObj& c) { return c.clipped == 1 && c.distance < UNREACHED_DISTANCE; };
    if (view && view->flatObject()) {
        glm::dvec3 lo(std::numeric_limits<double>::max()), hi(-std::numeric_limits<double>::max());
        for (const auto& cell : _grid.cells())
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
    for (const auto& cell : _grid.cells()) {
        if (!taken(*cell) || cell->meshes.empty()) continue;
        glm::dvec3 cellSum(0.0);
        size_t groups = 0;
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
    if (v == _offset) return false;
    // Stored before the tween ends, so getActualCenter gives the target, and asking for the same
    // centre during the move starts no second tween.
    _offset = v;
    if (_padSubMeshes)
        Tween::to(_padSubMeshes, duration, TweenProperties().set("x", v.x).set("y", v.y).set("z", v.z));
    return true;
}

void PaddedObject::rescale() {
    IFigureView& view = sceneView();
    if (game().flatObject()) FigureZoom::refitFlat(game(), view, _maxBox - _minBox, _grid.largestCellExtents());
    const std::vector<ClipPlane>& planes = view.clipPlanes();
    // Materials and wires get the same planes, so that faces and outlines are cut alike.
    _materials.setClipPlanes(planes);
    for (auto& cell : _grid.cells())
        if (cell->lines) cell->lines->setClipPlanes(planes);
}

void PaddedObject::zoomBoxToMax() { _zoom.zoomBoxToMax(sceneView(), _maxBox - _minBox); }

// Cells flagged _linesAnimated are left out here and in stopAnimateColoredBoxes, so neither tween
// touches their wires. Colours are handed over as doubles, which hold 24-bit values exactly.
void PaddedObject::startAnimateColoredBoxes(const PadObj& padObj) {
    for (auto& cell : _grid.cells())
        if (cell->colorIndex == padObj.colorIndex && cell->lines && cell->linesVisible() && !cell->_linesAnimated)
            CellWires::pulse(cell->lines,
                             TweenProperties().set("thickness", 0.2).set("color", double(WireHighlightColor)));
}

// The palette index wraps as in buildCells, so the wires return to the colour they were made with.
void PaddedObject::stopAnimateColoredBoxes(const PadObj& padObj) {
    for (auto& cell : _grid.cells())
        if (cell->colorIndex == padObj.colorIndex && cell->lines && cell->linesVisible() && !cell->_linesAnimated)
            Tween::to(cell->lines, 1.0,
                      TweenProperties()
                          .set("thickness", DefaultWireThickness)
                          .set("color", double(Colors[cell->colorIndex % Colors.size()])));
}

// Hands over a weak pointer, so that the burst does not by itself keep the figure alive.
void PaddedObject::startAnimateLines(PadObj& padObj, uint32_t color) {
    CellWires::burst(padObj, color, weak_from_this());
}

} // namespace quadrel

#pragma once
// PaddedObject is the cut figure: the puzzle object in the middle of the scene,
// cut into a grid of cells. Not to be confused with PadObj (pads/PadObj.h),
// one cell of this figure and the destination of one pad, nor with PadObject
// (pads/PadObject.h), one movable pad cloned from a cell.
//
// The figure builds itself from a mesh record (LoadFrom) and owns the parts it
// is made of, each in its own class: the cells and their rules (CellGrid), the
// pictures and materials (FigureMaterialList), the GPU buffers that its face
// groups and pads share (FigureBuffers), its scale and the game view's zoom
// limits (FigureZoom); its ray tests go through FigureRays. One vertex list
// serves the whole figure. The cell container holds every face group and
// every wire outline and is shifted to keep the figure centred. The figure's
// operations are the ones the game view, the cells and the pads call; most
// hand on to those parts.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "gfx/IndexBuffer.h"
#include "gfx/Node.h"
#include "gfx/SurfaceMaterial.h"
#include "gfx/VertexBuffer.h"
#include "figure/CellContainer.h"
#include "figure/CellGrid.h"
#include "figure/FigureHost.h"
#include "figure/FigureBuffers.h"
#include "figure/FigureConstants.h"
#include "figure/FigureMaterialList.h"
#include "figure/FigureZoom.h"
#include "content/MeshData.h"
#include "figure/PadObj.h"
#include "platform/Bitmap.h"
#include "scene3d/ClippingMethod.h"

namespace gfx {
class View;
} // namespace gfx

namespace quadrel {

class FigureRays;
class IPlayer;
class PadObject;

// The figure's constants (Colors, DIST, UNREACHED_DISTANCE, ...) come from FigureConstants, so that they
// read as PaddedObject::Colors where the figure is at hand and as FigureConstants::Colors where it is not.
class PaddedObject : public gfx::Node, public FigureConstants {
public:
    using InitedCallback = std::function<void(std::shared_ptr<PaddedObject>)>;
    using Bitmaps = FigureMaterialList::Bitmaps;

    /// A figure asking host (the game view's faces) for the running game and the scene; without them the
    /// figure cannot be built (load throws).
    explicit PaddedObject(FigureHost host = {});
    ~PaddedObject() override;

    /// Builds a figure for host from meshData (kept, its vertices scaled in place) with one picture per surface name
    /// and calls onInited(figure) once it is built: at once, or after the sibling pictures have arrived when
    /// the game flags hold FLAG_USE_MULTIPLE_IMAGES. A malformed record throws std::runtime_error
    /// (on the sibling path the error is written to the error log and onInited is not called).
    static void LoadFrom(FigureHost host, std::shared_ptr<MeshData> meshData, std::vector<std::string> surfaces,
                         Bitmaps bitmaps, double scale, bool ignoreInnerPads, InitedCallback onInited);

    /// The construction proper; throws std::runtime_error for a malformed record.
    void load(std::shared_ptr<MeshData> meshData, std::vector<std::string> surfaces, const Bitmaps& bitmaps,
              double postScale, bool ignoreInnerPads);

    /// A picture prepared for the GPU: redrawn to power-of-two sides of at most 2048, else itself.
    static std::shared_ptr<platform::Bitmap> PreparePicture(const std::shared_ptr<platform::Bitmap>& picture) {
        return FigureMaterialList::PreparePicture(picture);
    }

    // --- Shared buffers and the GPU context (FigureBuffers) ---------------------------------------------

    /// The shared position buffer (made again from the present lists when missing).
    std::shared_ptr<gfx::VertexBuffer> getVertexBuffer() { return _buffers.vertexBuffer(_vertices); }
    /// The shared normal buffer.
    std::shared_ptr<gfx::VertexBuffer> getNormalBuffer() { return _buffers.normalBuffer(_normals); }
    /// The shared UV buffer.
    std::shared_ptr<gfx::VertexBuffer> getUVBuffer() { return _buffers.uvBuffer(_uvs); }
    /// The index buffer of slot index, made again from indices when missing; null for an unknown slot.
    std::shared_ptr<gfx::IndexBuffer> getIndexBuffer(uint32_t index,
                                                     const std::shared_ptr<const std::vector<uint32_t>>& indices) {
        return _buffers.indexBuffer(index, indices);
    }
    /// Handles a loss of the GPU context: stops listening for it and lets go of every buffer.
    void onContextDisposed() { _buffers.onContextDisposed(); }
    /// Handles a new GPU context or an activation: listens again and marks every shader program stale.
    void onContextUpdate();

    // --- Materials (FigureMaterialList) -------------------------------------------------------------------

    /// The fill counterpart of a picture or grey material; an unknown one is logged and gives the last material.
    std::shared_ptr<gfx::SurfaceMaterial> getInvisibleMaterial(
        const std::shared_ptr<gfx::Material>& defMaterial) const {
        return _materials.getInvisibleMaterial(defMaterial);
    }
    /// Blends the fill materials from the destination colour (alpha 0) to the picture (alpha 1).
    void setInvisibleMaterialTextureAlpha(double alpha) {
        _materials.setInvisibleMaterialTextureAlpha(alpha, _host.game);
    }
    /// Adds a scene object to the cell container, so that it moves with the cells.
    void addSubChild(const std::shared_ptr<gfx::Node>& obj);

    // --- Distances, start cells and visibility (CellGrid) ---------------------------------------------

    /// Gives every cell its distance: placed 0 (or -1 when it opens nothing), open 1 (2 one ring further
    /// with showForwardedLines), else UNREACHED_DISTANCE; with chooseSingle one open cell is drawn at random,
    /// the others get HELD_BACK_DISTANCE and the chosen cell's wires pulse.
    void computeDistances(bool ignoreInnerPads, bool autoRotateX, bool showForwardedLines, bool chooseSingle) {
        _grid.computeDistances(ignoreInnerPads, autoRotateX, showForwardedLines, chooseSingle);
    }
    /// Shows or hides every cell's faces and wires, then hides the faces between shown placed cells.
    void checkVisibilities() { _grid.checkVisibilities(_materials); }
    /// Gives each cell clip value 1 inside the slice interval [min, max) on all three axes, else 0.
    void setClip(const GridIndices& min, const GridIndices& max) { _grid.setClip(min, max); }
    /// Widens min and max over the grid indices of every placed or open cell.
    void getMinMaxVisible(GridIndices& min, GridIndices& max) const { _grid.getMinMaxVisible(min, max); }
    /// Marks one start cell placed and returns it; null when no cell can start (the error log says so).
    std::shared_ptr<PadObj> findStartPad(bool randomStartPad) { return _grid.findStartPad(randomStartPad); }
    /// Marks placed every cell that is not a surface cell, then one start cell; returns every cell marked.
    std::vector<std::shared_ptr<PadObj>> findStartPads(bool randomStartPad) {
        return _grid.findStartPads(randomStartPad);
    }
    /// Marks placed the interior cells of the first and the last x layer.
    void placeXSurfaces() { _grid.placeXSurfaces(); }

    /// Cells that are neither empty nor inner.
    int32_t countPads() const { return _grid.countPads(); }
    /// Of those, the placed ones.
    int32_t countAddedPads() const { return _grid.countAddedPads(); }
    /// Of those, the unplaced ones; zero ends the game.
    int32_t countRemainingPads() const { return _grid.countRemainingPads(); }
    /// Of those, the unplaced ones of a distance below UNREACHED_DISTANCE.
    int32_t countNeighbouredPads() const { return _grid.countNeighbouredPads(); }
    /// Cells that hold a pad of player index.
    int32_t countRealPads(uint32_t player) const { return _grid.countRealPads(player); }
    /// countPads rounded up to a multiple of 10.
    int32_t bpz() const { return _grid.bpz(); }
    /// The cell that gets the next new pad of player: the first in grid order that is not empty, not placed,
    /// open (or of any distance with showAll) and holds no pad of that player; null when none is left.
    /// The pad made for it must be entered in the cell's slot (setPad) before the next call.
    std::shared_ptr<PadObj> findNewPadCell(bool showAll, uint32_t player) const {
        return _grid.findNewPadCell(showAll, player);
    }
    /// A new pad of player (entered in its cell's slot) for the next cell that findNewPadCell gives; null when
    /// none is left. The caller repeats it until none comes back.
    std::shared_ptr<PadObject> cloneNewPad(bool showAll, IPlayer* player);
    /// The pad of player index, interchangeable with held, whose destination the pointer at view pixel
    /// (viewX, viewY) may connect to: the first in grid order. Every candidate tried may pull pos towards
    /// its own destination and sets or clears its own snap. Null when none qualifies.
    std::shared_ptr<PadObject> findCorrectPad(const PadObject& held, const gfx::View& view, double viewX,
                                              double viewY, glm::dvec3& pos, uint32_t player) const;

    // --- Line of sight and picking (FigureRays) ---------------------------------------------------------

    /// True when no placed cell inside the slice intervals blocks the line from point toward dest
    /// (both in the cell container's frame).
    bool checkIfPointIsVisible(const glm::dvec3& point, const glm::dvec3& dest) const;
    /// True when the ray from p0 toward p1 (and on beyond it) meets the triangle whose vertices stand at
    /// i0, i1 and i2 of the vertex list (vertex index × 3).
    bool checkIfRayHits(const glm::dvec3& p0, const glm::dvec3& p1, uint32_t i0, uint32_t i1, uint32_t i2) const;
    /// The cell container's inverse scene transform (scene to cell container).
    glm::dmat4 padsInverseSceneTransform() const;
    /// True when the pointer's ray through view pixel (viewX, viewY) meets a placed cell inside the intervals.
    bool getMouseOver(const gfx::View& view, double viewX, double viewY) const;

    // --- Centring, zoom and wire pulses -------------------------------------------------------------------

    /// The centre of the placed and open cells inside the slice intervals, in the cell container's frame.
    glm::dvec3 findCenter() const;
    /// Stores v as the actual centre and tweens the cell container there over duration seconds;
    /// false (and no tween) when v equals the actual centre.
    bool setActualCenter(const glm::dvec3& v, double duration);
    /// Adapts the zoom limits of a flat figure to the present object area and hands the game view's
    /// clip planes to every clipping method and wire set.
    void rescale();
    /// The end-of-game zoom of an auto-rotating box figure: tweens the game view's zoom to the fit.
    void zoomBoxToMax();
    /// Pulses the wires of the visible open cells of padObj's colour.
    void startAnimateColoredBoxes(const PadObj& padObj);
    /// Brings those wires back to their normal thickness and palette colour.
    void stopAnimateColoredBoxes(const PadObj& padObj);
    /// A one-time wire burst of padObj in color that fades out and hides the wires.
    void startAnimateLines(PadObj& padObj, uint32_t color);

    /// The cells in grid order.
    const std::vector<std::shared_ptr<PadObj>>& cells() const { return _grid.cells(); }
    /// The materials in list order.
    const std::vector<std::shared_ptr<gfx::SurfaceMaterial>>& materials() const { return _materials.materials(); }
    /// The prepared pictures, one per picture material.
    const std::vector<std::shared_ptr<platform::Bitmap>>& bitmaps() const { return _materials.bitmaps(); }
    /// The surface names handed to the construction.
    const std::vector<std::string>& surfaces() const { return _surfaces; }
    /// The mesh record the figure was made from (its vertices scaled by the load).
    const std::shared_ptr<MeshData>& meshData() const { return _meshData; }
    /// The pictures as handed to the construction, one per material picture.
    const Bitmaps& images() const { return _images; }
    /// The clipping methods in creation order; the shared one is the last.
    const std::vector<std::shared_ptr<ClippingMethod>>& clippingMethods() const { return _materials.clippingMethods(); }
    /// The cell container, which holds every face group and wire set.
    const std::shared_ptr<CellContainer>& cellContainer() const { return _padSubMeshes; }
    /// True once a face group toward a neighbour cell has triangles.
    bool hasInnerFaces() const { return _grid.hasInnerFaces(); }
    /// The actual centre: the target offset of the cell container ((0, 0, 0) at first).
    const glm::dvec3& getActualCenter() const { return _offset; }
    /// The figure's bounding box (scaled).
    void getBox(glm::dvec3& min, glm::dvec3& max) const;
    /// The cell counts px, py, pz.
    std::vector<uint32_t> getPartition() const { return {_partition[0], _partition[1], _partition[2]}; }
    /// The game view's faces the figure was made with (handed on to its cells and pads).
    const FigureHost& host() const { return _host; }
    /// The scale applied to the record's vertices at load.
    double loadScale() const { return _scale; }
    /// The number of index buffers (one per face group with triangles).
    size_t indexBufferCount() const { return _buffers.indexBufferCount(); }

    // Geometry the cells read.
    std::shared_ptr<std::vector<double>> _vertices, _normals, _uvs;
    std::vector<uint32_t> _vertexMapping; ///< per vertex, the first vertex at exactly its position

protected:
    void releaseResources() override;

private:
    void takeGeometry(const MeshData& meshData);
    void buildCells(const MeshData& meshData, bool ignoreInnerPads);
    void scaleBy(double s);
    FigureRays rays() const;
    // The host's faces; throw std::runtime_error when the figure was made without a game view.
    const IRunningGame& game() const;
    IFigureView& sceneView() const;

    FigureHost _host;

    CellGrid _grid;
    std::vector<std::string> _surfaces;
    Bitmaps _images;
    FigureMaterialList _materials;
    std::shared_ptr<CellContainer> _padSubMeshes;
    FigureZoom _zoom;
    glm::dvec3 _minBox{0.0}, _maxBox{0.0};
    glm::dvec3 _offset{0.0};
    FigureBuffers _buffers{[this] { onContextUpdate(); }, _host.view};
    std::array<uint32_t, 4> _partition{};
    std::shared_ptr<MeshData> _meshData;
    double _scale = 1.0;
};

} // namespace quadrel

#pragma once
// The cut figure: the puzzle object in the middle of the scene, cut into a
// grid of cells. One vertex list serves the whole figure; its three vertex
// buffers and one index buffer per face group are shared by every face group
// of the figure and by every pad cloned from it. The cell container holds
// every face group and every wire outline and is shifted to keep the figure
// centred.
//
// Materials, for n prepared pictures: 0..n-1 the picture materials, n the
// grey material, and with FLAG_FILL_EMPTY_PADS their fill counterparts at
// n+1..2n+1 (tinted and pulsing). Pictures are redrawn to power-of-two sides
// of at most 2048.
//
// GPU buffers are forgotten on a context loss and made again by the next draw
// that asks for them; each buffer has one owner object, so each is let go once.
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
#include "pads/CellContainer.h"
#include "pads/MeshData.h"
#include "pads/PadObj.h"
#include "platform/Bitmap.h"
#include "platform/Signal.h"
#include "scene3d/ClippingMethod.h"

namespace gfx {
class GpuDevice;
class View;
} // namespace gfx

namespace quadrel {

class PaddedObject : public gfx::Node {
public:
    using InitedCallback = std::function<void(std::shared_ptr<PaddedObject>)>;
    using Bitmaps = std::vector<std::shared_ptr<platform::Bitmap>>;

    /// The wire palette, indexed by a cell's colour index; the pads' face colours on 3D figures.
    static constexpr std::array<uint32_t, 12> Colors = {0xFF4040, 0x30FF30, 0x4040FF, 0xFFE33F, 0xFF7FFF, 0x40DFDF,
                                                        0xA06040, 0x308F60, 0x3F3F3F, 0xFF7F00, 0x8F008F, 0xFFB0B0};
    /// The grey of border sides and inner faces; the pads' face colour on flat figures.
    static constexpr uint32_t DefaultColor = 0x8F8F8F;
    /// Default wire colour of the pads.
    static constexpr uint32_t WireDefaultColor = 0x1F1F1F;
    /// Wire colour of highlighted open cells.
    static constexpr uint32_t WireHighlightColor = 0x505050;
    /// Normal wire thickness of cells and pads.
    static constexpr double DefaultWireThickness = 0.08;
    /// Longest side of a prepared picture.
    static constexpr int MAX_PICTURE_SIDE = 2048;
    /// Distance of an unplaced cell that no placed cell reaches.
    static constexpr int32_t UNREACHED_DISTANCE = 1000;
    /// Distance of an open cell held back in single-neighbour games.
    static constexpr int32_t HELD_BACK_DISTANCE = 1001;
    /// The view depth; the pointer's ray reaches ten times as far.
    static constexpr double DIST = 5000.0;

    using GridIndices = std::array<int32_t, 3>;

    PaddedObject();
    ~PaddedObject() override;

    /// Builds a figure from meshData (kept, its vertices scaled in place) with one picture per surface name
    /// and calls onInited(figure) once it is built: at once, or after the sibling pictures have arrived when
    /// the game flags hold FLAG_USE_MULTIPLE_IMAGES. A malformed record throws std::runtime_error
    /// (on the sibling path the error is written to the error log and onInited is not called).
    static void LoadFrom(std::shared_ptr<MeshData> meshData, std::vector<std::string> surfaces, Bitmaps bitmaps,
                         double scale, bool ignoreInnerPads, InitedCallback onInited);

    /// The construction proper; throws std::runtime_error for a malformed record.
    void load(std::shared_ptr<MeshData> meshData, std::vector<std::string> surfaces, const Bitmaps& bitmaps,
              double postScale, bool ignoreInnerPads);

    /// A picture prepared for the GPU: redrawn to power-of-two sides of at most 2048, else itself.
    static std::shared_ptr<platform::Bitmap> PreparePicture(const std::shared_ptr<platform::Bitmap>& picture);

    /// The shared position buffer (made again from the present lists when missing).
    std::shared_ptr<gfx::VertexBuffer> getVertexBuffer();
    /// The shared normal buffer.
    std::shared_ptr<gfx::VertexBuffer> getNormalBuffer();
    /// The shared UV buffer.
    std::shared_ptr<gfx::VertexBuffer> getUVBuffer();
    /// The index buffer of slot index, made again from indices when missing; null for an unknown slot.
    std::shared_ptr<gfx::IndexBuffer> getIndexBuffer(uint32_t index, const std::shared_ptr<const std::vector<uint32_t>>& indices);

    /// Handles a loss of the GPU context: stops listening for it and lets go of every buffer.
    void onContextDisposed();
    /// Handles a new GPU context or an activation: listens again and marks every shader program stale.
    void onContextUpdate();

    /// The fill counterpart of a picture or grey material; an unknown one is logged and gives the last material.
    std::shared_ptr<gfx::SurfaceMaterial> getInvisibleMaterial(const std::shared_ptr<gfx::Material>& defMaterial) const;
    /// Blends the fill materials from the destination colour (alpha 0) to the picture (alpha 1).
    void setInvisibleMaterialTextureAlpha(double alpha);
    /// Adds a scene object to the cell container, so that it moves with the cells.
    void addSubChild(const std::shared_ptr<gfx::Node>& obj);

    // --- Distances, start cells and visibility ---------------------------------------------------------

    /// Gives every cell its distance: placed 0 (or -1 when it opens nothing), open 1 (2 one ring further
    /// with showForwardedLines), else UNREACHED_DISTANCE; with chooseSingle one open cell is drawn at random,
    /// the others get HELD_BACK_DISTANCE and the chosen cell's wires pulse.
    void computeDistances(bool ignoreInnerPads, bool autoRotateX, bool showForwardedLines, bool chooseSingle);
    /// Shows or hides every cell's faces and wires, then hides the faces between shown placed cells.
    void checkVisibilities();
    /// Gives each cell clip value 1 inside the slice interval [min, max) on all three axes, else 0.
    void setClip(const GridIndices& min, const GridIndices& max);
    /// Widens min and max over the grid indices of every placed or open cell.
    void getMinMaxVisible(GridIndices& min, GridIndices& max) const;
    /// Marks one start cell placed and returns it; null when no cell can start (the error log says so).
    std::shared_ptr<PadObj> findStartPad(bool randomStartPad);
    /// Marks placed every cell that is not a surface cell, then one start cell; returns every cell marked.
    std::vector<std::shared_ptr<PadObj>> findStartPads(bool randomStartPad);
    /// Marks placed the interior cells of the first and the last x layer.
    void placeXSurfaces();

    /// Cells that are neither empty nor inner.
    int32_t countPads() const;
    /// Of those, the placed ones.
    int32_t countAddedPads() const;
    /// Of those, the unplaced ones; zero ends the game.
    int32_t countRemainingPads() const;
    /// Of those, the unplaced ones of a distance below UNREACHED_DISTANCE.
    int32_t countNeighbouredPads() const;
    /// Cells that hold a pad of player index.
    int32_t countRealPads(uint32_t player) const;
    /// countPads rounded up to a multiple of 10.
    int32_t bpz() const;
    /// The cell that gets the next new pad of player: the first in grid order that is not empty, not placed,
    /// open (or of any distance with showAll) and holds no pad of that player; null when none is left.
    /// The pad made for it must be entered in the cell's slot (setPad) before the next call.
    std::shared_ptr<PadObj> findNewPadCell(bool showAll, uint32_t player) const;

    // --- Line of sight and picking ------------------------------------------------------------------------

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
    const std::vector<std::shared_ptr<PadObj>>& cells() const { return _padObjects; }
    const std::vector<std::shared_ptr<gfx::SurfaceMaterial>>& materials() const { return _materials; }
    const std::vector<std::shared_ptr<platform::Bitmap>>& bitmaps() const { return _bitmaps; }
    const std::vector<std::string>& surfaces() const { return _surfaces; }
    /// The mesh record the figure was made from (its vertices scaled by the load).
    const std::shared_ptr<MeshData>& meshData() const { return _meshData; }
    /// The pictures as handed to the construction, one per material picture.
    const Bitmaps& images() const { return _images; }
    const std::vector<std::shared_ptr<ClippingMethod>>& clippingMethods() const { return _clippingMethods; }
    const std::shared_ptr<CellContainer>& cellContainer() const { return _padSubMeshes; }
    bool hasInnerFaces() const { return _hasInnerFaces; }
    /// The actual centre: the target offset of the cell container ((0, 0, 0) at first).
    const glm::dvec3& getActualCenter() const { return _offset; }
    /// The figure's bounding box (scaled).
    void getBox(glm::dvec3& min, glm::dvec3& max) const;
    /// The cell counts px, py, pz.
    std::vector<uint32_t> getPartition() const { return {_partition[0], _partition[1], _partition[2]}; }
    /// The scale applied to the record's vertices at load.
    double loadScale() const { return _scale; }
    size_t indexBufferCount() const { return _indexBuffers.size(); }

    // Geometry the cells read.
    std::shared_ptr<std::vector<double>> _vertices, _normals, _uvs;
    std::vector<uint32_t> _vertexMapping; ///< per vertex, the first vertex at exactly its position

protected:
    void releaseResources() override;

private:
    void takeGeometry(const MeshData& meshData);
    void buildMaterials(const Bitmaps& bitmaps);
    void buildCells(const MeshData& meshData, bool ignoreInnerPads);
    double computeScale(double scale);
    void makeBuffers();
    void listen(gfx::GpuDevice& device);
    void stopListening();
    void releaseBuffers();

    std::vector<std::shared_ptr<PadObj>> _padObjects;
    std::vector<std::string> _surfaces;
    std::vector<std::shared_ptr<platform::Bitmap>> _bitmaps;
    Bitmaps _images;
    std::vector<std::shared_ptr<gfx::SurfaceMaterial>> _materials;
    std::shared_ptr<CellContainer> _padSubMeshes;
    std::shared_ptr<ITweenTarget> _zoomTarget; // the game view's zoom, for the end-of-game tween
    bool _hasInnerFaces = false;
    glm::dvec3 _minBox{0.0}, _maxBox{0.0};
    glm::dvec3 _offset{0.0};
    std::vector<std::shared_ptr<ClippingMethod>> _clippingMethods;
    std::shared_ptr<gfx::VertexBuffer> _vertexBuffer, _normalBuffer, _uvBuffer;
    gfx::GpuDevice* _listeningForDispose = nullptr;
    std::weak_ptr<gfx::GpuDevice::Link> _listenLink;
    platform::Signal<>::Id _lostId = 0, _restoredId = 0;
    std::array<uint32_t, 4> _partition{};
    std::vector<std::shared_ptr<gfx::IndexBuffer>> _indexBuffers;
    std::shared_ptr<MeshData> _meshData;
    glm::dvec3 _cellExtents{0.0};
    double _scale = 1.0;
};

} // namespace quadrel

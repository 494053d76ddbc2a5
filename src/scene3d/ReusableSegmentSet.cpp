/*
 * Turns a shared list of doubles into float GPU buffers and forwards colour, alpha, thickness and
 * clip planes to the wire material. Scaling edits the list in place and sets a dirty flag; refresh
 * uploads what is flagged, before each draw and before a clone takes over the buffers. The
 * material may be null: colour and alpha then read 0 and their setters do nothing.
 */
#include "scene3d/ReusableSegmentSet.h"

namespace quadrel {

namespace {
// Three reals for one point, three for the other and one for the side; the offsets 0, 3 and 6 in
// LAYOUT depend on this order.
constexpr size_t REALS = 7;
const std::vector<gfx::StreamRenderable::Attribute> LAYOUT = {{0, 3, 0}, {1, 3, 3}, {2, 1, 6}};
} // namespace

ReusableSegmentSet::ReusableSegmentSet(double thickness, uint32_t color, std::shared_ptr<RealList> vertices,
                                       std::shared_ptr<IndexList> indices, bool patchDelta)
    : gfx::StreamRenderable(std::make_shared<gfx::VertexBuffer>(int(REALS)), LAYOUT,
                            std::make_shared<gfx::IndexBuffer>()),
      _vertexList(vertices ? std::move(vertices) : std::make_shared<RealList>()),
      _indexList(indices ? std::move(indices) : std::make_shared<IndexList>()), _thickness(thickness) {
    // The raise is written into the caller's list, so a list that already carries it must come
    // with patchDelta false, or its end points would rise to 0.2.
    if (patchDelta) {
        RealList& v = *_vertexList;
        for (size_t i = 0; i + REALS <= v.size(); i += REALS) {
            size_t vertex = (i / REALS) % 4;
            // Vertices 0 and 2 hold the start first, so their other end is the end point.
            v[i + (vertex == 0 || vertex == 2 ? 4 : 1)] += END_RAISE;
        }
    }
    setMaterial(std::make_shared<AlphaSegmentMaterial>(thickness, color));
}

std::shared_ptr<ReusableSegmentSet> ReusableSegmentSet::Clone(double thickness, uint32_t color,
                                                              ReusableSegmentSet& source) {
    // The source's list is already raised, hence patchDelta false.
    auto set = std::make_shared<ReusableSegmentSet>(thickness, color, source._vertexList, source._indexList, false);
    // Set before setThickness, which multiplies by it: thickness 2 at scale 1.5 reaches the
    // material as 3.
    set->_thicknessScale = source._thicknessScale;
    set->setThickness(thickness);
    // Uploads the source's pending changes first, because the clone adopts these buffers and is
    // then marked as having nothing to upload.
    source.refresh();
    set->setBuffers(source.vertices(), source.indices());
    set->_vertexDirty = set->_indexDirty = false;
    return set;
}

std::shared_ptr<AlphaSegmentMaterial> ReusableSegmentSet::segmentMaterial() const {
    return std::static_pointer_cast<AlphaSegmentMaterial>(material());
}

void ReusableSegmentSet::setMaterial(std::shared_ptr<gfx::Material> material) {
    if (material && material == gfx::Renderable::material()) return;
    // Refusing other kinds here is what makes the static cast in segmentMaterial valid.
    if (!dynamic_cast<AlphaSegmentMaterial*>(material.get())) material = nullptr;
    gfx::Renderable::setMaterial(std::move(material));
}

uint32_t ReusableSegmentSet::color() const {
    auto m = segmentMaterial();
    return m ? m->color() : 0;
}

void ReusableSegmentSet::setColor(uint32_t rgb) {
    if (auto m = segmentMaterial()) m->setColor(rgb);
}

double ReusableSegmentSet::alpha() const {
    auto m = segmentMaterial();
    return m ? m->alpha() : 0;
}

void ReusableSegmentSet::setAlpha(double a) {
    if (auto m = segmentMaterial()) m->setAlpha(a);
}

void ReusableSegmentSet::setThickness(double t) {
    _thickness = t;
    if (auto m = segmentMaterial()) m->setThickness(_thickness * _thicknessScale);
}

void ReusableSegmentSet::setThicknessScale(double s) {
    _thicknessScale = s;
    setThickness(_thickness);
}

void ReusableSegmentSet::setClipPlanes(const std::optional<std::vector<ClipPlane>>& planes) {
    if (auto m = segmentMaterial()) m->setClipPlanes(planes);
}

void ReusableSegmentSet::scaleVertices(double s) {
    RealList& v = *_vertexList;
    // Scaling also scales the raise, and lift restores it: with s = 2 an end point at 5.1 becomes
    // 10.2, lift is -0.1, and the result is 10.1, which is 5 × 2 + 0.1.
    const double lift = END_RAISE - END_RAISE * s;
    size_t vertex = 0;
    for (size_t i = 0; i + REALS <= v.size(); i += REALS, vertex = (vertex + 1) & 3) {
        // The seventh real, the side, is not a coordinate and stays unscaled.
        for (size_t j = 0; j < 6; ++j) v[i + j] *= s;
        v[i + (vertex == 0 || vertex == 2 ? 4 : 1)] += lift;
    }
    _vertexDirty = true;
}

void ReusableSegmentSet::refresh() {
    if (_vertexDirty) {
        std::vector<float> f(_vertexList->begin(), _vertexList->end());
        vertices()->setData(std::move(f));
        _vertexDirty = false;
    }
    if (_indexDirty) {
        indices()->setIndices(*_indexList);
        _indexDirty = false;
    }
}

bool ReusableSegmentSet::drawData(gfx::GpuDevice& device, gfx::DrawData& data) {
    refresh();
    return gfx::StreamRenderable::drawData(device, data);
}

void ReusableSegmentSet::releaseResources() {
    // Clones hold the same buffer objects, so this releases them for those holders too; the lists
    // stay untouched.
    if (vertices()) vertices()->releaseGpu();
    if (indices()) indices()->releaseGpu();
    if (auto& m = material()) m->dispose();
}

uint32_t ReusableSegmentSet::triangleCount() const { return uint32_t(_indexList->size() / 3); }

// Thickness is reported unscaled, so a tween that reads and writes it does not apply the scale
// twice. Unknown names read 0 and are ignored on writing.
double ReusableSegmentSet::getProperty(std::string_view name) const {
    if (name == "thickness") return _thickness;
    if (name == "color") return color();
    if (name == "alpha") return alpha();
    return 0;
}

void ReusableSegmentSet::setProperty(std::string_view name, double value) {
    if (name == "thickness") setThickness(value);
    else if (name == "color") setColor(uint32_t(value));
    else if (name == "alpha") setAlpha(value);
}

} // namespace quadrel

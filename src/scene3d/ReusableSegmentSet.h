#pragma once
// A cell's wire outline: segments of seven reals per wire vertex (this end,
// the other end, the side), four vertices and six indices per segment, drawn
// by an AlphaSegmentMaterial as bands of constant screen width. The lists are
// held by reference (the mesh record's) and adjusted in place: every end
// point is raised by exactly 0.1 in y. Clones (a pad's outline) share the
// lists and the GPU buffers and have their own colour, alpha, thickness and
// clip planes. Each buffer has one owner object shared by all holders, so a
// context loss forgets each GPU handle once and the next draw remakes it.
//
// Tween properties: "thickness", "color", "alpha".
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "gfx/StreamRenderable.h"
#include "scene3d/AlphaSegmentMaterial.h"
#include "tween/ITweenTarget.h"

namespace quadrel {

class ReusableSegmentSet : public gfx::StreamRenderable, public ITweenTarget {
public:
    using RealList = std::vector<double>;
    using IndexList = std::vector<uint32_t>;

    /// How far every end point is raised in y.
    static constexpr double END_RAISE = 0.1;

    /// A set over vertices and indices (null: empty); with patchDelta the end points are raised in place.
    ReusableSegmentSet(double thickness = 1.0, uint32_t color = 0xFFFFFF, std::shared_ptr<RealList> vertices = nullptr,
                       std::shared_ptr<IndexList> indices = nullptr, bool patchDelta = true);

    /// A set over source's lists and GPU buffers with its own thickness and colour and source's thickness scale.
    static std::shared_ptr<ReusableSegmentSet> Clone(double thickness, uint32_t color,
                                                     ReusableSegmentSet& source);

    uint32_t color() const;
    void setColor(uint32_t rgb);
    double alpha() const;
    void setAlpha(double a);
    /// The unscaled thickness; the material draws thickness × thicknessScale.
    double thickness() const { return _thickness; }
    void setThickness(double t);
    double thicknessScale() const { return _thicknessScale; }
    void setThicknessScale(double s);
    /// Hands the planes to the material's pass (none removes the fade).
    void setClipPlanes(const std::optional<std::vector<ClipPlane>>& planes);
    /// Multiplies both points of every vertex by s, keeping each end point's raise at 0.1.
    void scaleVertices(double s);

    const std::shared_ptr<RealList>& vertexList() const { return _vertexList; }
    const std::shared_ptr<IndexList>& indexList() const { return _indexList; }
    /// The wire material (null when a material of another kind was refused).
    std::shared_ptr<AlphaSegmentMaterial> segmentMaterial() const;

    /// Accepts only wire materials; anything else leaves no material.
    void setMaterial(std::shared_ptr<gfx::Material> material) override;
    bool drawData(gfx::GpuDevice& device, gfx::DrawData& data) override;
    uint32_t triangleCount() const override;

    double getProperty(std::string_view name) const override;
    void setProperty(std::string_view name, double value) override;

protected:
    void releaseResources() override;

private:
    void refresh();
    std::shared_ptr<RealList> _vertexList;
    std::shared_ptr<IndexList> _indexList;
    bool _vertexDirty = true, _indexDirty = true;
    double _thickness, _thicknessScale = 1.0;
};

} // namespace quadrel

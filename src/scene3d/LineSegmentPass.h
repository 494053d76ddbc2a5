#pragma once
// The one pass of a wire material: its constants (thickness / 625, 1/255, the
// camera's near distance, 0), its colour and its clip planes, and the vertex
// and fragment programs that widen each segment into a band of constant
// screen width and fade it at the clip planes.
//
// Vertex program, per wire vertex (view space: eye at the origin, depth +z):
//   P, Q = this end and the other end in view space;
//   an end nearer than the near plane moves along the segment onto it (a
//   segment nearer than the near plane at both ends draws nothing);
//   S = normalize(normalize(Q - P) x normalize(P)) * side;
//   P += S * (-P.z) * thickness / 625; position = projection * P.
// The fade is measured on the segment's centre line (this end in world space).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

#include "gfx/Program.h"
#include "gfx/RenderContext.h"
#include "scene3d/ClipPlane.h"

namespace quadrel {

class LineSegmentPass {
public:
    /// A clip plane as the pass keeps it (w = 0).
    struct PlaneRecord {
        glm::vec4 pos{0.0f};
        glm::vec4 normal{0.0f};
    };

    /// A pass of thickness and colour (0xRRGGBB), alpha 1.
    LineSegmentPass(double thickness, uint32_t color);

    /// The colour as 0xRRGGBB (each channel rounded from the stored 0..1 value).
    uint32_t color() const;
    void setColor(uint32_t rgb);
    double alpha() const { return _color.a; }
    void setAlpha(double a) { _color.a = float(a); }
    /// The width factor as given (stored divided by 625).
    double thickness() const { return double(_constants.x) * 625.0; }
    void setThickness(double t) { _constants.x = float(t / 625.0); }
    /// None clears the planes; a list as long as the present one moves them; any other replaces them.
    /// The program is rebuilt at its next use in every case.
    void setClipPlanes(const std::optional<std::vector<ClipPlane>>& planes);
    const std::vector<PlaneRecord>& clipPlanes() const { return _planes; }
    /// Set when the program must be generated again; cleared by takeProgramStale.
    bool takeProgramStale() { return std::exchange(_programStale, false); }
    void invalidateProgram() { _programStale = true; }

    /// The vertex and fragment sources for the present plane count.
    std::pair<std::string, std::string> programSources() const;
    /// Uploads the constants, the colour and the planes at activation.
    void upload(gfx::RenderContext& ctx, gfx::Program& program);

private:
    glm::vec4 _constants;
    glm::vec4 _color;
    std::vector<PlaneRecord> _planes;
    bool _programStale = true;
};

} // namespace quadrel

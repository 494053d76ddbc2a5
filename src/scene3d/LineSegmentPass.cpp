/*
 * Holds the constants, colour and clip planes of a wire and writes the shader pair that draws it.
 * Setters change only stored values, which upload sends to the program. The plane count is part of
 * the fragment source, so setClipPlanes also marks the program stale, and the caller polls that
 * through takeProgramStale before asking for programSources.
 */
#include "scene3d/LineSegmentPass.h"

#include <cmath>

namespace quadrel {

namespace {
// With near 1, an end at depth 0.5 and the other at 3, the factor is -0.5 / -2.5 = 0.2, which puts
// the end at depth 1. A segment wholly nearer gets z = 2 with w = 1, outside the clip volume.
// Scaling the offset by depth cancels the perspective division. The length tests avoid normalizing
// a zero vector; a segment pointing at the eye gets no width. Seen from the other end the
// direction reverses, so equal aSide values fall on opposite sides.
const char* const VERTEX = R"(layout(location = 0) in vec3 aThis;
layout(location = 1) in vec3 aOther;
layout(location = 2) in float aSide;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec4 uWire;
out vec3 vWorldPos;
void main() {
    vec4 world = uModel * vec4(aThis, 1.0);
    vWorldPos = world.xyz;
    vec3 p = (uView * world).xyz;
    vec3 q = (uView * (uModel * vec4(aOther, 1.0))).xyz;
    float near = uWire.z;
    if (p.z < near) {
        if (q.z <= near) {
            gl_Position = vec4(0.0, 0.0, 2.0, 1.0);
            return;
        }
        p += (q - p) * ((p.z - near) / (p.z - q.z));
    }
    vec3 along = q - p;
    vec3 side = vec3(0.0);
    if (dot(along, along) > 0.0 && dot(p, p) > 0.0) {
        vec3 c = cross(normalize(along), normalize(p));
        float len = length(c);
        if (len > 0.0) side = c / len * aSide;
    }
    p += side * (-p.z) * uWire.x;
    gl_Position = uProjection * vec4(p, 1.0);
}
)";

glm::vec4 toVec4(const glm::dvec3& v) { return glm::vec4(float(v.x), float(v.y), float(v.z), 0.0f); }
} // namespace

LineSegmentPass::LineSegmentPass(double thickness, uint32_t color)
    : _constants(float(thickness / 625.0), 1.0f / 255.0f, 0.0f, 0.0f), _color(0, 0, 0, 1) {
    setColor(color);
}

uint32_t LineSegmentPass::color() const {
    // Rounding rather than truncating keeps a channel such as 128 / 255 from coming back as 127
    // through float error.
    auto ch = [](float v) { return uint32_t(std::lround(double(v) * 255.0)) & 0xFF; };
    return (ch(_color.r) << 16) | (ch(_color.g) << 8) | ch(_color.b);
}

void LineSegmentPass::setColor(uint32_t rgb) {
    _color.r = float((rgb >> 16) & 0xFF) / 255.0f;
    _color.g = float((rgb >> 8) & 0xFF) / 255.0f;
    _color.b = float(rgb & 0xFF) / 255.0f;
}

void LineSegmentPass::setClipPlanes(const std::optional<std::vector<ClipPlane>>& planes) {
    if (!planes) {
        _planes.clear();
    } else if (planes->size() == _planes.size()) {
        for (size_t k = 0; k < _planes.size(); ++k) _planes[k] = {toVec4((*planes)[k].pos), toVec4((*planes)[k].normal)};
    } else {
        _planes.clear();
        for (const ClipPlane& p : *planes) _planes.push_back({toVec4(p.pos), toVec4(p.normal)});
    }
    _programStale = true;
}

std::pair<std::string, std::string> LineSegmentPass::programSources() const {
    std::string fs = "in vec3 vWorldPos;\nout vec4 fragColor;\nuniform vec4 uWireColor;\n";
    if (!_planes.empty()) {
        std::string n = std::to_string(_planes.size());
        fs += "uniform vec4 uClipPos[" + n + "];\nuniform vec4 uClipNormal[" + n + "];\n";
    }
    fs += "void main() {\n    vec4 c = uWireColor;\n";
    // Factors multiply: a point 0.25 inside one plane and 3 inside another keeps 0.25 of its
    // alpha, and one behind either plane keeps none.
    for (size_t k = 0; k < _planes.size(); ++k) {
        std::string i = std::to_string(k);
        fs += "    c.a *= clamp(dot(vWorldPos - uClipPos[" + i + "].xyz, uClipNormal[" + i + "].xyz), 0.0, 1.0);\n";
    }
    fs += "    fragColor = c;\n}\n";
    return {VERTEX, fs};
}

void LineSegmentPass::upload(gfx::RenderContext& ctx, gfx::Program& program) {
    gfx::GpuDevice& d = ctx.device;
    // Read from the camera at every upload, so the shader's near test follows a changed lens.
    _constants.z = ctx.camera.lens().near();
    d.setUniform(program.location(d, "uWire"), _constants);
    d.setUniform(program.location(d, "uWireColor"), _color);
    if (_planes.empty()) return;
    std::vector<glm::vec4> pos, nrm;
    for (const PlaneRecord& p : _planes) {
        pos.push_back(p.pos);
        nrm.push_back(p.normal);
    }
    d.setUniformArray(program.location(d, "uClipPos"), std::span<const glm::vec4>(pos));
    d.setUniformArray(program.location(d, "uClipNormal"), std::span<const glm::vec4>(nrm));
}

} // namespace quadrel

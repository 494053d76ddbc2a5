/*
 * Generates shader text that fades a fragment's alpha near a set of planes, and feeds those planes
 * to the program. declarations, code and upload must be given the same prefix, since it forms the
 * uniform names they share. The plane count is fixed at construction because it is written into
 * the generated text; only the values can change later. The surrounding program has to supply
 * vWorldPos and color.
 */
#include "scene3d/ClippingMethod.h"

namespace quadrel {

namespace {
glm::vec4 toVec4(const glm::dvec3& v) { return glm::vec4(float(v.x), float(v.y), float(v.z), 0.0f); }
} // namespace

ClippingMethod::ClippingMethod(const std::vector<ClipPlane>& planes) {
    for (const ClipPlane& p : planes) _planes.push_back({toVec4(p.pos), toVec4(p.normal), -1, -1});
}

void ClippingMethod::setClipPlanes(const std::vector<ClipPlane>& planes) {
    // Another count would no longer match the array sizes and the number of fade steps in programs
    // already generated.
    if (planes.size() != _planes.size()) return;
    for (size_t k = 0; k < planes.size(); ++k) {
        _planes[k].pos = toVec4(planes[k].pos);
        _planes[k].normal = toVec4(planes[k].normal);
    }
}

std::string ClippingMethod::declarations(const std::string& prefix) const {
    if (_planes.empty()) return "";
    std::string n = std::to_string(_planes.size());
    return "uniform vec4 " + prefix + "pos[" + n + "];\nuniform vec4 " + prefix + "normal[" + n + "];";
}

std::string ClippingMethod::code(const std::string& prefix) const {
    if (_planes.empty()) return "";
    const std::string pos = prefix + "pos[", nrm = prefix + "normal[";
    std::string s = "    vec4 clipT0;\n    vec4 clipT1;\n";
    static const char* const LANES[] = {"x", "y", "z", "w"};
    size_t k = 0;
    int next = 0;
    // Numbering restarts at 0 on each call, so plane k gets element k however many programs are
    // generated.
    auto take = [&](size_t plane) {
        _planes[plane].regPos = next;
        _planes[plane].regNormal = next;
        ++next;
        return std::to_string(plane);
    };
    // Six planes make one group of four and two singles. Each lane of clipT1 holds one plane's
    // distance; folding zw into xy leaves the product of all four in two factors. Distances 0.5,
    // 2, 1 and 0.5 clamp to 0.5, 1, 1 and 0.5, fold to 0.5 and 0.5, and scale alpha by 0.25.
    for (; k + 4 <= _planes.size(); k += 4) {
        for (size_t j = 0; j < 4; ++j) {
            std::string i = take(k + j);
            s += "    clipT0.xyz = vWorldPos - " + pos + i + "].xyz;\n";
            s += "    clipT1." + std::string(LANES[j]) + " = dot(clipT0.xyz, " + nrm + i + "].xyz);\n";
        }
        s += "    clipT1 = clamp(clipT1, 0.0, 1.0);\n    clipT1.xy *= clipT1.zw;\n";
        s += "    color.a *= clipT1.x;\n    color.a *= clipT1.y;\n";
    }
    for (; k < _planes.size(); ++k) {
        std::string i = take(k);
        s += "    clipT0.xyz = vWorldPos - " + pos + i + "].xyz;\n";
        s += "    clipT0.x = clamp(dot(clipT0.xyz, " + nrm + i + "].xyz), 0.0, 1.0);\n";
        s += "    color.a *= clipT0.x;\n";
    }
    return s;
}

void ClippingMethod::upload(gfx::GpuDevice& device, gfx::Program& program, const std::string& prefix) const {
    // With no planes the arrays were never declared, so there is nothing to set.
    if (_planes.empty()) return;
    std::vector<glm::vec4> pos, nrm;
    for (const PlaneRecord& p : _planes) {
        pos.push_back(p.pos);
        nrm.push_back(p.normal);
    }
    device.setUniformArray(program.location(device, prefix + "pos"), std::span<const glm::vec4>(pos));
    device.setUniformArray(program.location(device, prefix + "normal"), std::span<const glm::vec4>(nrm));
}

} // namespace quadrel

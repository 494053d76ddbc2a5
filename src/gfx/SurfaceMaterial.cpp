/*
 * Generates the shader sources for a lit or unlit surface and uploads the matching constants. What
 * shapes the source, namely texturing, light count, whether a threshold is in use and the list of
 * steps, is written into the GLSL text, while plain values travel as uniforms. programSources()
 * and uploadConstants() therefore have to agree on names, light count and step prefixes. Setters
 * here that alter the text call invalidateProgram().
 */
#include "gfx/SurfaceMaterial.h"

#include <algorithm>
#include <cmath>

namespace gfx {

namespace {
// Starts without a version line because Program prepends the dialect's prelude. The attribute
// locations 0, 1 and 2 must match the vertex streams that a renderable supplies.
const char* const VERTEX = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUV;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUV = aUV;
    gl_Position = uViewProjection * world;
}
)";

// Prefixes follow the position in _steps, giving uStep0_, uStep1_ and so on. The same index must
// be used for declarations, code and upload; removing a step renumbers those after it.
std::string stepPrefix(size_t i) { return "uStep" + std::to_string(i) + "_"; }
} // namespace

bool SurfaceMaterial::requiresBlending() const { return blending() || _alpha < 1.0f; }

void SurfaceMaterial::setAlpha(float a) {
    // NaN compares false with both bounds, so clamp would let it through.
    if (std::isnan(a)) return;
    _alpha = std::clamp(a, 0.0f, 1.0f);
}

void SurfaceMaterial::setAlphaThreshold(float threshold) {
    if (std::isnan(threshold)) return;
    threshold = std::clamp(threshold, 0.0f, 1.0f);
    // Only crossing zero changes the generated text: 0 to 0.3 adds the uniform and the discard,
    // while 0.3 to 0.5 just uploads a new value.
    if ((threshold > 0) != (_alphaThreshold > 0)) invalidateProgram();
    _alphaThreshold = threshold;
}

void SurfaceMaterial::addStep(std::shared_ptr<ShadingStep> step) {
    if (!step) return;
    _steps.push_back(std::move(step));
    invalidateProgram();
}

void SurfaceMaterial::removeStep(const ShadingStep* step) {
    // Matches by identity and stops at the first hit, so a step added twice loses one occurrence
    // per call.
    auto it = std::find_if(_steps.begin(), _steps.end(), [&](auto& s) { return s.get() == step; });
    if (it == _steps.end()) return;
    _steps.erase(it);
    invalidateProgram();
}

void SurfaceMaterial::setProgramSources(std::optional<std::pair<std::string, std::string>> sources) {
    _customSources = std::move(sources);
    invalidateProgram();
}

std::pair<std::string, std::string> SurfaceMaterial::programSources() const {
    if (_customSources) return *_customSources;
    // The count becomes the GLSL array size and loop bound, so a change in the number of lights,
    // up to MAX_LIGHTS, needs new sources.
    size_t lightCount = std::min(lights().size(), MAX_LIGHTS);
    std::string fs = "in vec3 vWorldPos;\nin vec3 vNormal;\nin vec2 vUV;\nout vec4 fragColor;\n";
    fs += textured() ? "uniform sampler2D uTexture;\n" : "uniform vec4 uColor;\n";
    fs += "uniform vec4 uColorMultiplier;\nuniform vec4 uColorOffset;\nuniform float uAlpha;\n";
    if (_alphaThreshold > 0) fs += "uniform float uAlphaThreshold;\n";
    if (lightCount > 0) {
        std::string n = std::to_string(lightCount);
        fs += "uniform vec3 uLightDirection[" + n + "];\nuniform vec3 uLightDiffuse[" + n +
              "];\nuniform vec3 uLightSpecular[" + n + "];\nuniform float uSpecular;\nuniform float uGloss;\n" +
              "uniform vec3 uCameraPosition;\n";
    }
    for (size_t i = 0; i < _steps.size(); ++i) fs += _steps[i]->declarations(stepPrefix(i)) + "\n";
    fs += "void main() {\n";
    fs += textured() ? "    vec4 albedo = texture(uTexture, vUV);\n" : "    vec4 albedo = uColor;\n";
    fs += "    vec4 color = albedo;\n";
    if (lightCount > 0) {
        // Normals of back faces are flipped so both sides are lit. Light directions point the way
        // the light travels, hence the negation: normal (0,0,1) and direction (0,0,-1) give d = 1.
        // The highlight is added only when d is above zero, so a light behind the surface leaves
        // none.
        fs += R"(    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toEye = normalize(uCameraPosition - vWorldPos);
    vec3 diffuse = vec3(0.0);
    vec3 specularSum = vec3(0.0);
    for (int i = 0; i < )" + std::to_string(lightCount) +
              R"(; ++i) {
        vec3 l = -uLightDirection[i];
        float d = max(dot(n, l), 0.0);
        diffuse += uLightDiffuse[i] * d;
        if (d > 0.0) specularSum += uLightSpecular[i] * pow(max(dot(n, normalize(l + toEye)), 0.0), uGloss);
    }
    color.rgb = albedo.rgb * diffuse + specularSum * uSpecular;
)";
    }
    // Clamping comes before uAlpha is applied: a channel of 0.5 with multiplier 2 and offset 0.2
    // reaches 1.2 and is cut to 1.
    fs += "    color = clamp(color * uColorMultiplier + uColorOffset, 0.0, 1.0);\n";
    fs += "    color.a *= uAlpha;\n";
    // Tests the final alpha, including the colour transform and uAlpha, before any step runs.
    if (_alphaThreshold > 0) fs += "    if (color.a < uAlphaThreshold) discard;\n";
    // The braces give each step its own scope, so local variables of two steps cannot clash.
    for (size_t i = 0; i < _steps.size(); ++i) fs += "    {\n" + _steps[i]->code(stepPrefix(i)) + "\n    }\n";
    // Clamped again because a step may have moved color out of range.
    fs += "    fragColor = clamp(color, 0.0, 1.0);\n}\n";
    return {VERTEX, fs};
}

void SurfaceMaterial::uploadConstants(RenderContext& ctx, Program& program) {
    GpuDevice& d = ctx.device;
    uploadAlbedo(ctx, program);
    const ColorTransform& ct = _colorTransform;
    d.setUniform(program.location(d, "uColorMultiplier"),
                 glm::vec4(ct.redMultiplier, ct.greenMultiplier, ct.blueMultiplier, ct.alphaMultiplier));
    // Offsets are held on a 0 to 255 scale: 51 becomes 0.2 in the shader.
    d.setUniform(program.location(d, "uColorOffset"),
                 glm::vec4(ct.redOffset, ct.greenOffset, ct.blueOffset, ct.alphaOffset) / 255.0f);
    d.setUniform(program.location(d, "uAlpha"), _alpha);
    if (_alphaThreshold > 0) d.setUniform(program.location(d, "uAlphaThreshold"), _alphaThreshold);
    // Same formula as in programSources(), so the uploaded arrays fit the declared ones.
    size_t n = std::min(lights().size(), MAX_LIGHTS);
    if (n > 0) {
        glm::vec3 dir[MAX_LIGHTS], dif[MAX_LIGHTS], spe[MAX_LIGHTS];
        for (size_t i = 0; i < n; ++i) {
            const DirectionalLight& l = *lights()[i];
            dir[i] = l.sceneDirection();
            // Colour and strength are multiplied here, which leaves the shader one vector per
            // light for each term.
            dif[i] = l.colorVector() * l.diffuse();
            spe[i] = l.colorVector() * l.specular();
        }
        d.setUniformArray(program.location(d, "uLightDirection"), std::span<const glm::vec3>(dir, n));
        d.setUniformArray(program.location(d, "uLightDiffuse"), std::span<const glm::vec3>(dif, n));
        d.setUniformArray(program.location(d, "uLightSpecular"), std::span<const glm::vec3>(spe, n));
        d.setUniform(program.location(d, "uSpecular"), _specular);
        d.setUniform(program.location(d, "uGloss"), _gloss);
    }
    // Runs last and in list order, with the prefixes the sources were generated with.
    for (size_t i = 0; i < _steps.size(); ++i) _steps[i]->upload(d, program, stepPrefix(i));
}

} // namespace gfx

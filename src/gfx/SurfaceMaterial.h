#pragma once
// The common base of the colour and bitmap materials: albedo from a colour or
// a texture, lit by its directional lights (Blinn-Phong: diffuse plus
// specular, no ambient) or unlit without lights, then the colour transform,
// then alpha, then the alpha threshold (fragments below it are discarded),
// then the shading steps in order.
//
// Standard inputs of its programs: attributes aPosition (0), aNormal (1), aUV
// (2); uniforms uModel, uNormalMatrix, uViewProjection, uCameraPosition,
// uColor, uTexture, uColorMultiplier, uColorOffset (0..1), uAlpha,
// uAlphaThreshold, uLightDirection[], uLightDiffuse[], uLightSpecular[],
// uSpecular, uGloss. A replaced program (setProgramSources) gets whichever of
// these it declares.
#include <memory>
#include <optional>
#include <vector>

#include "gfx/ColorTransform.h"
#include "gfx/Material.h"
#include "gfx/ShadingStep.h"
#include "gfx/Texture.h"

namespace gfx {

class SurfaceMaterial : public Material {
public:
    /// Most lights a material takes; further ones are ignored.
    static constexpr size_t MAX_LIGHTS = 4;

    /// Draws among the blended renderables when blending is set or alpha is below 1.
    bool requiresBlending() const override;

    float alpha() const { return _alpha; }
    /// Multiplies the output alpha (clamped to 0..1).
    void setAlpha(float a);
    const ColorTransform& colorTransform() const { return _colorTransform; }
    void setColorTransform(const ColorTransform& ct) { _colorTransform = ct; }
    float alphaThreshold() const { return _alphaThreshold; }
    /// Fragments whose alpha is below threshold are discarded (0: none).
    void setAlphaThreshold(float threshold);
    /// Specular strength of the material (1 by default) and its gloss exponent (50).
    float specular() const { return _specular; }
    void setSpecular(float s) { _specular = s; }
    float gloss() const { return _gloss; }
    void setGloss(float g) { _gloss = g; }

    /// Appends a shading step.
    void addStep(std::shared_ptr<ShadingStep> step);
    /// Removes a step; nothing when absent.
    void removeStep(const ShadingStep* step);
    const std::vector<std::shared_ptr<ShadingStep>>& steps() const { return _steps; }

    /// Replaces the pass's program by these sources (no version lines); none restores the generated one.
    void setProgramSources(std::optional<std::pair<std::string, std::string>> sources);

protected:
    /// Whether the albedo comes from a texture.
    virtual bool textured() const = 0;
    /// Binds the albedo inputs (colour or texture) at activation.
    virtual void uploadAlbedo(RenderContext& ctx, Program& program) = 0;

    std::pair<std::string, std::string> programSources() const override;
    void uploadConstants(RenderContext& ctx, Program& program) override;

private:
    float _alpha = 1.0f;
    ColorTransform _colorTransform;
    float _alphaThreshold = 0.0f;
    float _specular = 1.0f, _gloss = 50.0f;
    std::vector<std::shared_ptr<ShadingStep>> _steps;
    std::optional<std::pair<std::string, std::string>> _customSources;
};

} // namespace gfx

#pragma once
// A material: one pass with its own program and render state. The renderer
// activates it once for the renderables that follow, draws each of them and
// deactivates it. Subclasses give the program sources (materials with a custom
// program give theirs outright) and upload their constants.
//
// Programs come from the frame's program cache and are made again when the
// material is invalidated (say, after its shading steps changed) or the context
// was re-created.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gfx/DirectionalLight.h"
#include "gfx/Program.h"
#include "gfx/RenderContext.h"
#include "gfx/Renderable.h"

namespace gfx {

class Material {
public:
    Material();
    virtual ~Material() = default;
    Material(const Material&) = delete;
    Material& operator=(const Material&) = delete;

    /// Blends with source alpha and one minus source alpha when set.
    bool blending() const { return _blending; }
    void setBlending(bool b) { _blending = b; }
    /// Whether the renderer draws it among the blended renderables, back to front.
    virtual bool requiresBlending() const { return _blending; }
    /// Depth test (nearer passes) and depth writing; both on by default.
    bool depthTest() const { return _depthTest; }
    void setDepthTest(bool t) { _depthTest = t; }
    bool depthWrite() const { return _depthWrite; }
    void setDepthWrite(bool w) { _depthWrite = w; }
    /// Draws back faces too (no culling); off by default.
    bool bothSides() const { return _bothSides; }
    void setBothSides(bool b) { _bothSides = b; }

    /// The directional lights shining on the material (none: unlit).
    const std::vector<std::shared_ptr<DirectionalLight>>& lights() const { return _lights; }
    /// Replaces the lights; a change of their count rebuilds the program.
    void setLights(std::vector<std::shared_ptr<DirectionalLight>> lights);

    /// Marks the program stale: the sources are generated and compiled again at next use.
    void invalidateProgram() { _programStale = true; }
    /// The program of the last activation (null before).
    const std::shared_ptr<Program>& program() const { return _program; }
    /// A number unique per material, for grouping draws.
    uint64_t serial() const { return _serial; }

    /// Makes the material current for the renderables that follow; false when it cannot draw now.
    virtual bool activate(RenderContext& ctx);
    /// Draws one renderable (the material is active).
    virtual void draw(RenderContext& ctx, Renderable& renderable);
    /// Ends the material's use (nothing by default).
    virtual void deactivate(RenderContext& ctx);
    /// Lets go of the program and the material's own GPU resources; it can still be used again.
    virtual void dispose();

protected:
    /// The vertex and fragment sources, without version lines.
    virtual std::pair<std::string, std::string> programSources() const = 0;
    /// Blend, depth and cull state for the pass.
    virtual void applyRenderState(RenderContext& ctx);
    /// Uploads the material's constants after the standard ones at activation.
    virtual void uploadConstants(RenderContext& ctx, Program& program);
    /// Uploads per-renderable constants; model and normal matrices by default.
    virtual void uploadRenderableConstants(RenderContext& ctx, Program& program, Renderable& renderable);

private:
    bool _blending = false, _depthTest = true, _depthWrite = true, _bothSides = false;
    std::vector<std::shared_ptr<DirectionalLight>> _lights;
    bool _programStale = true;
    std::shared_ptr<Program> _program;
    ProgramCache* _programCache = nullptr;
    uint64_t _serial;
};

} // namespace gfx

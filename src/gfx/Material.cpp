/*
 * Runs a material's pass on the device: activate obtains a program and sets the state and
 * constants shared by the pass, then draw adds each renderable's own constants and issues its
 * triangles. Programs are fetched lazily, when the material is stale, has none yet or meets a
 * different cache. Draw relies on the program and state left current by a successful activate.
 */
#include "gfx/Material.h"

#include <atomic>

namespace gfx {

namespace {
std::atomic<uint64_t> gNextSerial{1};
}

Material::Material() : _serial(gNextSerial++) {}

void Material::setLights(std::vector<std::shared_ptr<DirectionalLight>> lights) {
    // Nulls go first, so that the count compared below covers real lights only.
    std::erase(lights, nullptr);
    if (lights.size() != _lights.size()) _programStale = true;
    _lights = std::move(lights);
}

bool Material::activate(RenderContext& ctx) {
    if (_programStale || !_program || _programCache != &ctx.programs) {
        auto [vs, fs] = programSources();
        auto p = ctx.programs.get(vs, fs);
        // Unchanged sources can bring back the program already held; invalidating it makes the
        // requested rebuild happen anyway.
        if (p == _program && _programStale) p->invalidate();
        _program = std::move(p);
        _programCache = &ctx.programs;
        _programStale = false;
    }
    GpuHandle h = _program->handle(ctx.device);
    // Checked before this method changes any draw state.
    if (h == 0) return false;
    GpuDevice& d = ctx.device;
    d.useProgram(h);
    applyRenderState(ctx);
    Program& p = *_program;
    d.setUniform(p.standard(StandardUniform::View), ctx.view);
    d.setUniform(p.standard(StandardUniform::Projection), ctx.projection);
    d.setUniform(p.standard(StandardUniform::ViewProjection), ctx.viewProjection);
    d.setUniform(p.standard(StandardUniform::CameraPosition), ctx.cameraPosition);
    uploadConstants(ctx, p);
    return true;
}

void Material::draw(RenderContext& ctx, Renderable& renderable) {
    DrawData data;
    if (!_program || !renderable.drawData(ctx.device, data)) return;
    uploadRenderableConstants(ctx, *_program, renderable);
    ctx.device.setVertexStreams(std::span<const VertexStream>(data.streams.data(), size_t(data.streamCount)));
    ctx.device.drawTriangles(data.indexBuffer, data.firstIndex, data.indexCount);
}

void Material::deactivate(RenderContext&) {}

void Material::dispose() {
    _program.reset();
    _programStale = true;
}

void Material::applyRenderState(RenderContext& ctx) {
    bool blend = _blending || requiresBlending();
    ctx.device.setBlend(blend, BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha);
    ctx.device.setDepth(_depthTest, _depthWrite);
    ctx.device.setCull(_bothSides ? CullMode::None : CullMode::Back);
}

void Material::uploadConstants(RenderContext&, Program&) {}

void Material::uploadRenderableConstants(RenderContext& ctx, Program& program, Renderable& renderable) {
    ctx.device.setUniform(program.standard(StandardUniform::Model), renderable.sceneTransform());
    // normalMatrix may have to invert the scene transform, so it is skipped for programs without
    // that uniform.
    int n = program.standard(StandardUniform::NormalMatrix);
    if (n >= 0) ctx.device.setUniform(n, renderable.normalMatrix());
}

} // namespace gfx

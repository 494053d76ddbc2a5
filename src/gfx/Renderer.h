#pragma once
// Draws a frame: clears, runs the first step (nothing by default; a subclass
// may draw a background there), then the opaque renderables grouped by
// material, then the blended ones back to front by view depth. A renderable's
// depth is the view z of its origin (its parent's scene position); equal
// depths keep scene order. A material counts as blended when its
// requiresBlending() says so. A subclass may replace the whole frame by
// overriding render.
#include <vector>

#include "gfx/Material.h"
#include "gfx/Node.h"
#include "gfx/RenderContext.h"
#include "gfx/Renderable.h"

namespace gfx {

class Renderer {
public:
    virtual ~Renderer() = default;
    /// Draws one frame of scene into the current target.
    virtual void render(RenderContext& ctx, Node& scene);

protected:
    /// Clears colour and depth to the frame's clear colour.
    virtual void clear(RenderContext& ctx);
    /// The first step of a frame, before the scene (nothing by default).
    virtual void drawFirstStep(RenderContext& ctx);
    /// Draws the scene: opaque renderables, then blended ones back to front.
    void drawScene(RenderContext& ctx, Node& scene);
    /// Draws one renderable alone with its material (activate, draw, deactivate).
    static void drawSingle(RenderContext& ctx, Renderable& renderable);

private:
    struct Entry {
        Renderable* renderable;
        Material* material;
        float depth; // view depth, for the blended ones
    };
    void collect(Node& node, const glm::mat4& view);
    void drawEntries(RenderContext& ctx, size_t from, size_t to);
    std::vector<Entry> _opaque, _blended, _order;
};

} // namespace gfx

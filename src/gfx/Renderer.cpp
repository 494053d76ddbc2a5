/*
 * Turns a node tree into an ordered list of draws. A recursive walk sorts visible renderables into
 * opaque and blended lists, which are ordered separately, joined and drawn with as few material
 * switches as that order allows. The lists are members refilled for each scene and hold raw
 * pointers, so nodes and materials must stay alive until drawing ends.
 */
#include "gfx/Renderer.h"

#include <algorithm>

namespace gfx {

void Renderer::render(RenderContext& ctx, Node& scene) {
    clear(ctx);
    drawFirstStep(ctx);
    drawScene(ctx, scene);
}

void Renderer::clear(RenderContext& ctx) { ctx.device.clear(ctx.clearColor); }

void Renderer::drawFirstStep(RenderContext&) {}

void Renderer::collect(Node& node, const glm::mat4& view) {
    // Returning here hides the whole subtree, not just this node.
    if (!node.visible()) return;
    if (Renderable* r = node.asRenderable()) {
        if (Material* m = r->material().get()) {
            if (m->requiresBlending()) {
                // Column 3 of the scene transform is its translation, so this is the view z of the
                // origin.
                float depth = (view * r->sceneTransform()[3]).z;
                _blended.push_back({r, m, depth});
            } else {
                _opaque.push_back({r, m, 0.0f});
            }
        }
    }
    for (const auto& c : node.children()) collect(*c, view);
}

void Renderer::drawScene(RenderContext& ctx, Node& scene) {
    _opaque.clear();
    _blended.clear();
    collect(scene, ctx.view);
    // Opaque: grouped by material (in the order the materials were made), one activation each.
    std::stable_sort(_opaque.begin(), _opaque.end(),
                     [](const Entry& a, const Entry& b) { return a.material->serial() < b.material->serial(); });
    // Larger z goes first: depths 2, 9, 5 are drawn as 9, 5, 2, letting nearer surfaces blend over
    // farther ones.
    std::stable_sort(_blended.begin(), _blended.end(), [](const Entry& a, const Entry& b) { return a.depth > b.depth; });
    _order.clear();
    _order.insert(_order.end(), _opaque.begin(), _opaque.end());
    _order.insert(_order.end(), _blended.begin(), _blended.end());
    drawEntries(ctx, 0, _order.size());
}

void Renderer::drawEntries(RenderContext& ctx, size_t from, size_t to) {
    Material* active = nullptr;
    bool ok = false;
    for (size_t i = from; i < to; ++i) {
        Entry& e = _order[i];
        // Runs of one material share an activation. Blended entries ordered A, B, A activate A
        // twice, since depth order outranks grouping.
        if (e.material != active) {
            if (active && ok) active->deactivate(ctx);
            active = e.material;
            ok = active->activate(ctx);
        }
        // A failed activation skips the material's whole run, and deactivate is not called for it.
        if (ok) active->draw(ctx, *e.renderable);
    }
    if (active && ok) active->deactivate(ctx);
}

void Renderer::drawSingle(RenderContext& ctx, Renderable& renderable) {
    Material* m = renderable.material().get();
    if (!m || !m->activate(ctx)) return;
    m->draw(ctx, renderable);
    m->deactivate(ctx);
}

} // namespace gfx

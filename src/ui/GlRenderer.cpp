/*
 * Turns a node tree into one frame of batched, textured triangles. render() checks the context,
 * view and programs, has DrawListBuilder fill the item list, passes each item through addItem()
 * into the quad batch, and then uploads and draws the batch run by run. Regions handed out by the
 * texture cache tie an item to its texture, and the cache works between beginFrame and endFrame,
 * so each path that opens a cache frame also closes it. The item list, batch and stream buffers
 * are members reused from frame to frame.
 */
#include "ui/GlRenderer.h"

#include "ui/DrawListBuilder.h"
#include "ui/FontFace.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace ui {

namespace {

// Sources without a version line: the device's dialect adds it (GLSL 3.30 core or ES 3.00).
const char* const VERTEX = R"(layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aClip;
uniform vec4 uViewSize; // x, y: the view's width and height in pixels
out vec2 vUV;
out vec4 vColor;
out vec4 vClip;
void main() {
    vUV = aUV;
    vColor = aColor;
    vClip = aClip;
    gl_Position = vec4(aPosition.x / uViewSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uViewSize.y * 2.0, 0.0, 1.0);
}
)";

// The clip coordinates run from 0 to 1 across the open area, so a fragment is dropped as soon as
// one of the four leaves that range; the edges 0 and 1 themselves are kept.
const char* const FRAGMENT = R"(in vec2 vUV;
in vec4 vColor;
in vec4 vClip;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    if (any(lessThan(vClip, vec4(0.0))) || any(greaterThan(vClip, vec4(1.0)))) discard;
    fragColor = texture(uTexture, vUV) * vColor;
}
)";

// The same for runs that nothing cuts: no clip coordinates, no test.
const char* const UNCLIPPED_VERTEX = R"(layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec4 uViewSize;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uViewSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uViewSize.y * 2.0, 0.0, 1.0);
}
)";

// Must compute the same colour as FRAGMENT, or a node would change its look when something begins
// to cut it.
const char* const UNCLIPPED_FRAGMENT = R"(in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUV) * vColor;
}
)";

} // namespace

GlRenderer::GlRenderer(gfx::GpuDevice& device, FontFace& face)
    : _device(device), _cache(face), _program(VERTEX, FRAGMENT), _unclipped(UNCLIPPED_VERTEX, UNCLIPPED_FRAGMENT) {}

GlRenderer::GlRenderer(gfx::GpuDevice& device) : GlRenderer(device, FontFace::Default()) {}

// Adds one item's geometry to the batch. False means that the cache gave no region or the kind is
// unknown; render() ignores the result, so such an item is left out and the rest of the frame is
// still drawn.
bool GlRenderer::addItem(const DrawItem& item) {
    const QuadBatch::Rgba color = QuadBatch::Premultiplied(item.color, item.alpha);
    switch (item.kind) {
    case DrawKind::Image: {
        const auto region = _cache.picture(item.picture, item.source);
        if (!region) return false;
        _batch.addQuad(item.transform, item.width, item.height, *region, color, item.clip);
        return true;
    }
    case DrawKind::Text:
    case DrawKind::TextOutline: {
        // The outline is a separate cached raster of the same text: plain text asks with width 0,
        // the outline item with its own width.
        const auto region = _cache.text(item.text, item.pixels, item.kind == DrawKind::TextOutline ? item.outline : 0);
        if (!region) return false;
        _batch.addQuad(item.transform, item.width, item.height, *region, color, item.clip);
        return true;
    }
    case DrawKind::Rect:
        // The fill passes the batch's last texture to the cache, so that a white spot there can be
        // used and the fill need not start a new run.
        _batch.addRoundedRect(item.transform, item.width, item.height, item.cornerRadius,
                              _cache.solid(_batch.lastTexture()), color, item.clip);
        return true;
    case DrawKind::Line:
        _batch.addQuad(item.transform, item.width, item.height, _cache.solid(_batch.lastTexture()), color, item.clip);
        return true;
    }
    return false;
}

// Returns a buffer whose content equals data. Equal size and bytes return at once; otherwise the
// buffer is made or enlarged if needed, then written, and the copy in sent is refreshed so that
// the next frame compares against what the GPU holds.
gfx::GpuHandle GlRenderer::send(Stream& stream, const void* data, size_t bytes) {
    gfx::GpuHandle h = stream.gpu.current(_device);
    if (h != 0 && bytes == stream.sent.size() && std::memcmp(stream.sent.data(), data, bytes) == 0) return h;
    if (h == 0 || bytes > stream.capacity) {
        constexpr size_t FIRST_CAPACITY = 64 * 1024;
        // Rounds up to a power of two, at least 64 KiB: 10000 bytes reserve 65536, and 70000
        // reserve 131072. Growth is thus rare when a frame's size changes little by little.
        const size_t capacity = std::bit_ceil(std::max(bytes, FIRST_CAPACITY));
        // Only storage is reserved here; the data is written by the common updateBuffer call
        // below.
        h = _device.createBuffer(stream.kind, nullptr, capacity);
        stream.gpu.adopt(_device, h);
        if (h == 0) return 0;
        // Recorded only once the buffer exists, so that capacity does not describe storage that
        // could not be made.
        stream.capacity = capacity;
    }
    _device.updateBuffer(stream.kind, h, data, bytes);
    const auto* bytesIn = static_cast<const unsigned char*>(data);
    stream.sent.assign(bytesIn, bytesIn + bytes);
    ++_stats.bufferUploads;
    return h;
}

bool GlRenderer::render(const Node& root, int viewWidth, int viewHeight) {
    // Reset before the early returns, so a frame that fails reports zeros instead of the previous
    // frame's counts.
    _stats = {};
    if (_device.contextLost() || viewWidth <= 0 || viewHeight <= 0) return false;
    // Both programs are needed up front, since one frame can hold clipped and unclipped runs.
    const gfx::GpuHandle clipping = _program.handle(_device), unclipped = _unclipped.handle(_device);
    if (clipping == 0 || unclipped == 0) return false;

    _items.clear();
    DrawListBuilder::Build(root, viewWidth, viewHeight, _items);
    _stats.items = _items.size();
    _cache.beginFrame();
    _batch.clear();
    for (const DrawItem& item : _items) addItem(item);

    if (!_batch.indices().empty()) {
        // Every texture first, so that no upload falls between two draws.
        std::vector<gfx::GpuHandle> textures;
        // One entry per run, zero handles included, so that textures[i] belongs to run i in the
        // draw loop.
        for (const QuadBatch::Run& run : _batch.runs()) textures.push_back(_cache.handle(_device, run.texture));

        const auto& vertices = _batch.vertices();
        const auto& indices = _batch.indices();
        const gfx::GpuHandle vb = send(_vertexBuffer, vertices.data(), vertices.size() * sizeof(float));
        const gfx::GpuHandle ib = send(_indexBuffer, indices.data(), indices.size() * sizeof(uint32_t));
        if (vb == 0 || ib == 0) {
            _cache.endFrame();
            return false;
        }

        _device.setViewport(viewWidth, viewHeight);
        _device.setDepth(false, false);
        _device.setCull(gfx::CullMode::None);
        _device.setBlend(true, gfx::BlendFactor::One, gfx::BlendFactor::OneMinusSrcAlpha);
        constexpr int n = QuadBatch::FLOATS_PER_VERTEX;
        // Each entry is location, buffer, component count, stride and offset, the last two counted
        // in floats: position at 0, UV at 2, colour at 4, clip at 8. They must match the shaders'
        // locations and the order in which QuadBatch writes a vertex. The unclipped program simply
        // does not read location 3.
        const std::array<gfx::VertexStream, 4> streams{{{0, vb, 2, n, 0}, {1, vb, 2, n, 2}, {2, vb, 4, n, 4},
                                                        {3, vb, 4, n, 8}}};
        _device.setVertexStreams(streams);
        const gfx::SamplerState sampler{true, false, false};
        // The vertex programs divide by this size: in a view 800 pixels wide, x = 200 becomes 200
        // / 800 * 2 - 1 = -0.5. They also flip y, so pixel row 0 lands at +1, the top.
        const glm::vec4 viewSize(float(viewWidth), float(viewHeight), 0, 0);
        const gfx::Program* active = nullptr;
        for (size_t i = 0; i < _batch.runs().size(); ++i) {
            const QuadBatch::Run& run = _batch.runs()[i];
            // A run without a texture is skipped alone; the later runs are still drawn.
            if (textures[i] == 0 || run.indexCount == 0) continue;
            gfx::Program& p = run.clipped ? _program : _unclipped;
            // Uniforms belong to a program, so they are set again at each switch. As active starts
            // null, the first run drawn always sets them.
            if (&p != active) {
                active = &p;
                _device.useProgram(p.handle(_device));
                _device.setUniform(p.location(_device, "uViewSize"), viewSize);
                _device.setUniform(p.location(_device, "uTexture"), 0);
            }
            _device.bindTexture(0, textures[i], sampler);
            _device.drawTriangles(ib, run.firstIndex, run.indexCount);
            ++_stats.draws;
            // Three indices make a triangle, so a plain quad of 6 indices counts as 2.
            _stats.triangles += run.indexCount / 3;
        }
    }
    // Also reached with an empty batch, which counts as a frame drawn successfully.
    _cache.endFrame();
    return true;
}

} // namespace ui

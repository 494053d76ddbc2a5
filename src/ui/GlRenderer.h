#pragma once
// Draws a UI tree through the gfx device, over whatever the target holds
// (the 3D view's frame): no clear, no depth test, no culling. The frame's
// items (DrawListBuilder) become textured quads batched by texture: pictures
// and text lines come from the texture cache, where small ones share atlas
// pages, and solid fills use a white spot of a page, so a frame of many
// nodes takes few draws. Clipping and masks are cut in the fragment program
// from per-vertex clip coordinates, so they cost no state change; runs that
// nothing cuts are drawn by a program without that test.
//
// Alpha: premultiplied. Pictures and text enter the texture cache
// premultiplied, the vertex colour carries rgb x alpha and alpha, and
// blending is ONE, ONE_MINUS_SRC_ALPHA.
//
// Uploads: the frame's vertices and indices go to the GPU only when they
// differ from what it holds, into storage that grows by doubling and is
// written in place; pictures and texts go up once, when first drawn. So a
// frame in which nothing changed uploads nothing.
//
// After a context loss the programs, buffers and textures are made again on
// the next frame (textures from the pixels the cache keeps).
#include "gfx/GpuDevice.h"
#include "gfx/GpuResource.h"
#include "gfx/Program.h"
#include "ui/DrawItem.h"
#include "ui/QuadBatch.h"
#include "ui/TextureCache.h"

#include <vector>

namespace ui {

class FontFace;
class Node;

class GlRenderer {
public:
    /// A renderer on device (which must outlive it), drawing text with face.
    explicit GlRenderer(gfx::GpuDevice& device, FontFace& face);
    /// A renderer on device with the embedded typeface.
    explicit GlRenderer(gfx::GpuDevice& device);

    /// Draws root's frame on a view of viewWidth x viewHeight pixels into the current target;
    /// false (nothing drawn) while the context is lost or the program does not build.
    bool render(const Node& root, int viewWidth, int viewHeight);

    struct Stats {
        size_t items = 0;     ///< items of the last frame
        size_t draws = 0;     ///< draw calls of the last frame
        size_t triangles = 0; ///< triangles of the last frame
        size_t bufferUploads = 0; ///< vertex and index buffers written in the last frame (0 to 2)
    };
    const Stats& stats() const { return _stats; }
    /// The texture cache (for its statistics).
    const TextureCache& textures() const { return _cache; }

private:
    /// A GPU buffer rewritten by frames, with a copy of what it holds.
    struct Stream {
        explicit Stream(gfx::HandleKind kind) : kind(kind), gpu(kind) {}
        gfx::HandleKind kind;
        gfx::GpuResource gpu;
        size_t capacity = 0;
        std::vector<unsigned char> sent;
    };
    bool addItem(const DrawItem& item);
    /// The buffer of stream holding bytes, written only when they differ from what it holds; 0 when lost.
    gfx::GpuHandle send(Stream& stream, const void* data, size_t bytes);

    gfx::GpuDevice& _device;
    TextureCache _cache;
    QuadBatch _batch;
    gfx::Program _program;   // cuts by the clip coordinates
    gfx::Program _unclipped; // for runs that nothing cuts
    Stream _vertexBuffer{gfx::HandleKind::VertexBuffer};
    Stream _indexBuffer{gfx::HandleKind::IndexBuffer};
    std::vector<DrawItem> _items;
    Stats _stats;
};

} // namespace ui

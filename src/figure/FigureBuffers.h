#pragma once
// The GPU buffers that the cut figure (PaddedObject) shares with every face
// group and every pad cloned from it: one position, normal and UV buffer over
// the figure's vertex lists and one index buffer per face group. On a loss of
// the GPU context they are forgotten (each buffer lets go of its handle once)
// and made again by the next draw that asks for them; the buffers listen for
// the loss on the game view's device and hand its re-creation to the figure.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "gfx/GpuDevice.h"
#include "gfx/IndexBuffer.h"
#include "gfx/VertexBuffer.h"
#include "platform/Signal.h"

namespace quadrel {

class IFigureView;

class FigureBuffers {
public:
    using VertexList = std::shared_ptr<std::vector<double>>;

    /// Buffers whose owner hears of a re-created GPU context through onRestored, listening on the GPU device
    /// of view's 3D view (none without a view).
    FigureBuffers(std::function<void()> onRestored, const IFigureView* view);
    ~FigureBuffers();
    FigureBuffers(const FigureBuffers&) = delete;
    FigureBuffers& operator=(const FigureBuffers&) = delete;

    /// Makes the three vertex buffers from the lists; with a device, uploads them and listens on it.
    void make(const VertexList& positions, const VertexList& normals, const VertexList& uvs, gfx::GpuDevice* device);
    /// Appends the index buffer of a face group (uploaded at once with a device) and returns its number.
    uint32_t addIndexBuffer(const std::vector<uint32_t>& indices, gfx::GpuDevice* device);

    /// The position buffer, made again from positions when missing.
    std::shared_ptr<gfx::VertexBuffer> vertexBuffer(const VertexList& positions);
    /// The normal buffer, made again from normals when missing.
    std::shared_ptr<gfx::VertexBuffer> normalBuffer(const VertexList& normals);
    /// The UV buffer, made again from uvs when missing.
    std::shared_ptr<gfx::VertexBuffer> uvBuffer(const VertexList& uvs);
    /// The index buffer number index, made again from indices when missing; null for an unknown number.
    std::shared_ptr<gfx::IndexBuffer> indexBuffer(uint32_t index,
                                                  const std::shared_ptr<const std::vector<uint32_t>>& indices);
    /// The number of index buffers (one per face group with triangles).
    size_t indexBufferCount() const { return _indexBuffers.size(); }

    /// Listens for a loss of the game view's GPU context, when there is one and nothing listens yet.
    void listenToGame();
    /// Handles a loss of the GPU context: stops listening for it and lets go of every buffer.
    void onContextDisposed();
    /// Lets go of every buffer and of the context listeners.
    void release();

private:
    std::shared_ptr<gfx::VertexBuffer> vertexBuffer(std::shared_ptr<gfx::VertexBuffer>& buffer, int floatsPerVertex,
                                                    const VertexList& list);
    void listen(gfx::GpuDevice& device);
    void stopListening();
    void releaseBuffers();

    std::function<void()> _onRestored;
    const IFigureView* _view;
    std::shared_ptr<gfx::VertexBuffer> _vertexBuffer, _normalBuffer, _uvBuffer;
    std::vector<std::shared_ptr<gfx::IndexBuffer>> _indexBuffers;
    gfx::GpuDevice* _listeningForDispose = nullptr;
    std::weak_ptr<gfx::GpuDevice::Link> _listenLink;
    platform::Signal<>::Id _lostId = 0, _restoredId = 0;
};

} // namespace quadrel

/*
 * Keeps a figure's vertex and index buffers and ties their GPU handles to the life of the device
 * context. Buffers are filled up front by make and addIndexBuffer, or, for vertex data, on first
 * request by the getters. Each getter also tries to subscribe to the device's events, which covers
 * figures built before a device existed. A lost context drops the handles but keeps the buffer
 * objects; a restored one calls the owner's callback.
 */
#include "figure/FigureBuffers.h"

#include "figure/IFigureView.h"
#include "gfx/View.h"

namespace quadrel {

namespace {

std::shared_ptr<gfx::VertexBuffer> makeVertexBuffer(int floatsPerVertex, const std::vector<double>& list) {
    return std::make_shared<gfx::VertexBuffer>(floatsPerVertex, std::vector<float>(list.begin(), list.end()));
}

} // namespace

// view is kept as a plain pointer and not owned, so it has to stay valid while getters are called.
FigureBuffers::FigureBuffers(std::function<void()> onRestored, const IFigureView* view)
    : _onRestored(std::move(onRestored)), _view(view) {}

// The event handlers capture this, so they must be disconnected before the object goes.
FigureBuffers::~FigureBuffers() { stopListening(); }

void FigureBuffers::make(const VertexList& positions, const VertexList& normals, const VertexList& uvs,
                         gfx::GpuDevice* device) {
    // The three lists are dereferenced unchecked and must not be null.
    _vertexBuffer = makeVertexBuffer(3, *positions);
    _normalBuffer = makeVertexBuffer(3, *normals);
    _uvBuffer = makeVertexBuffer(2, *uvs);
    if (!device) return;
    _vertexBuffer->handle(*device);
    _normalBuffer->handle(*device);
    _uvBuffer->handle(*device);
    listen(*device);
}

uint32_t FigureBuffers::addIndexBuffer(const std::vector<uint32_t>& indices, gfx::GpuDevice* device) {
    auto buffer = std::make_shared<gfx::IndexBuffer>(indices);
    if (device) buffer->handle(*device);
    _indexBuffers.push_back(std::move(buffer));
    // The returned number is the buffer's position, which indexBuffer expects; entries are only
    // appended, so it stays valid.
    return uint32_t(_indexBuffers.size() - 1);
}

std::shared_ptr<gfx::VertexBuffer> FigureBuffers::vertexBuffer(const VertexList& positions) {
    return vertexBuffer(_vertexBuffer, 3, positions);
}

std::shared_ptr<gfx::VertexBuffer> FigureBuffers::normalBuffer(const VertexList& normals) {
    return vertexBuffer(_normalBuffer, 3, normals);
}

std::shared_ptr<gfx::VertexBuffer> FigureBuffers::uvBuffer(const VertexList& uvs) {
    return vertexBuffer(_uvBuffer, 2, uvs);
}

std::shared_ptr<gfx::VertexBuffer> FigureBuffers::vertexBuffer(std::shared_ptr<gfx::VertexBuffer>& buffer,
                                                               int floatsPerVertex, const VertexList& list) {
    listenToGame();
    // buffer refers to the member itself, so a buffer made here is kept for later calls. Without a
    // buffer or a list the result is null.
    if (!buffer && list) buffer = makeVertexBuffer(floatsPerVertex, *list);
    return buffer;
}

std::shared_ptr<gfx::IndexBuffer> FigureBuffers::indexBuffer(
    uint32_t index, const std::shared_ptr<const std::vector<uint32_t>>& indices) {
    listenToGame();
    if (index >= _indexBuffers.size()) return nullptr;
    if (!_indexBuffers[index] && indices) _indexBuffers[index] = std::make_shared<gfx::IndexBuffer>(*indices);
    return _indexBuffers[index];
}

void FigureBuffers::listenToGame() {
    // With no view yet this does nothing, and the next getter call tries again.
    if (_view && _view->view()) listen(_view->view()->device());
}

void FigureBuffers::listen(gfx::GpuDevice& device) {
    if (_listeningForDispose) return;
    // The restored handler survives a context loss, since onContextDisposed removes only the lost
    // handler. On the next listen it is reused while the link is alive; connecting it again would
    // call _onRestored twice per restore.
    if (_restoredId == 0 || _listenLink.expired()) {
        _restoredId = device.contextRestoredEvent.connect([this] {
            if (_onRestored) _onRestored();
        });
        _listenLink = device.link();
    }
    _lostId = device.contextLostEvent.connect([this] { onContextDisposed(); });
    _listeningForDispose = &device;
}

void FigureBuffers::stopListening() {
    auto link = _listenLink.lock();
    // The link tells whether the device still exists, so no event of a destroyed device is
    // touched. A second call finds the link reset and does no harm, as when release is followed by
    // the destructor.
    if (link && link->device) {
        if (_lostId) link->device->contextLostEvent.disconnect(_lostId);
        if (_restoredId) link->device->contextRestoredEvent.disconnect(_restoredId);
    }
    _lostId = _restoredId = 0;
    _listeningForDispose = nullptr;
    _listenLink.reset();
}

void FigureBuffers::onContextDisposed() {
    auto link = _listenLink.lock();
    if (link && link->device && _lostId) link->device->contextLostEvent.disconnect(_lostId);
    _lostId = 0;
    // Clearing this lets the next getter subscribe to the lost event again.
    _listeningForDispose = nullptr;
    // The handles died with the context: each buffer forgets its own once, and the
    // next draw that asks for a buffer makes it again from the kept data.
    releaseBuffers();
}

// The buffers stay in place, so a getter called later still returns them and starts listening
// again if the view has a device.
void FigureBuffers::release() {
    releaseBuffers();
    stopListening();
}

void FigureBuffers::releaseBuffers() {
    for (auto* b : {&_vertexBuffer, &_normalBuffer, &_uvBuffer})
        if (*b) (*b)->releaseGpu();
    for (auto& b : _indexBuffers)
        if (b) b->releaseGpu();
}

} // namespace quadrel

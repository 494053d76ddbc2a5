#pragma once
// What the zoom slider asks of the game view: the zoom limits, the zoom
// setter (which clamps to the limits and tells the slider back when the zoom
// changed) and the facts of the running game that decide whether the slider
// may show. The game view implements it; the signatures are those of its
// IGameView face.
#include <cstdint>

namespace quadrel {

class IZoomView {
public:
    virtual ~IZoomView() = default;
    /// The lower zoom limit.
    virtual double zoomMin() const = 0;
    /// The upper zoom limit.
    virtual double zoomMax() const = 0;
    /// Sets the figure's zoom, clamped to the limits.
    virtual void setZoomFactor(double z) = 0;
    /// The running game's flag word (PadFlags).
    virtual uint32_t gameFlags() const = 0;
    /// The running object is one cell thick.
    virtual bool flatObject() const = 0;
    /// The running object's cells fill a full box.
    virtual bool boxObject() const = 0;
};

} // namespace quadrel

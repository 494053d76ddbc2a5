#pragma once
// The game view's hold on one stage's input events: the mouse, wheel, key and
// touch signals connected to the view's handlers (a press, a release, a touch
// begin and end told whether the topmost thing under the point is the 3D view),
// and disconnected again when the view goes or takes another stage.
#include <cstdint>
#include <vector>

namespace platform {
class Stage;
}

namespace quadrel {

class Quadrel3D;

class Quadrel3DStageInput {
public:
    /// The stage-input area of view (which owns it).
    explicit Quadrel3DStageInput(Quadrel3D& view) : _v(view) {}
    ~Quadrel3DStageInput() { disconnect(); }
    Quadrel3DStageInput(const Quadrel3DStageInput&) = delete;
    Quadrel3DStageInput& operator=(const Quadrel3DStageInput&) = delete;

    /// Connects stage's events to the view's handlers; the same stage again changes nothing, another one
    /// takes the place of the first.
    void connect(platform::Stage& stage);
    /// Disconnects from the connected stage (which must still live); nothing without one.
    void disconnect();
    /// The connected stage (not owned), or null.
    platform::Stage* stage() const { return _stage; }

private:
    Quadrel3D& _v;
    platform::Stage* _stage = nullptr;
    std::vector<uint64_t> _ids;  // the connections, in connect's order
};

} // namespace quadrel

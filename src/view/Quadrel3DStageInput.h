#pragma once
// The game view's hold on one stage's input events: the mouse, wheel and key
// signals connected to the pointer's handlers and the touch signals to the
// touch handlers (a press, a release, a touch begin and end told whether the
// topmost thing under the point is the 3D view), and disconnected again when
// the view goes or takes another stage. It also knows which input host is in
// effect: the game's own unless a test hands another.
#include <cstdint>
#include <vector>

namespace platform {
class Stage;
}

namespace quadrel {

class IViewInputHost;
class Quadrel3DPointer;
class Quadrel3DTouch;

class Quadrel3DStageInput {
public:
    /// Events go to pointer and touch; ownHost is the input host in effect until another is set. All three
    /// must outlive this.
    Quadrel3DStageInput(Quadrel3DPointer& pointer, Quadrel3DTouch& touch, IViewInputHost& ownHost)
        : _pointer(pointer), _touch(touch), _ownHost(ownHost), _host(&ownHost) {}
    ~Quadrel3DStageInput() { disconnect(); }
    Quadrel3DStageInput(const Quadrel3DStageInput&) = delete;
    Quadrel3DStageInput& operator=(const Quadrel3DStageInput&) = delete;

    /// Connects stage's events to the handlers; the same stage again changes nothing, another one
    /// takes the place of the first.
    void connect(platform::Stage& stage);
    /// Disconnects from the connected stage (which must still live); nothing without one.
    void disconnect();
    /// The connected stage (not owned), or null.
    platform::Stage* stage() const { return _stage; }
    /// What the input asks of the game screen and the players: the game's own forwarding unless replaced.
    IViewInputHost& host() const { return *_host; }
    /// Test aid: the input asks host instead (null: the game's own again). host must outlive its use.
    void setInputHost(IViewInputHost* host) { _host = host ? host : &_ownHost; }

private:
    Quadrel3DPointer& _pointer;
    Quadrel3DTouch& _touch;
    IViewInputHost& _ownHost;
    IViewInputHost* _host;
    platform::Stage* _stage = nullptr;
    std::vector<uint64_t> _ids;  // the connections, in connect's order
};

} // namespace quadrel

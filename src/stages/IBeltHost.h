#pragma once
// What the belt (FreeConveyor) asks of the running game beyond the common
// stage host: the floor stage it drops its pads onto, and new clip planes
// once its first pads arrive. The game's stage host (GameStageHost) is one;
// tests hand in a fake.
namespace quadrel {

class IDropArea;

class IBeltHost {
public:
    virtual ~IBeltHost() = default;
    /// The player's floor stage (not owning), or null.
    virtual IDropArea* floor() const = 0;
    /// The game view sets its clip planes up anew and glides the figure to the new centre.
    virtual void onNewClipPlanes() = 0;
};

} // namespace quadrel

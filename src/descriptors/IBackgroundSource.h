#pragma once
// What the folder descriptors and the screen layouts ask of the game view:
// the application's one layer of background pictures. The game view
// implements it (through IGameView).

namespace quadrel {

class IBackground;

class IBackgroundSource {
public:
    virtual ~IBackgroundSource() = default;

    /// The application's one layer of background pictures, or null before it is reachable.
    virtual IBackground* background() const = 0;
};

} // namespace quadrel

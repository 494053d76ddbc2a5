#pragma once
// The game view's music: the run's playlist of game tracks, drawn once, and
// switching the application's music on and off for the game.
#include <cstdint>
#include <memory>
#include <vector>

namespace quadrel {

class Quadrel3D;
struct Quadrel3DState;
class IViewSettings;
class Sounds;

class Quadrel3DMusic {
public:
    /// The number of game tracks of the sound table.
    static constexpr int32_t GAME_TRACKS = 1;

    /// The music area of view (which owns it).
    Quadrel3DMusic(Quadrel3D& view, Quadrel3DState& state, const IViewSettings& settings)
        : _v(view), _s(state), _settings(settings) {}

    /// The game track at the playlist's first entry, else defaultTrack.
    std::shared_ptr<Sounds> getActMusic(const std::shared_ptr<Sounds>& defaultTrack) const;
    /// Draws the playlist once, then starts or stops the application's music.
    void updateMusic();
    /// Moves every playlist entry on by one track (with more than one track and no random music).
    void nextTrack();

private:
    Quadrel3D& _v;
    Quadrel3DState& _s;  // the running game's record (the view owns it)
    const IViewSettings& _settings;  // where the user's settings are read
    std::vector<int32_t> _musicRandom;  // the run's playlist of game-track indices
};

} // namespace quadrel

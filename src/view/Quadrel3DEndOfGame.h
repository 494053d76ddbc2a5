#pragma once
// The game view's end of a game, won or lost. It stops the players and their
// stages, marks a perfect one-player game with default settings, counts the
// match and stores the mode's counters, plays the closing sound, freezes the
// game and, 1.5 s later and after the full-screen advert placement
// "fsPuzzleFinished", shows the buttons that lead out of the game. In a
// two-player game a loss ends only the losing player's part while the other
// plays on; the survivor's endless animations are started again then.
#include <cstdint>
#include <memory>
#include <vector>

namespace quadrel {

class Channel;
class Quadrel3D;
struct Quadrel3DState;
class TouchButton;

class Quadrel3DEndOfGame {
public:
    /// Seconds between the end and the buttons that lead out of the game.
    static constexpr double BUTTONS_DELAY = 1.5;
    /// The pulse of a button: its scale rises to this and back every PULSE_SECONDS, for ever.
    static constexpr double PULSE_SCALE = 1.2, PULSE_SECONDS = 2;
    /// Seconds over which a reset fades the winning sound out.
    static constexpr double SOUND_FADE = 1;

    /// The end of game of view (which must outlive it).
    Quadrel3DEndOfGame(Quadrel3D& view, Quadrel3DState& state);
    Quadrel3DEndOfGame(const Quadrel3DEndOfGame&) = delete;
    Quadrel3DEndOfGame& operator=(const Quadrel3DEndOfGame&) = delete;

    /// Ends the game as won or lost; in a two-player game a loss of playerIndex while the other still plays
    /// ends only that player's part. A second call after the end does nothing.
    void onFinished(bool win, uint32_t playerIndex);
    /// Keeps a channel of the winning sound (the end bonus starts one per player with points); null is ignored.
    void addWinningSound(std::shared_ptr<Channel> channel);
    /// Whether a winning sound was started for this game.
    bool hasWinningSound() const { return !_winningSounds.empty(); }
    /// The channels of the winning or game-over sound of this game.
    const std::vector<std::shared_ptr<Channel>>& winningSounds() const { return _winningSounds; }
    /// Reset of the game view: every kept channel fades out over 1 s and is forgotten, and buttons still
    /// waiting for their 1.5 s no longer show.
    void reset();
    /// Starts the endless pulse of a button (scale 1 to 1.2 and back every 2 s).
    static void Pulse(const std::shared_ptr<TouchButton>& button);

private:
    void showButtons(bool win);
    void restartSurvivorAnimations();
    void setEndTick(double now);
    void setReadyIdle();
    void endDrag();

    Quadrel3D& _view;

    Quadrel3DState& _s;  // the running game's record (the view owns it)
    std::vector<std::shared_ptr<Channel>> _winningSounds;
    uint64_t _generation = 0;  // counts ends and resets; a stale delayed call shows nothing
};

} // namespace quadrel

#pragma once
// A scripted player for whole games on PlayedGame: it reads the game's state
// to choose a pad and plays it with the scripted players' hand (PadHand), only
// through the stage's mouse events, as a person would: it hovers, presses,
// drags in steps onto the cell and releases, or clicks.
#include "support/AppPlayer.h"
#include "support/PlayedGame.h"

#include <string>

namespace quadrel {

class SoakPlayer {
public:
    /// How the player takes the pads of a mode: the ways of the whole-application player, all but the turns
    /// of two players (the first player plays every game).
    using Play = AppPlayer::Play;

    /// Plays the started game of g to its end as play says, pad after pad, trying again where a try missed (a
    /// moving pad can slip away between aiming and pressing), and waits until the way out shows; an empty text
    /// when the game was won, else what went wrong. Each try that set no pad counts in misses.
    static std::string playToTheEnd(PlayedGame& g, Play play, int& misses);
};

} // namespace quadrel

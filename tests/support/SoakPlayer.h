#pragma once
// A scripted player for whole games on PlayedGame: it reads the game's state
// to choose a pad and to find where it and its cell show, and acts only through
// the stage's mouse events, as a person would: it hovers, presses, drags in
// steps onto the cell and releases, or taps.
#include "support/PlayedGame.h"

#include <string>

namespace quadrel {

class SoakPlayer {
public:
    /// How the player takes the pads of a mode.
    enum class Play {
        DragResting,   ///< waits until a pad rests on its stage, then drags it into its cell
        DragFromBand,  ///< drags a pad off the running band as soon as it shows there
        TapFlying,     ///< taps the correct pad while it flies
        TapResting,    ///< waits until the correct pad rests in its pipe, then taps it
    };

    /// Plays the started game of g to its end as play says, pad after pad, trying again where a try missed (a
    /// moving pad can slip away between aiming and pressing), and waits until the way out shows; an empty text
    /// when the game was won, else what went wrong. Each try that set no pad counts in misses.
    static std::string playToTheEnd(PlayedGame& g, Play play, int& misses);
};

} // namespace quadrel

#pragma once
// A scripted player for the whole application on AppHarness: it reads the
// running game's state to choose a pad and to find where it and its cell
// show, and acts only through the harness's input: the mouse for one player
// (hover, press, drag in steps onto the cell, release, or a click), or on a
// touch device a finger of its own for each player (player i taps with finger
// i), the fingers of two players at times down at once.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace quadrel {

class AppHarness;
class PadObject;

class AppPlayer {
public:
    /// How the players take the pads of a mode.
    enum class Play {
        DragResting,   ///< waits until a pad rests on its stage, then drags it into its cell
        DragFromBand,  ///< drags a pad off the running band as soon as it shows there
        TapFlying,     ///< clicks the correct pad while it flies
        TapResting,    ///< waits until the correct pad rests in its pipe, then clicks it
        BothResting,   ///< the players take turns: each one's resting correct pad is clicked
    };

    /// How a mode is played (by its id).
    static Play PlayOf(const std::string& modeId);

    /// Runs frames until the correct pad of player index shows on one of its stages and rests there (within
    /// seconds of clock); that pad, or null.
    static std::shared_ptr<PadObject> restingCorrectPad(AppHarness& app, size_t index, double seconds = 30);

    /// Hovers and clicks pad where it shows (where the game picks it).
    static void clickPad(AppHarness& app, const PadObject& pad);
    /// Hovers pad where it shows, presses, drags it in steps onto where its cell shows and releases.
    static void dragPadIntoCell(AppHarness& app, const std::shared_ptr<PadObject>& pad);

    /// Plays the running game of app to its end as play says, pad after pad, trying again where a try missed;
    /// waits until the game has finished and its way out shows. An empty text when the game was won, else what
    /// went wrong. Each try that set no pad counts in misses.
    static std::string playToTheEnd(AppHarness& app, Play play, int& misses);

    /// What tapToTheEnd did with the fingers.
    struct Taps {
        int misses = 0;        ///< taps that set no pad
        int whileDown = 0;     ///< taps made while the other player's finger was still down
        int perPlayer[2] = {}; ///< taps of player 0 (finger 0) and player 1 (finger 1)
    };

    /// Plays the running game of app to its end by touch, in the modes played by tapping the correct pad: the
    /// players take turns, each one's correct pad tapped, once it rests, by that player's finger (player i with
    /// finger i) where it shows. In a game of two, every other round a finger stays down after its tap until
    /// the other player has tapped, so that one player taps while the other's finger is down. Waits until the
    /// game has finished and its way out shows; with untilRemaining above 0 it stops, every finger lifted, once
    /// no more pads than that are left. An empty text when the game was won (or that point reached), else what
    /// went wrong.
    static std::string tapToTheEnd(AppHarness& app, Taps& taps, int32_t untilRemaining = 0);
};

} // namespace quadrel

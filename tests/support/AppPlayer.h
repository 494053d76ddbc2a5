#pragma once
// A scripted player for the whole application on AppHarness: it reads the
// running game's state to choose a pad and to find where it and its cell
// show, and acts only through the harness's input: the mouse for one player
// (hover, press, drag in steps onto the cell, release, or a click), a finger of
// its own for each player of a two-player game (player i taps with finger i).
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

    /// Hovers and clicks pad where it shows (where the game picks it).
    static void clickPad(AppHarness& app, const PadObject& pad);
    /// Hovers pad where it shows, presses, drags it in steps onto where its cell shows and releases.
    static void dragPadIntoCell(AppHarness& app, const std::shared_ptr<PadObject>& pad);

    /// Plays the running game of app to its end as play says, pad after pad, trying again where a try missed;
    /// waits until the game has finished and its way out shows. An empty text when the game was won, else what
    /// went wrong. Each try that set no pad counts in misses.
    static std::string playToTheEnd(AppHarness& app, Play play, int& misses);
};

} // namespace quadrel

#pragma once
// What the tap stages (the search pipes and the search table) ask of the
// running game beyond the common stage host: their sounds, whether this
// player is the active one, the game's and the players' finished marks, the
// ready count-down, the figure's counts and kind, the hand setting, the
// running border around the open cell, the cancel button, the tutorial
// dialog, the picture hint, removing a lost pad, the other players' bands and
// the cell wires at the end. The game's host (GameClickHost) forwards to
// Quadrel3D, Player, GameScreen and Sounds; tests hand in a fake.
#include <cstdint>
#include <memory>
#include <vector>

namespace quadrel {

class IConveyor;
class PadObj;
class PadObject;

/// A sound played once that a stage may stop, fade or ask for its position.
class IClickSound {
public:
    virtual ~IClickSound() = default;
    /// The playback position in milliseconds.
    virtual double position() const = 0;
    /// Stops the play at once.
    virtual void stop() = 0;
    /// Fades the play out over seconds, then stops it.
    virtual void fadeOut(double seconds) = 0;
};

class IClickHost {
public:
    virtual ~IClickHost() = default;

    /// Starts the countdown sound at startMs; null while sound is switched off.
    virtual std::shared_ptr<IClickSound> playCountdown(double startMs) = 0;
    /// Plays the correct-pad sound of index (0 to 6).
    virtual void playCorrectPad(int32_t index) = 0;
    /// Plays the wrong-pad sound.
    virtual void playWrongPad() = 0;
    /// Plays the missed-pad sound of index (0 to 2).
    virtual void playMissedPad(int32_t index) = 0;

    /// This stage's player is the first player of the game who has not finished.
    virtual bool isActivePlayer() const = 0;
    /// The game view's start count-down is over.
    virtual bool ready() const = 0;
    /// The game has ended.
    virtual bool gameFinished() const = 0;
    /// This stage's player has finished.
    virtual bool playerFinished() const = 0;
    /// Every player of the game has finished.
    virtual bool allPlayersFinished() const = 0;
    /// The figure's cells that take a pad (neither empty nor inner).
    virtual int32_t allPads() const = 0;
    /// Left-handed play (one player only).
    virtual bool leftHand() const = 0;
    /// The figure is flat.
    virtual bool flatObject() const = 0;
    /// Puts the running border around cell.
    virtual void addPadBorder(const std::shared_ptr<PadObj>& cell) = 0;
    /// Disables the game screen's cancel button.
    virtual void disableCancel() = 0;
    /// The game screen's tutorial dialog shows.
    virtual bool tutorialDialogVisible() const = 0;
    /// The strength of the open cell's picture hint (setInvisibleMaterialTextureAlpha of the figure).
    virtual void setHintAlpha(double alpha) = 0;
    /// Removes pad from the game (the player's removePad).
    virtual void removePad(const std::shared_ptr<PadObject>& pad) = 0;
    /// The band stages of the game's other players, in player order (not owning).
    virtual std::vector<IConveyor*> otherBands() const = 0;
    /// Tweens cell's wire set back to the default thickness in 0.5 s.
    virtual void resetWires(const std::shared_ptr<PadObj>& cell) = 0;
};

} // namespace quadrel

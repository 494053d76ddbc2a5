#pragma once
// The hand of the scripted players: it finds the correct pad a player is
// shown, waits until the pad rests, finds where the pad and its cell show on
// the stage and clicks the pad or drags it into its cell, only through the
// mouse of a PlaySurface, as a person would.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>

namespace quadrel {

class PadObject;
class Player;
class PlaySurface;

class PadHand {
public:
    /// How far a resting pad may still move in a frame (it may turn or sway a little in its pipe): nearly still
    /// is still enough to aim.
    static constexpr double NEARLY_STILL = 2e-2;
    /// How far a pad that stands still moves in a frame, for a player who waits until it does.
    static constexpr double STILL = 1e-3;

    /// The stage pixel where a world point projects in the game's 3D view.
    static glm::dvec2 pixelOf(const PlaySurface& on, const glm::dvec3& world);
    /// A stage pixel where pad shows (where the game picks it), near its centre (the middle of what a person
    /// sees of it); with topmost, only where no other pad lies in front of it. Its centre when none is found.
    static glm::dvec2 pointOn(const PlaySurface& on, const PadObject& pad, bool topmost = false);
    /// Whether pad can be set now: no dummy of player's, and its cell is open.
    static bool fitsNow(Player& player, const std::shared_ptr<PadObject>& pad);
    /// The pad of player's band and floor stages to take: one that shows and fits now, else the last one that
    /// shows (where a stage shows several pads at once, as a table does, most of them do not fit yet), or null.
    static std::shared_ptr<PadObject> shownPad(Player& player);
    /// Frames until pad shows and has moved less than stillWithin world units a frame for five frames; whether
    /// it did within seconds.
    static bool restOn(PlaySurface& on, const std::shared_ptr<PadObject>& pad, double seconds = 6,
                       double stillWithin = NEARLY_STILL);
    /// Hovers pad where it shows in front of every other pad, presses and releases there, a frame each.
    static void click(PlaySurface& on, const PadObject& pad);
    /// Hovers pad where it shows, presses, drags it in ten steps onto where its cell shows (followed as it
    /// moves) and releases there, a frame each.
    static void dragIntoCell(PlaySurface& on, const std::shared_ptr<PadObject>& pad);
};

} // namespace quadrel

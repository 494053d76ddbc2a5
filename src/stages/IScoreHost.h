#pragma once
// What the placement scoring (and every stage that gives or takes stars)
// asks of the running game: the player count and the default-settings mark
// that decide what counts, the star and score overlays, the four-star
// indicator, the mode's counters, the stored chain total and the not-perfect
// mark, all of the stage's player. The stage host is one.
#include <glm/vec3.hpp>

#include <cstdint>
#include <string>

namespace quadrel {

class IScoreHost {
public:
    virtual ~IScoreHost() = default;

    /// The number of players of the running game.
    virtual uint32_t playerCount() const = 0;
    /// The game runs with the object's default settings.
    virtual bool defaultSettings() const = 0;
    /// Lets |stars| stars fly from pos to the player's star scale (down for a negative count); gives the
    /// points of the gold stars among them (25 each).
    virtual int32_t addScala3D(int32_t stars, const glm::dvec3& pos) = 0;
    /// Lets points fly from pos to the player's score; nothing for 0 or less.
    virtual void addScore3D(int32_t points, const glm::dvec3& pos) = 0;
    /// Shows the player's four-star indicator; with chain also its fanfare.
    virtual void add4Stars(bool chain) = 0;
    /// Shows progress (0 to 1, above 1 fades it out) on the player's four-star indicator.
    virtual void progress4Stars(double progress) = 0;
    /// Fades both players' four-star indicators out.
    virtual void hide4Stars() = 0;
    /// Adds value to the running mode's counter key of the player.
    virtual void achieve(const std::string& key, int32_t value) = 0;
    /// Adds one to the stored total of four-star chain links.
    virtual void inc4Stars() = 0;
    /// Marks the running game as not perfect.
    virtual void notPerfect() = 0;
};

} // namespace quadrel

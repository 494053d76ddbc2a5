#pragma once
// The game view's placement of a pad into its cell and what follows it: the
// figure opens the next cells and every player gets its new pads (with the
// new-pad bonus (n + 4) x n for the player whose own drop opened them), the
// placement is scored by the running mode's family, a riding extra is
// handled, and the end bonus is paid when the last cell is set. It also owns
// the screen-side feedback the stages use: flying points and stars, the
// four-star indicator, the switch-pad icon and the runners along an open
// cell's outline, with the cache of cell outlines they run on.
#include "view/Quadrel3DState.h"
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <functional>
#include <vector>

#include "view/Quadrel3DHud.h"
#include "view/Quadrel3DPlayerSeat.h"

namespace quadrel {

class IExtra;
class IPlayer;
class IPlayerSeat;
class PadObj;
class PadObject;
class Quadrel3D;
struct Quadrel3DState;
struct Quadrel3DHud;

class Quadrel3DPlacement {
public:
    /// Points of each gold star won by a placement.
    static constexpr int32_t PAD_POINTS = 25;
    /// Cells whose outlines the border cache holds at the most (one bit each of a 32-bit mask).
    static constexpr size_t MAX_BORDER_PADS = 32;
    /// Runners per cell, and the laps a runner makes per second.
    static constexpr int32_t BORDER_RUNNERS = 3;
    static constexpr double BORDER_LAPS_PER_SECOND = 0.2;
    /// Seconds of the end bonus's flight from the star scale to the score panel.
    static constexpr double END_SCORE_FLIGHT = 2;
    /// Seconds of the four-star indicator's fades and of the success picture's swell.
    static constexpr double FOUR_STARS_FADE = 0.2, FOUR_STARS_SWELL = 1, FOUR_STARS_LATE = 0.8;

    /// The placement of view (which must outlive it).
    Quadrel3DPlacement(Quadrel3D& view, Quadrel3DState& state);
    ~Quadrel3DPlacement();
    Quadrel3DPlacement(const Quadrel3DPlacement&) = delete;
    Quadrel3DPlacement& operator=(const Quadrel3DPlacement&) = delete;

    /// A pad reached its slot (dropped at view point x, y by player, or delivered by the flying stage with
    /// solvedByUser false): sets it, opens the next cells, scores, handles its extra, pays the end bonus.
    void onPadConnected(const std::shared_ptr<PadObject>& pad, double viewX, double viewY, IPlayer& player,
                        bool solvedByUser);
    /// Hands every unfinished player its new pads; the player of index bonusPlayer (-1: nobody) gets the
    /// new-pad bonus. Returns the batch size of the last player served.
    uint32_t computeNeighbours(int32_t bonusPlayer);
    /// The new-pad bonus of a batch of count pads: (count + 4) x count.
    static int32_t NewPadBonus(uint32_t count);
    /// The drag time score of a placement seconds after the previous one: max(100 - max(T - 4, 0) x 10, 0).
    static int32_t DragTimeScore(double seconds);

    /// Flies points from a scene point to player's score panel in 1 s (colour as "#rrggbb" when given).
    void addScore3D(int32_t points, const glm::dvec3& position, IPlayer& player,
                    const std::optional<std::string>& color = std::nullopt);
    /// Flies points from a game-view point to player's score panel in time seconds; nothing for 0 or less.
    void addScore(int32_t points, int32_t x, int32_t y, IPlayer& player, double time = 1,
                  const std::optional<std::string>& color = std::nullopt);
    /// Flies |change| stars from a scene point to player's star scale; returns 25 points per gold star.
    int32_t addScala3D(int32_t change, const glm::dvec3& position, IPlayer& player);
    /// Flies |change| stars from a game-view point to player's star scale; returns the gold stars among them.
    int32_t addScala(int32_t change, int32_t x, int32_t y, IPlayer& player);
    /// Moves a 3D-view point into the game view's own coordinates (in place) and returns it.
    glm::dvec2& viewToControl(glm::dvec2& point) const;

    /// Shows player's four-star indicator (a chain also flashes the success picture) and hides the other's.
    void add4Stars(IPlayer& player, bool chain);
    /// Shows the stage picture floor(progress x 9) (0 to 8) of player's indicator; above 1 it fades out.
    void progress4Stars(IPlayer& player, double progress);
    /// Fades both indicators out.
    void hide4Stars();

    /// Flies the switch icon from the set cell to the open cell, following the open cell.
    void addSwitchPad(const std::shared_ptr<PadObj>& set, const std::shared_ptr<PadObj>& open);
    /// Three runners circle the cell's outline, a third of a lap apart, one lap in 5 s.
    void addPadBorder(const std::shared_ptr<PadObj>& cell);
    /// The cell's runners shrink away.
    void removePadBorder(PadObj& cell);
    /// Once a frame: recomputes the outlines asked for during the last frame and drops the others.
    void recomputeBorder();
    /// Starts again the runners of every cell that has some (after the tween engine ended them all).
    void restartPadBorders();
    /// The cell's outline record (N triples x, y, vertex id, then N cumulative lengths), marked as asked for.
    std::vector<double> getBorderForPad(const std::shared_ptr<PadObj>& cell);
    /// The cell's arc offset along its outline; 0 for a cell not cached.
    double getBorderOffsetForPad(const PadObj& cell) const;
    /// The position on screen of runner i of n of cell at wall-clock time now, started at startMs.
    glm::dvec2 borderPosition(const std::shared_ptr<PadObj>& cell, int32_t i, int32_t n, double startMs,
                              double now);
    /// The number of cells in the border cache.
    size_t borderPadCount() const { return _borderPads.size(); }

    /// Empties the border cache (reset of the game view).
    void reset();

    /// The players as placement and end of game see them, in index order.
    std::vector<IPlayerSeat*> playerSeats() const;
    /// Where the seats come from (the game's players by default; tests hand fakes).
    void setPlayerSeats(std::function<std::vector<IPlayerSeat*>()> seats) { _seatSource = std::move(seats); }
    /// The game screen's controls that placement and end of game drive.
    Quadrel3DHud hud() const;
    /// Where the controls come from (the game screen by default; tests hand their own).
    void setHud(std::function<Quadrel3DHud()> hud) { _hudSource = std::move(hud); }

private:
    IPlayerSeat* seatOf(uint32_t index) const;
    void scorePlacement(const std::shared_ptr<PadObject>& set, IPlayer& player, bool solvedByUser, uint32_t newPads,
                        int32_t neighbours, int32_t scores, const glm::dvec3& position);
    void payEndBonus();
    glm::dvec2 projectToControl(const glm::dvec3& position) const;
    std::vector<double> computeBorderForPad(const PadObj& cell) const;
    void recomputeBorderForPad(size_t index);

    Quadrel3D& _view;

    Quadrel3DState& _s;  // the running game's record (the view owns it)
    std::vector<std::weak_ptr<PadObj>> _borderPads;
    std::vector<std::vector<double>> _borderPoints;
    std::vector<double> _borderOffset;
    uint32_t _borderNeeded = 0;
    std::vector<std::weak_ptr<PadObj>> _borderCells;  // cells that show runners now
    // The runners on the overlay layer (which may outlive the view) hold this weakly to find their placement.
    const std::shared_ptr<Quadrel3DPlacement* const> _alive = std::make_shared<Quadrel3DPlacement* const>(this);
    std::function<std::vector<IPlayerSeat*>()> _seatSource;
    std::function<Quadrel3DHud()> _hudSource;
    mutable std::vector<std::unique_ptr<Quadrel3DPlayerSeat>> _seats;  // the seats of the game's players, in their order
};

} // namespace quadrel

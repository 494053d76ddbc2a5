#pragma once
// How a judging stage scores a placement: the time score of a placement's
// seconds, the star tier of a score, the four-star chain, the points of a
// user placement (time score, gold stars, chain points, pad points), the star
// penalties with their counters, and the rising cost of wrong taps. Every
// judging stage owns one, so each stage instance keeps its own chain; the
// stars, points and counters go to the stage's player through its host.
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

namespace quadrel {

class IScoreHost;

class PlacementScoring {
public:
    /// Points for each pad the player places, and for each gold star.
    static constexpr int32_t PAD_POINTS = 25;
    /// Points for each further four-star placement of a chain.
    static constexpr int32_t CHAIN_POINTS = 100;
    /// The time-score values: full score up to MIN_TIME seconds, 0 from MAX_TIME on, MAX_SCORES at best.
    static constexpr double MIN_TIME = 2, MAX_TIME = 12, MAX_SCORES = 100;
    /// The drag time score of the floor rows: full up to 4 seconds, falling by 10 points a second.
    static constexpr double DRAG_MIN_TIME = 4, DRAG_SPAN = 10;
    /// Star tier thresholds: a score of at least these gives 4, 3 and 2 stars, anything lower 1.
    static constexpr int32_t FOUR_STARS = 100, THREE_STARS = 80, TWO_STARS = 60;
    /// The highest cost of a wrong tap in stars.
    static constexpr int32_t MAX_WRONG_STARS = 3;

    /// max(100 - max(t - minTime, 0) x maxScores / (maxTime - minTime), 0) in doubles, truncated to an integer.
    static int32_t TimeScore(double seconds, double minTime = MIN_TIME, double maxTime = MAX_TIME,
                             double maxScores = MAX_SCORES);
    /// The floor rows' time score of a drag placement: max(100 - max(t - 4, 0) x 100 / 10, 0), truncated.
    static int32_t DragTimeScore(double seconds);
    /// The star tier of score: 4, 3, 2 or 1.
    static int32_t Stars(int32_t score);

    /// What a judged user placement earned.
    struct Judgement {
        int32_t stars = 0;        ///< the star tier, 1 to 4
        bool chained = false;     ///< a four-star placement after another one: it extends the chain
        int32_t chainPoints = 0;  ///< CHAIN_POINTS when it extends the chain, else 0
        int32_t goldPoints = 0;   ///< the gold-star points addScala3D gave for its stars
        int32_t padPoints = 0;    ///< PAD_POINTS when pad points were asked for, else 0
        /// The score plus the chain, gold and pad points.
        int32_t total = 0;
    };

    /// The counters a penalty raises besides the stars it takes.
    struct Penalty {
        int32_t stars = 0;       ///< stars taken (0 takes none)
        int32_t nstars = 0;      ///< added to "nstars"
        bool nstars3 = false;    ///< "nstars3" + 1
        bool nstars6 = false;    ///< "nstars6" + 1
        bool npads = false;      ///< "npads" + 1
        bool notPerfect = false; ///< marks the game not perfect
        bool resetChain = true;  ///< ends this stage's four-star chain

        /// A search timer ran out and the pad is placed for the player: 3 stars, "nstars" 3, "nstars3" and
        /// "npads" 1, not perfect; the chain is ended once for the whole timeout by the stage.
        static Penalty SearchTimeout();
    };

    /// Scoring for the player behind host.
    explicit PlacementScoring(std::shared_ptr<IScoreHost> host);

    /// The length of the running four-star chain.
    int32_t count4Stars() const { return _count4Stars; }
    /// Ends the four-star chain.
    void reset4StarChain() { _count4Stars = 0; }
    /// The chain step of a placement of stars stars: four stars after four stars extends the chain ("stars4" + 1,
    /// the stored total + 1 in a one-player game with default settings) and gives CHAIN_POINTS; four stars
    /// count the chain on; fewer end it. Gives the chain points.
    int32_t chain(int32_t stars);
    /// Sends stars stars from pos to the player's scale and gives the gold-star points of them.
    int32_t addStars(int32_t stars, const glm::dvec3& pos);
    /// Counts a user placement of stars stars: "stars" + stars and "pads" + 1.
    void countPlacement(int32_t stars);
    /// Judges a user placement with score at pos: tier, chain, gold stars (addScala3D), PAD_POINTS when padPoints;
    /// counts "stars" and, with countPad, "pads". Shows nothing.
    Judgement judge(int32_t score, const glm::dvec3& pos, bool padPoints, bool countPad);
    /// Takes penalty.stars stars at pos and raises the penalty's counters (and ends the chain when it says so).
    void penalty(const Penalty& penalty, const glm::dvec3& pos);

    /// The stars the next wrong tap costs: 1, then 2, then 3 for each further one.
    int32_t wrongStars() const { return _countWrongStars; }
    /// A wrong tap: takes wrongStars() at pos with "nstars" by the same, marks the game not perfect, ends the chain
    /// and raises the next cost (at most 3); with penalty false no star is taken and the cost stays. Gives the
    /// stars it counted.
    int32_t wrongTap(const glm::dvec3& pos, bool penalty = true);
    /// A correct tap of the player's own: the next wrong tap costs 1 again.
    void resetWrongStars() { _countWrongStars = 1; }

private:
    std::shared_ptr<IScoreHost> _host;
    int32_t _count4Stars = 0;
    int32_t _countWrongStars = 1;
};

} // namespace quadrel

#pragma once
// The player's progress across runs: per catalogue item (object or folder) the
// experience (0 to 3 stars, -1 never finished), state bits, best score and the
// best four-star and gold-star counts of one game; beside them the running
// totals and the 24 global achievements, earned when sums over all items reach
// fixed thresholds. Written through to the store "quadrel/results" at every
// change, all keys (the five totals, every item's record and "~items~") in one
// write of the store, so a crash keeps a change whole or not at all.
#include "core/IExperienceSource.h"
#include "stores/GameGains.h"
#include "stores/GameResult.h"
#include "stores/IObjectRecords.h"
#include "stores/IStarTally.h"
#include "stores/ResultState.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {
class LocalStore;
}

namespace quadrel {

class IFolderDesc;

class Results : public IExperienceSource, public IStarTally, public IObjectRecords {
public:
    static constexpr const char* STORE_NAME = "quadrel/results";
    static constexpr const char* KEY_EXPERIENCE = "~experience~";
    static constexpr const char* KEY_ACHIEVEMENTS = "~achievements~";
    static constexpr const char* KEY_ACHIEVEMENTS_SHOWN = "~achievementsshown~";
    static constexpr const char* KEY_4STARS = "~4stars~";
    static constexpr const char* KEY_GOLDSTARS = "~goldstars~";
    static constexpr const char* KEY_ITEMS = "~items~";
    /// Number of global achievements (8 groups of 3).
    static constexpr int ACHIEVEMENT_COUNT = 24;
    /// The perfect-game achievements (the sixth group: achievements 15 to 17), bit i for achievement i.
    static constexpr int32_t PERFECT_ACHIEVEMENTS = 7 << 15;

    /// Reports an achievement id to the game services; onSuccess runs when the report is confirmed.
    using Reporter = std::function<void(const std::string& id, std::function<void()> onSuccess)>;

    /// The single store; the first call creates it over "quadrel/results" and loads it.
    static Results& Instance();
    /// Forgets the single store, so that the next Instance() opens and loads it afresh (tests).
    static void dropInstance();
    /// The catalogue's top folder, which the term "minexp" reads (the content browser hands it over).
    static void SetCatalogueRoot(std::shared_ptr<IFolderDesc> root);
    /// Whether the running game is a tutorial, which earns no four-star or gold-star counts
    /// (the game view hands it over with each new flag word).
    static void SetTutorial(bool tutorial);

    /// Results kept in store (which must not be null), loaded at once.
    explicit Results(std::shared_ptr<platform::LocalStore> store);
    Results(const Results&) = delete;
    Results& operator=(const Results&) = delete;

    /// The threshold of achievement i (0 for i outside 0..23).
    static int32_t limit(int i);
    /// The id under which achievement i is reported: "M_Puzzle_" and i + 1 in two digits.
    static std::string achievementId(int i);
    /// Whether name can be recorded: not empty, no "/", none of the reserved keys.
    static bool isValidItemName(const std::string& name);

    /// The item's experience; -1 for an item not stored.
    int32_t getExperience(const std::string& item) const;
    /// The item's best score; -1 for an item not stored.
    int32_t getScore(const std::string& item) const override;
    /// The item's best four-star count; -1 for an item not stored.
    int32_t get4Stars(const std::string& item) const;
    /// The item's best gold-star count; -1 for an item not stored.
    int32_t getGoldStars(const std::string& item) const;
    /// The item's ResultState bits; 0 for an item not stored.
    uint32_t getState(const std::string& item) const override;

    /// Records the item if new, sets its state bits to state and stores.
    void setState(const std::string& item, uint32_t state) override;
    /// Records the item if new and sets its experience; stores.
    void setExperience(const std::string& item, int32_t value);
    /// Records the item if new and sets its best score; stores.
    void setScore(const std::string& item, int32_t value);
    /// Records the item if new and sets its best four-star count; stores.
    void set4Stars(const std::string& item, int32_t value);
    /// Records the item if new and sets its best gold-star count; stores.
    void setGoldStars(const std::string& item, int32_t value);

    /// Files the result of a finished game in one write of the store and returns what it gained. A game of
    /// two marks the item played by two and earns the achievements it reaches. A single game marks the
    /// item opened; with the default settings it keeps the better of the stored and the given values and
    /// adds its experience to the running total; a perfect one outside tutorials is marked perfect and
    /// earns the perfect-game achievements it reaches. An item name that cannot be a key files nothing.
    GameGains recordGame(const GameResult& game);

    /// Keeps the better of the stored and the given values, adds exp to the running total and
    /// stores; true when the score beats the best stored before.
    bool addResult(const std::string& item, int32_t exp, int32_t score, int32_t stars4, int32_t goldStars);

    /// Stars the result adds: max(0, exp - max(0, stored experience)). Records a new item in memory.
    int32_t diffResultExps(const std::string& item, int32_t exp);
    /// 1 when the result is the item's first three-star finish, else 0. Records a new item in memory.
    int32_t diffResultGoldExps(const std::string& item, int32_t exp);
    /// Points the result adds to the best score. Records a new item in memory.
    int32_t diffResultScores(const std::string& item, int32_t score);
    /// Four-star placements the result adds to the best. Records a new item in memory.
    int32_t diffResult4Stars(const std::string& item, int32_t stars);
    /// Gold stars the result adds to the best. Records a new item in memory.
    int32_t diffResultGoldStars(const std::string& item, int32_t stars);

    /// The term "exp": the summed experience of the finished items whose name starts with items,
    /// -1 when there is none.
    int32_t sumExperiences(const std::string& items) const override;
    /// The term "minexp": the smallest experience of the catalogue objects whose name starts
    /// with items, 2147483647 when none matches (or the catalogue is not there).
    int32_t minExperiences(const std::string& items) const override;

    /// Tests every achievement in mask not yet earned, the gains not yet shown held back;
    /// earns, stores and reports each one reached.
    void checkAchievements(int32_t mask = -1, int32_t diffExps = 0, int32_t diffGoldExps = 0,
                           int32_t diffScores = 0, int32_t diff4Stars = 0, int32_t diffGoldStars = 0);
    /// Reports again every earned achievement whose report was not confirmed.
    void updateAllAchievements();

    /// Counts one four-star placement unless the running game is a tutorial; stores.
    void inc4Stars() override;
    /// Counts one gold star unless the running game is a tutorial; stores.
    void incGoldStars() override;

    /// Empties the whole store and loads it again: all progress is gone.
    void reset();
    /// Writes every key (the five totals, every item record and "~items~") in one write of the store.
    void store();

    /// Earned achievements, bit i for achievement i.
    uint32_t achievements() const { return _achievements; }
    /// Replaces the earned achievements; stores.
    void setAchievements(uint32_t value);
    /// Achievements whose report was confirmed, bit i for achievement i.
    uint32_t achievementsShown() const { return _achievementsShown; }
    /// Running total of the experience of every result added.
    uint32_t experience() const { return _experience; }
    /// Replaces the running experience total; stores.
    void setExperience(uint32_t value);
    /// Running total of four-star placements outside tutorials.
    uint32_t sum4Stars() const { return _sum4Stars; }
    /// Running total of gold stars outside tutorials.
    uint32_t sumGoldStars() const { return _sumGoldStars; }
    /// The item names in the order they were first recorded.
    const std::vector<std::string>& items() const { return _items; }

    /// Replaces the game-services report (tests); the default reports to GameServices.
    void setReporter(Reporter reporter) { _reporter = std::move(reporter); }

private:
    void load();
    void clearMemory();
    // The index of item, or -1 when it is not stored.
    int find(const std::string& item) const;
    // The index of item, recorded if new; -1 (with an error-log line) for a name that cannot be a key.
    int record(const std::string& item);
    bool checkAchievement(int i, int32_t diffExps, int32_t diffGoldExps, int32_t diffScores,
                          int32_t diff4Stars, int32_t diffGoldStars) const;
    // The achievements of mask not yet earned that are reached, gains not yet shown held back.
    uint32_t reached(int32_t mask, int32_t diffExps = 0, int32_t diffGoldExps = 0, int32_t diffScores = 0,
                     int32_t diff4Stars = 0, int32_t diffGoldStars = 0) const;
    // Reports each achievement of earned (already stored as earned).
    void reportEarned(uint32_t earned);
    // Keeps the better of the stored and the given values of item k and adds exp to the running total, in
    // memory; true when the score beats the best before.
    bool keepBest(size_t k, int32_t exp, int32_t score, int32_t stars4, int32_t goldStars);
    void report(int i);
    int64_t sumStates(uint32_t mask) const;
    bool isTutorial() const;

    // The achievement thresholds, read once from their text.
    static const std::array<int32_t, ACHIEVEMENT_COUNT>& limits();

    std::shared_ptr<platform::LocalStore> _localStorage;
    uint32_t _experience = 0;
    uint32_t _achievements = 0;
    uint32_t _achievementsShown = 0;
    uint32_t _sum4Stars = 0;
    uint32_t _sumGoldStars = 0;
    std::vector<std::string> _items;
    std::vector<int32_t> _experiences;
    std::vector<int32_t> _scores;
    std::vector<int32_t> _4Stars;
    std::vector<int32_t> _goldStars;
    std::vector<uint32_t> _states;
    std::unordered_map<std::string, int> _index;
    Reporter _reporter;
};

} // namespace quadrel

/*
 * Keeps the player's progress in memory as a few totals plus one row per item, and writes all of
 * it to the local store when a result, state or total changes. A row is spread over parallel
 * vectors that share one index, which record creates and _index looks up. A finished game goes
 * through recordGame, which measures the gains against the old bests, updates the row, tests
 * achievements, stores once and then reports. Load must read a row's fields in the order store
 * writes them.
 */
#include "stores/Results.h"

#include "services/GameServices.h"
#include "core/IFolderDesc.h"
#include "core/IPadDesc.h"
#include "core/PadFlags.h"
#include "core/TraceSink.h"
#include "helper/NumberParse.h"
#include "platform/LocalStore.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "platform/Stores.h"
#include "platform/World.h"

#include <algorithm>
#include <limits>
#include <map>
#include <string_view>

namespace quadrel {

namespace {

// The achievement thresholds, three per group, in the order of the achievements.
constexpr const char* LIMITS_TEXT = "1,25,150,5,25,100,1,10,50,50000,250000,750000,1,5,25,1,5,25,10,100,1000,20,200,2000";

// Items are stored under their own names beside these keys, so an item with one of these names
// would clash with a total or with the item list.
constexpr const char* RESERVED_KEYS[] = {Results::KEY_EXPERIENCE, Results::KEY_ACHIEVEMENTS,
                                         Results::KEY_ACHIEVEMENTS_SHOWN, Results::KEY_4STARS,
                                         Results::KEY_GOLDSTARS, Results::KEY_ITEMS};

void trace(const std::string& msg) { TraceSink::Write(msg); }

// A repair the results make on their own (a damaged field read as 0): the debug log, not the player's error log.
void debugLog(const std::string& msg) { platform::Log::warn("%s", msg.c_str()); }

// Empty text gives one empty part. The parts are views, so the text must stay alive while they are
// used.
std::vector<std::string_view> split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(sep, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

int32_t clampToInt(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// The single store and what the game hands it.
struct ResultsState {
    std::unique_ptr<Results> instance;
    // Root and tutorial are kept beside the instance, so dropInstance leaves them set. Root may be
    // null, which minExperiences checks.
    std::shared_ptr<IFolderDesc> root;
    bool tutorial = false;
};

ResultsState& state() { return platform::World::Get<ResultsState>(); }

} // namespace

Results& Results::Instance() {
    std::unique_ptr<Results>& sInstance = state().instance;
    if (!sInstance) {
        auto store = platform::Stores::open(STORE_NAME);
        if (!store) {
            trace(std::string("Results: the store \"") + STORE_NAME + "\" could not be opened; progress is kept for this run only");
            // The methods use _localStorage without a null check, so a memory store takes the
            // place of one that did not open.
            store = std::make_shared<platform::MemoryStore>(STORE_NAME);
        }
        sInstance = std::make_unique<Results>(std::move(store));
    }
    return *sInstance;
}

// References obtained from Instance end here; the next Instance call reads the store afresh.
void Results::dropInstance() { state().instance.reset(); }

void Results::SetCatalogueRoot(std::shared_ptr<IFolderDesc> root) { state().root = std::move(root); }

void Results::SetTutorial(bool tutorial) { state().tutorial = tutorial; }

Results::Results(std::shared_ptr<platform::LocalStore> store)
    : _localStorage(std::move(store)),
      _reporter([](const std::string& id, std::function<void()> onSuccess) {
          GameServices::AddAchievement(id, std::move(onSuccess));
      }) {
    load();
}

const std::array<int32_t, Results::ACHIEVEMENT_COUNT>& Results::limits() {
    // The text is parsed once, at the first call. Entry i belongs to achievement i, so the first
    // three entries (1, 25, 150) are the steps of group 0 in checkAchievement.
    static const std::array<int32_t, ACHIEVEMENT_COUNT> table = [] {
        std::array<int32_t, ACHIEVEMENT_COUNT> t{}; // entries the text does not reach stay 0
        auto parts = split(LIMITS_TEXT, ',');
        for (size_t i = 0; i < parts.size() && i < t.size(); ++i) t[i] = NumberParse::toInt(parts[i]);
        return t;
    }();
    return table;
}

int32_t Results::limit(int i) { return i >= 0 && i < ACHIEVEMENT_COUNT ? limits()[size_t(i)] : 0; }

std::string Results::achievementId(int i) {
    // Adding 101 and keeping the last two digits numbers from 1 with a leading zero: i = 0 gives
    // 101 and "01", i = 23 gives 124 and "24".
    std::string digits = std::to_string(i + 101);
    return "M_Puzzle_" + digits.substr(digits.size() - 2);
}

bool Results::isValidItemName(const std::string& name) {
    // A slash separates the names in the item list, so a name holding one would be split when read
    // back.
    if (name.empty() || name.find('/') != std::string::npos) return false;
    for (const char* key : RESERVED_KEYS)
        if (name == key) return false;
    return true;
}

// ---- loading and storing ----

void Results::clearMemory() {
    _experience = _achievements = _achievementsShown = _sum4Stars = _sumGoldStars = 0;
    _items.clear();
    _experiences.clear();
    _scores.clear();
    _4Stars.clear();
    _goldStars.clear();
    _states.clear();
    _index.clear();
}

void Results::load() {
    clearMemory();
    auto word = [this](const char* key) {
        auto v = _localStorage->get(key);
        if (!v) return 0u;
        if (!NumberParse::scanInteger(*v)) debugLog(std::string("Results: the stored \"") + key + "\" holds no number; it reads 0");
        return NumberParse::toUint(*v);
    };
    _experience = word(KEY_EXPERIENCE);
    _achievements = word(KEY_ACHIEVEMENTS);
    _achievementsShown = word(KEY_ACHIEVEMENTS_SHOWN);
    _sum4Stars = word(KEY_4STARS);
    _sumGoldStars = word(KEY_GOLDSTARS);

    auto list = _localStorage->get(KEY_ITEMS);
    if (!list || list->empty()) return;
    for (std::string_view part : split(*list, '/')) {
        std::string name(part);
        if (!isValidItemName(name) || _index.count(name)) {
            debugLog("Results: skipped the entry \"" + name + "\" of the stored item list (" +
                  (isValidItemName(name) ? "listed twice" : "not an item name") + ")");
            continue;
        }
        int i = record(name);
        auto rec = _localStorage->get(name);
        if (!rec) {
            debugLog("Results: the listed item \"" + name + "\" has no stored record; it reads 0 in every field");
            // Record starts a row at experience -1, meaning no result yet; a listed item is set to
            // 0 instead.
            _experiences[size_t(i)] = 0;
            continue;
        }
        // A short record is an older one and reads 0 for what it lacks; a field that is there
        // but holds no number is damage, which the debug log notes.
        auto fields = split(*rec, '/');
        std::string damaged;
        auto field = [&](size_t k) {
            if (k >= fields.size()) return std::string_view();
            if (!NumberParse::scanInteger(fields[k])) damaged += (damaged.empty() ? "" : ", ") + std::to_string(k + 1);
            return fields[k];
        };
        _experiences[size_t(i)] = NumberParse::toInt(field(0));
        _states[size_t(i)] = NumberParse::toUint(field(1));
        _scores[size_t(i)] = NumberParse::toInt(field(2));
        _4Stars[size_t(i)] = NumberParse::toInt(field(3));
        _goldStars[size_t(i)] = NumberParse::toInt(field(4));
        if (!damaged.empty())
            debugLog("Results: the stored record of \"" + name + "\" has no number in field " + damaged + "; it reads 0");
    }
}

void Results::store() {
    // One write of the store for all keys: a crash keeps the whole change or none of it, so the
    // running total never counts a result whose record did not land.
    std::map<std::string, std::string> values;
    values.emplace(KEY_EXPERIENCE, std::to_string(_experience));
    values.emplace(KEY_ACHIEVEMENTS, std::to_string(_achievements));
    values.emplace(KEY_ACHIEVEMENTS_SHOWN, std::to_string(_achievementsShown));
    values.emplace(KEY_4STARS, std::to_string(_sum4Stars));
    values.emplace(KEY_GOLDSTARS, std::to_string(_sumGoldStars));
    std::string list;
    for (size_t i = 0; i < _items.size(); ++i) {
        // Experience 3, opened and perfect (1 + 4), score 1200, 4 four-star placements and 2 gold
        // stars make "3/5/1200/4/2". A map's emplace keeps the first entry for a key, so names
        // must be unique and not reserved, which record ensures.
        values.emplace(_items[i], std::to_string(_experiences[i]) + "/" + std::to_string(_states[i]) + "/" +
                                      std::to_string(_scores[i]) + "/" + std::to_string(_4Stars[i]) + "/" +
                                      std::to_string(_goldStars[i]));
        if (i) list += '/';
        list += _items[i];
    }
    values.emplace(KEY_ITEMS, std::move(list));
    if (!_localStorage->setMany(std::move(values)))
        trace("Results: could not store the results; they hold for this run and the next write that succeeds "
              "carries them");
}

void Results::reset() {
    if (!_localStorage->clear()) trace("Results: could not write the emptied store");
    load();
}

// ---- items ----

int Results::find(const std::string& item) const {
    auto it = _index.find(item);
    return it == _index.end() ? -1 : it->second;
}

// Finds the item's row or appends one to every parallel vector, which keeps index i the same in
// each. Rows are removed only by clearMemory, so an index stays valid until then. A new row is in
// memory alone until a later store, and -1 means the name cannot be kept.
int Results::record(const std::string& item) {
    int i = find(item);
    if (i >= 0) return i;
    if (!isValidItemName(item)) {
        trace("Results: the item name \"" + item + "\" cannot be a store key; its result is not recorded");
        return -1;
    }
    i = static_cast<int>(_items.size());
    _items.push_back(item);
    // Experience -1 marks a row without a result, for example when only the item's state was set;
    // sumExperiences skips such rows.
    _experiences.push_back(-1);
    _scores.push_back(0);
    _4Stars.push_back(0);
    _goldStars.push_back(0);
    _states.push_back(0);
    _index.emplace(item, i);
    return i;
}

int32_t Results::getExperience(const std::string& item) const {
    int i = find(item);
    return i < 0 ? -1 : _experiences[size_t(i)];
}

int32_t Results::getScore(const std::string& item) const {
    int i = find(item);
    return i < 0 ? -1 : _scores[size_t(i)];
}

int32_t Results::get4Stars(const std::string& item) const {
    int i = find(item);
    return i < 0 ? -1 : _4Stars[size_t(i)];
}

int32_t Results::getGoldStars(const std::string& item) const {
    int i = find(item);
    return i < 0 ? -1 : _goldStars[size_t(i)];
}

uint32_t Results::getState(const std::string& item) const {
    int i = find(item);
    return i < 0 ? 0 : _states[size_t(i)];
}

// Replaces all the bits, so a caller adding one must first merge it with what getState gives.
void Results::setState(const std::string& item, uint32_t state) {
    int i = record(item);
    if (i < 0) return;
    _states[size_t(i)] = state;
    store();
}

// Sets the item's value as given, even to a lower one, and leaves the running total _experience
// alone.
void Results::setExperience(const std::string& item, int32_t value) {
    int i = record(item);
    if (i < 0) return;
    _experiences[size_t(i)] = value;
    store();
}

void Results::setScore(const std::string& item, int32_t value) {
    int i = record(item);
    if (i < 0) return;
    _scores[size_t(i)] = value;
    store();
}

void Results::set4Stars(const std::string& item, int32_t value) {
    int i = record(item);
    if (i < 0) return;
    _4Stars[size_t(i)] = value;
    store();
}

void Results::setGoldStars(const std::string& item, int32_t value) {
    int i = record(item);
    if (i < 0) return;
    _goldStars[size_t(i)] = value;
    store();
}

// Raises each of the row's bests on its own, so they may come from different games; the caller has
// to store. The total _experience takes the full stars, not the improvement: 2 stars and then 3
// leave the best at 3 and add 5 to the total.
bool Results::keepBest(size_t k, int32_t exp, int32_t score, int32_t stars4, int32_t goldStars) {
    // Read before the score is raised. An equal score is no record, nor is a score of 0 in a new
    // row.
    const bool isRecord = _scores[k] < score;
    _experiences[k] = std::max(_experiences[k], exp);
    _scores[k] = std::max(_scores[k], score);
    _4Stars[k] = std::max(_4Stars[k], stars4);
    _goldStars[k] = std::max(_goldStars[k], goldStars);
    _experience += static_cast<uint32_t>(exp);
    return isRecord;
}

bool Results::addResult(const std::string& item, int32_t exp, int32_t score, int32_t stars4, int32_t goldStars) {
    int i = record(item);
    if (i < 0) return false;
    const bool isRecord = keepBest(size_t(i), exp, score, stars4, goldStars);
    store();
    return isRecord;
}

// An item that cannot be recorded returns zero gains and changes nothing. A single game without
// the default settings also gains nothing, but still marks its item opened.
GameGains Results::recordGame(const GameResult& game) {
    GameGains gains;
    const int i = record(game.item);
    if (i < 0) return gains;
    const size_t k = size_t(i);
    uint32_t earned = 0;
    if (game.twoPlayers) {
        _states[k] |= ResultState::RESULT_STATE_MULTIPLAYER;
        // The bit set above is part of this count, so the game that reaches a threshold earns the
        // achievement. The mask -1 has every bit set and so tries all achievements not yet earned.
        earned = reached(-1);
    } else {
        if (game.defaultSettings) {
            // The gains must be taken before keepBest raises the bests they are compared with;
            // afterwards they would come out 0.
            gains.experience = diffResultExps(game.item, game.experience);
            gains.goldExperience = diffResultGoldExps(game.item, game.experience);
            gains.score = diffResultScores(game.item, game.score);
            gains.stars4 = diffResult4Stars(game.item, game.stars4);
            gains.goldStars = diffResultGoldStars(game.item, game.goldStars);
            gains.record = keepBest(k, game.experience, game.score, game.stars4, game.goldStars);
        }
        _states[k] |= ResultState::RESULT_STATE_OPENED;
        if (game.perfect && game.defaultSettings && !isTutorial()) {
            _states[k] |= ResultState::RESULT_STATE_PERFECT;
            earned = reached(PERFECT_ACHIEVEMENTS);
        }
    }
    // The achievements join the same write as the result. Reporting comes last, because a success
    // callback stores again.
    _achievements |= earned;
    store();
    reportEarned(earned);
    return gains;
}

// ---- gains of a result ----
// An item that cannot be recorded gains nothing: its result would not be kept.

int32_t Results::diffResultExps(const std::string& item, int32_t exp) {
    int i = record(item);
    if (i < 0) return 0;
    // A row at -1 counts as 0, so a first result of 2 stars gains 2, not 3, and a best of 3
    // followed by 1 gains 0. Subtracting in 64 bits cannot overflow.
    return clampToInt(std::max<int64_t>(0, int64_t(exp) - std::max(0, _experiences[size_t(i)])));
}

int32_t Results::diffResultGoldExps(const std::string& item, int32_t exp) {
    int i = record(item);
    if (i < 0) return 0;
    // A row without a result holds -1, so a first finish with 3 stars gives 1; while a best of 3
    // is kept, further finishes give 0.
    return exp == 3 && _experiences[size_t(i)] < 3 ? 1 : 0;
}

int32_t Results::diffResultScores(const std::string& item, int32_t score) {
    int i = record(item);
    if (i < 0) return 0;
    return clampToInt(std::max<int64_t>(0, int64_t(score) - _scores[size_t(i)]));
}

int32_t Results::diffResult4Stars(const std::string& item, int32_t stars) {
    int i = record(item);
    if (i < 0) return 0;
    return clampToInt(std::max<int64_t>(0, int64_t(stars) - _4Stars[size_t(i)]));
}

int32_t Results::diffResultGoldStars(const std::string& item, int32_t stars) {
    int i = record(item);
    if (i < 0) return 0;
    return clampToInt(std::max<int64_t>(0, int64_t(stars) - _goldStars[size_t(i)]));
}

// ---- condition terms ----

int32_t Results::sumExperiences(const std::string& items) const {
    int64_t sum = 0;
    bool any = false;
    for (size_t i = 0; i < _items.size(); ++i) {
        // The text is matched as a prefix of the item name, so "ab" takes in both "ab1" and "abc".
        if (_experiences[i] < 0 || _items[i].compare(0, items.size(), items) != 0) continue;
        any = true;
        sum += _experiences[i];
    }
    // The -1 tells "no matching result" apart from results that add up to 0.
    return any ? clampToInt(sum) : -1;
}

int32_t Results::minExperiences(const std::string& items) const {
    // This largest value is returned when there is no root or no object to look at. An object
    // without a result counts as -1 and pulls the minimum down to it.
    int32_t result = std::numeric_limits<int32_t>::max();
    const auto& root = state().root;
    if (!root) return result;
    for (const auto& object : root->getContent(items))
        if (object) result = std::min(result, getExperience(object->completeName()));
    return result;
}

// ---- achievements ----

int64_t Results::sumStates(uint32_t mask) const {
    return std::count_if(_states.begin(), _states.end(), [mask](uint32_t s) { return (s & mask) != 0; });
}

// Tests achievement i: i / 3 picks what is measured, i itself the threshold. The diffs are
// subtracted from the measure, so gains already in the rows can be left out: 26 stars with
// diffExps 3 measure 23 and miss the 25 of i = 1. The groups 2, 4 and 5 count state bits and
// ignore the diffs.
bool Results::checkAchievement(int i, int32_t diffExps, int32_t diffGoldExps, int32_t diffScores,
                               int32_t diff4Stars, int32_t diffGoldStars) const {
    int64_t measure = 0;
    int64_t holdBack = 0;
    auto sum = [this](auto value) {
        int64_t s = 0;
        for (size_t k = 0; k < _items.size(); ++k) s += value(k);
        return s;
    };
    switch (i / 3) {
    case 0:
        measure = sum([this](size_t k) { return std::max<int64_t>(0, _experiences[k]); });
        holdBack = diffExps;
        break;
    case 1:
        // Each item adds its stars above 2, so 3 stars add 1 while 2, 0 or -1 add nothing.
        measure = sum([this](size_t k) { return std::max<int64_t>(0, int64_t(_experiences[k]) - 2); });
        holdBack = diffGoldExps;
        break;
    case 2: measure = sumStates(ResultState::RESULT_STATE_REVEALED); break;
    case 3:
        measure = sum([this](size_t k) { return int64_t(_scores[k]); });
        holdBack = diffScores;
        break;
    case 4: measure = sumStates(ResultState::RESULT_STATE_MULTIPLAYER); break;
    case 5: measure = sumStates(ResultState::RESULT_STATE_PERFECT); break;
    case 6:
        measure = sum([this](size_t k) { return int64_t(_4Stars[k]); });
        holdBack = diff4Stars;
        break;
    case 7:
        measure = sum([this](size_t k) { return int64_t(_goldStars[k]); });
        holdBack = diffGoldStars;
        break;
    // The cases cover i from 0 to 23; higher bits of a mask end here, before limits is indexed.
    default: return false;
    }
    return measure - holdBack >= limits()[size_t(i)];
}

uint32_t Results::reached(int32_t mask, int32_t diffExps, int32_t diffGoldExps, int32_t diffScores,
                          int32_t diff4Stars, int32_t diffGoldStars) const {
    const uint32_t bits = static_cast<uint32_t>(mask);
    uint32_t earned = 0;
    for (int i = 0; i < 32; ++i) {
        const uint32_t bit = uint32_t(1) << i;
        // An achievement already held is not tried again, even if its measure has changed since.
        if (!(bits & bit) || (_achievements & bit)) continue;
        if (checkAchievement(i, diffExps, diffGoldExps, diffScores, diff4Stars, diffGoldStars)) earned |= bit;
    }
    return earned;
}

void Results::checkAchievements(int32_t mask, int32_t diffExps, int32_t diffGoldExps, int32_t diffScores,
                                int32_t diff4Stars, int32_t diffGoldStars) {
    // Every achievement reached is stored in one write, then reported.
    const uint32_t earned = reached(mask, diffExps, diffGoldExps, diffScores, diff4Stars, diffGoldStars);
    if (!earned) return;
    _achievements |= earned;
    store();
    reportEarned(earned);
}

void Results::reportEarned(uint32_t earned) {
    for (int i = 0; i < 32; ++i)
        if (earned & (uint32_t(1) << i)) report(i);
}

void Results::report(int i) {
    if (!_reporter) return;
    // The shown bit is set and stored only when the reporter calls back with success. Until then
    // it stays clear, so updateAllAchievements reports the achievement again.
    _reporter(achievementId(i), [this, i] {
        _achievementsShown |= uint32_t(1) << i;
        store();
    });
}

void Results::updateAllAchievements() {
    for (int i = 0; i < 32; ++i) {
        const uint32_t bit = uint32_t(1) << i;
        if ((_achievements & bit) && !(_achievementsShown & bit)) report(i);
    }
}

// ---- running totals ----

bool Results::isTutorial() const {
    return state().tutorial;
}

// Counts into the running total, which is separate from the per-item bests that keepBest raises,
// and stores at once.
void Results::inc4Stars() {
    if (isTutorial()) return;
    ++_sum4Stars;
    store();
}

void Results::incGoldStars() {
    if (isTutorial()) return;
    ++_sumGoldStars;
    store();
}

// Replaces the whole set of bits without reporting; those not yet shown go out at the next
// updateAllAchievements.
void Results::setAchievements(uint32_t value) {
    _achievements = value;
    store();
}

// This overload sets the running total; the one that takes an item sets that item's own value.
void Results::setExperience(uint32_t value) {
    _experience = value;
    store();
}

} // namespace quadrel

/*
 * Carries what the game modes share: turning stage classes into kinds, counting achievements,
 * filling the results screen and computing bonuses. During a game achieve adds to the current
 * counters; finalizeAchievements later merges them into the text stored under the mode's name. All
 * modes use one store, opened by the first one constructed. Questions about the running game go to
 * _game, which is null until playIn, so those methods have fallbacks.
 */
#include "modes/BaseMode.h"

#include "modes/IAchievementScreen.h"
#include "core/PadFlags.h"
#include "core/TraceSink.h"
#include "modes/ViewModeGame.h"
#include "modes/ModeKinds.h"
#include "platform/LocalStore.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "platform/Stores.h"
#include "platform/World.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string_view>

namespace quadrel {

namespace {

// The one store of totals of the run, shared by every mode.
struct TotalsStore {
    std::shared_ptr<platform::LocalStore> store;
};

TotalsStore& totals() { return platform::World::Get<TotalsStore>(); }

// A whole decimal field (optional '-' only where allowed) that fits the type, else none.
template <class T>
std::optional<T> strictNumber(std::string_view field) {
    if (field.empty() || field.front() == '+') return std::nullopt;
    T value{};
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    // Both checks are needed: "4294967296" sets ec for a uint32_t, while "12x" parses as 12 but
    // stops before the end. A '-' is accepted just for signed types.
    if (ec != std::errc() || end != field.data() + field.size()) return std::nullopt;
    return value;
}

// A stored fragment as the error log shows it: printable characters as they are, others as \xNN,
// at most 60 characters of it.
std::string quoted(std::string_view fragment) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (size_t i = 0; i < fragment.size() && i < 60; ++i) {
        // Without the unsigned cast a byte from 0x80 up could be negative and index outside HEX. A
        // line feed comes out as \x0A.
        const auto c = static_cast<unsigned char>(fragment[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += char(c);
        } else {
            out += "\\x";
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out + (fragment.size() > 60 ? "...\"" : "\"");
}

// Why text is not the clean text form of counters ("" when it is): each piece closed by ';'
// holds a key without ',', a player index and a 32-bit value, and nothing follows the last ';'. Whatever
// serialize writes passes, so the clean text written back reads without complaint.
std::string malformation(std::string_view text) {
    // Walks the pieces and returns the first complaint. For "score,0,12;pads,0,3" the first piece
    // passes, begin becomes 11, and the rest is reported as not closed. An empty text has no
    // pieces and passes.
    size_t begin = 0;
    while (begin < text.size()) {
        const size_t end = text.find(';', begin);
        if (end == std::string_view::npos)
            return quoted(text.substr(begin)) + " is not closed by \";\"";
        const std::string_view piece = text.substr(begin, end - begin);
        const size_t c1 = piece.find(',');
        const size_t c2 = c1 == std::string_view::npos ? c1 : piece.find(',', c1 + 1);
        // Exactly two commas are required: a missing first comma carries npos into c2, and a third
        // one fails the last test.
        const bool fields = c2 != std::string_view::npos && piece.find(',', c2 + 1) == std::string_view::npos;
        if (!fields || !strictNumber<uint32_t>(piece.substr(c1 + 1, c2 - c1 - 1)) ||
            !strictNumber<int32_t>(piece.substr(c2 + 1)))
            return quoted(text.substr(begin, end + 1 - begin)) + " is not key,player,value";
        begin = end + 1;
    }
    return "";
}

} // namespace

BaseMode::BaseMode() {
    std::shared_ptr<platform::LocalStore>& store = totals().store;
    // Later modes find the store already set, whether it was opened here, replaced by the memory
    // fallback or given through UseStore.
    if (store) return;
    store = platform::Stores::open(STORE_NAME);
    if (!store) {
        TraceSink::Write(std::string("Game modes: the store \"") + STORE_NAME +
                         "\" could not be opened; the totals are kept for this run only");
        store = std::make_shared<platform::MemoryStore>(STORE_NAME);
    }
}

std::string BaseMode::toString() const { return name(); }

BandKind BaseMode::band() const { return ModeKinds::band(bandStage(), stars()); }

ConveyorKind BaseMode::conveyor() const { return ModeKinds::conveyor(conveyorStage(), stars()); }

FloorKind BaseMode::floor() const { return ModeKinds::floor(floorStage(), stars()); }

FlyingKind BaseMode::flying() const { return ModeKinds::flying(stars()); }

FloorStage BaseMode::flatShowAllFloorStage() const {
    const FloorStage own = floorStage();
    return own == FloorStage::PhysicsConveyor ? FloorStage::TableConveyor : own;
}

FloorKind BaseMode::flatShowAllFloor() const { return ModeKinds::floor(flatShowAllFloorStage(), stars()); }

LayoutKind BaseMode::layout() const { return ModeKinds::layout(layoutClass()); }

uint32_t BaseMode::orFlags() const {
    // Masks are looked up by id(), so changing a mode's id can change its flags.
    const auto masks = PadFlags::MasksOf(id());
    return masks ? masks->orFlags : 0;
}

uint32_t BaseMode::andFlags() const {
    const auto masks = PadFlags::MasksOf(id());
    return masks ? masks->andFlags : PadFlags::ALL_FLAGS;
}

void BaseMode::achieve(uint32_t player, const std::string& key, int32_t value) {
    _actualAchievements.incValue(player, key, value);
    // Counting works without a game; just the refresh of the panels needs one.
    if (_game) _game->refreshAchievements();
}

int32_t BaseMode::actAchievement(uint32_t player, const std::string& key) {
    return _actualAchievements.getValue(player, key);
}

void BaseMode::resetAchievements() { _actualAchievements.reset(); }

// Reads the stored totals, merges the current counters in and writes the result. The current
// counters are not cleared here, so a second call without resetAchievements in between merges them
// twice.
void BaseMode::finalizeAchievements() {
    const std::shared_ptr<platform::LocalStore> store = Store();
    if (!store) return;
    // The display name is the storage key; renaming a mode leaves its earlier totals under the old
    // name.
    const std::string key = name();
    // Starts empty because the stored text already contains what earlier calls merged.
    _globalAchievements = Achievements();
    std::map<std::string, std::string> writes;
    if (const std::optional<std::string> stored = store->get(key)) {
        const std::string why = malformation(*stored);
        if (!why.empty()) {
            // The readable part is merged and written back clean; the text as it was is kept aside.
            const std::string aside = key + UNREADABLE_SUFFIX;
            // A repair of its own: the debug log only.
            const std::string message = "Game mode " + quoted(key) + ": the stored totals are not well formed (" + why +
                                        "); what could be read is kept and the stored text is saved under " +
                                        quoted(aside);
            platform::Log::warn("%s", message.c_str());
            const std::optional<std::string> earlier = store->get(aside);
            // An earlier saved text is kept and the new one is appended after a line feed, so a
            // repeated repair does not overwrite it.
            writes[aside] = earlier && !earlier->empty() ? *earlier + "\n" + *stored : *stored;
        }
        _globalAchievements.deserialize(*stored);
    }
    _globalAchievements.addAchievements(_actualAchievements);
    writes[key] = _globalAchievements.serialize();
    // Hands over the totals and any saved unreadable text in one call.
    store->setMany(std::move(writes));
}

void BaseMode::showAchievements(IAchievementScreen& screen) { fillResults(screen, playerScores()); }

void BaseMode::fillResults(IAchievementScreen& screen, const std::vector<int32_t>& scores) {
    const std::vector<std::string> lines = getAchievements();
    const uint32_t count = players();
    screen.setLines(lines, count);
    // The screen has two sides: player 0 goes right and player 1 left. Further players get no
    // values, though setLines is given the full count.
    for (uint32_t p = 0; p < count && p < 2; ++p) {
        const bool right = p == 0;
        const int32_t score = p < scores.size() ? scores[p] : 0;
        auto value = [&](const std::string& k, int32_t v) { right ? screen.setRight(k, v) : screen.setLeft(k, v); };
        auto factor = [&](const std::string& k, int32_t v) {
            right ? screen.setRightFactor(k, v) : screen.setLeftFactor(k, v);
        };
        auto rowScore = [&](const std::string& k, int32_t v) {
            right ? screen.setRightScore(k, v) : screen.setLeftScore(k, v);
        };
        for (const std::string& line : lines) {
            if (line == "score") {
                rowScore(line, score);
            } else if (line == "highscore") {
                // The highscore row is filled with 0 here, not with a stored record.
                rowScore(line, 0);
            } else if (line == "gstars" || line == "stars4" || line == "pads") {
                const int32_t f = 0;  // the counter lines add nothing to the result score
                const int32_t counter = actAchievement(p, line);
                factor(line, f);
                value(line, counter);
                // The product is formed in 64 bits, so a nonzero factor would not overflow before
                // the cast.
                rowScore(line, static_cast<int32_t>(int64_t(f) * counter));
            } else {
                value(line, actAchievement(p, line));
            }
        }
    }
}

int32_t BaseMode::computeEndScore(double time, int32_t bpz, int32_t, uint32_t) { return TimeBonus(time, bpz); }

double BaseMode::computePadScale(uint32_t, double actScale, double) { return actScale; }

// Replaces and destroys the view of the previous game, so pointers into it must not be kept.
void BaseMode::playIn(Quadrel3D& view) { _game = std::make_unique<ViewModeGame>(view); }

// _noStars is mutable so that this const method can return it as a writable tally.
IStarTally& BaseMode::stars() const { return _stars ? *_stars : _noStars; }

// Rounds the remaining time up to steps of 5 seconds. With bpz 10 and time 62500 the limit is 180,
// 62 seconds count, 118 are left, and (118 + 4) / 5 gives 24.
int32_t BaseMode::TimeBonus(double time, int32_t bpz) {
    const int64_t limit = 18 * int64_t(bpz);
    // A play time that is no number or not positive counts as none; whole seconds, cut towards zero.
    const double seconds = time > 0 ? std::trunc(time / 1000) : 0;
    // Compared as double before the cast, so a huge or infinite time returns 0 instead of
    // overflowing int64_t. A bpz of 0 or less also ends here.
    if (!(seconds < double(limit))) return 0;
    const int64_t left = limit - int64_t(seconds);
    // The cap matters for huge pad counts: bpz 1000000000 at time 0 would give 3600000000, beyond
    // int32_t.
    return static_cast<int32_t>(std::min<int64_t>((left + 4) / 5, std::numeric_limits<int32_t>::max()));
}

std::shared_ptr<platform::LocalStore> BaseMode::Store() { return totals().store; }

// Passing null makes the next constructed mode open the regular store again; until then
// finalizeAchievements writes nothing.
void BaseMode::UseStore(std::shared_ptr<platform::LocalStore> store) { totals().store = std::move(store); }

// fillResults compares lines with these exact strings, so a changed spelling here would fall to
// its plain value branch.
std::vector<std::string> BaseMode::JudgedLines() { return {"score", "pads", "stars4", "gstars", "highscore"}; }

IConveyor* BaseMode::firstPlayerBand() const { return _game ? _game->firstPlayerBand() : nullptr; }

int32_t BaseMode::padCount() const { return _game ? _game->padCount() : 0; }

int32_t BaseMode::scaledByPads(int32_t scala, int shift) const {
    // Multiplies in 64 bits and keeps the low 32, so large products wrap: 1000000 × 3000 becomes
    // -1294967296. The shift rounds down: 50 × 7 shifted by 2 gives 87, and -50 × 7 gives -88.
    const auto product = static_cast<int32_t>(static_cast<uint32_t>(int64_t(scala) * padCount()));
    return product >> shift;
}

// An empty list is enough before a game, as fillResults counts missing scores as 0.
std::vector<int32_t> BaseMode::playerScores() const { return _game ? _game->playerScores() : std::vector<int32_t>{}; }

} // namespace quadrel

#pragma once
// The game's fixed table of sound effects and music, and the one way to play
// them. Each entry is one sound file of the content server (all of them built
// in), with a default volume and a pool of ready sound objects: a play takes
// the pool's last object (decoding a new one only when the pool is empty) and
// the object comes back once, at the play's end or at the first stop of its
// handle. Effects (playSndOnce, playSndForever) honour the sound setting and
// the effect volume; music passes its own volume to playOnce or playForever.
// Fades are tweens of the channel's "volume", so they go on while the
// application is deactivated.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class SoundData;
}

namespace quadrel {

class Channel;
class IEffectSettings;
class LoopedSound;
class SoundLoader;

class Sounds : public std::enable_shared_from_this<Sounds> {
    struct Passkey {};

public:
    using Sound = std::shared_ptr<const platform::SoundData>;
    using Entry = std::shared_ptr<Sounds>;
    using Keyed = std::map<std::string, Entry, std::less<>>;

    /// Loop count of playForever.
    static constexpr int FOREVER = 2147483647;
    /// Whether the music is chosen at random: it is not; the chosen track loops.
    static constexpr bool RANDOM_GAME_MUSIC = false;

    /// Built by Create only.
    Sounds(Passkey, const std::string& address, double defaultVolume);
    /// Makes an entry for address (its loader too) and appends it to the list of entries.
    static Entry Create(const std::string& address, double defaultVolume = 1);

    // The table, built in this order when first used.
    /// New-Pads-1 to -5: loaded only.
    static const std::array<Entry, 5>& NewPads();
    /// A falling pad's collision (0.3).
    static const Entry& PadCollision();
    /// A pad falling into a floor row (0.3).
    static const Entry& PadWater();
    /// A pad set into the figure (0.3).
    static const Entry& SetPad();
    /// Looped while a stage's stylus blows.
    static const Entry& Stylus();
    /// A won game.
    static const Entry& Ending();
    /// The music outside games (0.2).
    static const Entry& MusicMain();
    /// The game music (0.2), an entry of its own for the same file.
    static const Entry& MusicGame();
    /// Placements of the search stages: 0 to 2 for one to three stars, 3 to 6 along a four-star chain.
    static const std::array<Entry, 7>& CorrectPad();
    /// A four-star placement that continues a chain.
    static const Entry& FastPad();
    /// A wrong tap in the search modes.
    static const Entry& WrongPad();
    /// A missed pad: three entries of the same file.
    static const std::array<Entry, 3>& MissedPad();
    /// The search stages' countdown.
    static const Entry& Countdown();
    /// A lost game.
    static const Entry& GameOver();
    /// The options screen's sample of the effect volume.
    static const Entry& TestSFX();
    /// The star scale's crown stars.
    static const std::array<Entry, 4>& GettingGoldStar();
    /// A new record; an item newly unlocked.
    static const Entry& AchievementRecord();
    /// Each experience star of the results screen.
    static const std::array<Entry, 3>& AchievementExp();
    /// A tally line with a value, keyed "score", "pads", "stars4", "gstars".
    static const Keyed& AchievementLine();
    /// A tally line without a value, under the same keys.
    static const Keyed& AchievementEmptyLine();

    /// Every entry, in the order of creation.
    static const std::vector<Entry>& SoundList();
    /// Loads every entry and fills every pool with one sound object; called once at start-up.
    static void Init();
    /// True once Init has finished.
    static bool Loaded();
    /// The settings the effects honour (the sound switch and the effect volume); null, as before the
    /// settings are loaded, plays every effect at full volume. They must outlive their use here (Reset forgets them).
    static void UseSettings(const IEffectSettings* settings);
    /// Test aid: drops the table and its pools and the settings, and clears Loaded.
    static void Reset();

    /// An effect played once at volume times the effect volume; none when the sound setting is off.
    std::shared_ptr<Channel> playSndOnce(double startPos = 0, double volume = 1, double panning = 0,
                                         std::function<void()> onComplete = {});
    /// Plays once from startPos ms, without looking at the settings; none without a sound object or channel.
    std::shared_ptr<Channel> playOnce(double startPos = 0, double volume = 1, double panning = 0,
                                      std::function<void()> onComplete = {});
    /// An effect looped at volume times the effect volume; none when the sound setting is off.
    std::shared_ptr<LoopedSound> playSndForever(double volume = 1, double panning = 0,
                                                double fadeInDurationSeconds = 0);
    /// Loops without looking at the settings; none without a sound object.
    std::shared_ptr<LoopedSound> playForever(double volume = 1, double panning = 0,
                                             double fadeInDurationSeconds = 0);
    /// Puts a sound object back into the pool.
    void freeSound(Sound sound);

    /// The entry's loader.
    SoundLoader& loader() const { return *_loader; }
    /// The entry's own volume factor.
    double defaultVolume() const { return _defaultVolume; }
    /// The pool's ready sound objects.
    const std::vector<Sound>& freeSounds() const { return _freeSounds; }

private:
    struct Table;
    static Table& table();
    Sound createSound();

    std::shared_ptr<SoundLoader> _loader;
    double _defaultVolume;
    std::vector<Sound> _freeSounds;

    struct State;  // the state of the run, kept in the current world
    static State& state();
};

} // namespace quadrel

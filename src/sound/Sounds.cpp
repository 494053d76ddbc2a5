/*
 * Builds the table of sounds on first use, loads it, and plays its entries from pools of reusable
 * sound objects. Creating an entry also registers it in the list that loading walks, so table and
 * list fill together. A play takes an object from its entry's pool, starts it on the platform
 * audio and wraps the result in a handle that gives the object back. The effect methods apply the
 * settings and then call the plain play methods, which multiply in the entry's default volume.
 */
#include "sound/Sounds.h"

#include "stores/ISetting.h"
#include "stores/IEffectSettings.h"
#include "loader/ContentServer.h"
#include "loader/SoundLoader.h"
#include "platform/IAudio.h"
#include "sound/Channel.h"
#include "sound/LoopedSound.h"
#include "sound/SoundChannel.h"
#include "tween/Tween.h"
#include "platform/World.h"

#include <string_view>

namespace quadrel {

// The list and the table both hold shared pointers to the same entries, so dropping just one of
// them frees no table entry.
struct Sounds::State {
    std::vector<Entry> soundList{};
    bool loaded = false;
    std::unique_ptr<Table> table{};
    const IEffectSettings* settings = nullptr;
};

Sounds::State& Sounds::state() { return platform::World::Get<State>(); }

namespace {

Sounds::Entry media(std::string_view file, double defaultVolume = 1) {
    return Sounds::Create(ContentServer::MediaAddress(file), defaultVolume);
}

// N is written out at each call, because it cannot be deduced from a braced list.
template <size_t N>
std::array<Sounds::Entry, N> series(const std::array<std::string_view, N>& files) {
    std::array<Sounds::Entry, N> entries;
    for (size_t i = 0; i < N; ++i) entries[i] = media(files[i]);
    return entries;
}

// Files are matched to keys by position, so the third file lands under "stars4". Entries are
// created in the order of keys, although the map itself iterates in sorted order.
Sounds::Keyed lines(const std::array<std::string_view, 4>& files) {
    static constexpr std::array<std::string_view, 4> keys{"score", "pads", "stars4", "gstars"};
    Sounds::Keyed keyed;
    for (size_t i = 0; i < keys.size(); ++i) keyed.emplace(std::string(keys[i]), media(files[i]));
    return keyed;
}

} // namespace

// The members are initialised in declaration order, which is the table's order of creation.
struct Sounds::Table {
    std::array<Entry, 5> newPads =
        series<5>({"New-Pads-1.mp3", "New-Pads-2.mp3", "New-Pads-3.mp3", "New-Pads-4.mp3", "New-Pads-5.mp3"});
    Entry padCollision = media("Pad-Falling-On-Table.mp3", 0.3);
    Entry padWater = media("Pad-Falling-In-Water.mp3", 0.3);
    Entry setPad = media("Set-Pad-In-Figure.mp3", 0.3);
    Entry stylus = media("Stylus-Fan.mp3");
    Entry ending = media("Successful-Ending.mp3");
    Entry musicMain = media("music-main.mp3", 0.2);
    // A second call for the same file, so this music has its own loader and pool, apart from
    // musicMain.
    Entry musicGame = media("music-main.mp3", 0.2);
    std::array<Entry, 7> correctPad = series<7>({"Correct-Pad-1.mp3", "Correct-Pad-2.mp3", "Correct-Pad-3.mp3",
                                                  "Correct-Pad-4.mp3", "Correct-Pad-5.mp3", "Correct-Pad-6.mp3",
                                                  "Correct-Pad-7.mp3"});
    Entry fastPad = media("Fastpad-Effect.mp3");
    Entry wrongPad = media("Wrong-Pad.mp3");
    std::array<Entry, 3> missedPad = series<3>({"Pad-Missed-1.mp3", "Pad-Missed-1.mp3", "Pad-Missed-1.mp3"});
    Entry countdown = media("Countdown-01.mp3");
    Entry gameOver = media("Game-Over-01.mp3");
    Entry testSFX = media("SFX-Volume.mp3");
    std::array<Entry, 4> gettingGoldStar = series<4>({"Getting-Gold-Star-01.mp3", "Getting-Gold-Star-02.mp3",
                                                       "Getting-Gold-Star-03.mp3", "Getting-Gold-Star-04.mp3"});
    Entry achievementRecord = media("Achievement-record.mp3");
    std::array<Entry, 3> achievementExp =
        series<3>({"Achievement-Exp1.mp3", "Achievement-Exp2.mp3", "Achievement-Exp3.mp3"});
    Keyed achievementLine = lines({"Achievement-score.mp3", "Achievement-pads.mp3", "Achievement-4stars.mp3",
                                   "Achievement-gstars.mp3"});
    Keyed achievementEmptyLine = lines({"Achievement-score0.mp3", "Achievement-pads0.mp3",
                                        "Achievement-4stars0.mp3", "Achievement-gstars0.mp3"});
};

// The constructor is public so that make_shared can reach it; the Passkey type is private to the
// class.
Sounds::Sounds(Passkey, const std::string& address, double defaultVolume)
    : _loader(std::make_shared<SoundLoader>(address)), _defaultVolume(defaultVolume) {}

// Entries have to be owned by a shared pointer, since the play methods call shared_from_this and
// weak_from_this.
Sounds::Entry Sounds::Create(const std::string& address, double defaultVolume) {
    auto entry = std::make_shared<Sounds>(Passkey{}, address, defaultVolume);
    state().soundList.push_back(entry);
    return entry;
}

Sounds::Table& Sounds::table() {
    // Constructing the Table runs Create for its members, which appends them to soundList. Create
    // must not call table() itself: the pointer is still null at that point and the construction
    // would start again.
    if (!state().table) state().table = std::make_unique<Table>();
    return *state().table;
}

const std::array<Sounds::Entry, 5>& Sounds::NewPads() { return table().newPads; }
const Sounds::Entry& Sounds::PadCollision() { return table().padCollision; }
const Sounds::Entry& Sounds::PadWater() { return table().padWater; }
const Sounds::Entry& Sounds::SetPad() { return table().setPad; }
const Sounds::Entry& Sounds::Stylus() { return table().stylus; }
const Sounds::Entry& Sounds::Ending() { return table().ending; }
const Sounds::Entry& Sounds::MusicMain() { return table().musicMain; }
const Sounds::Entry& Sounds::MusicGame() { return table().musicGame; }
const std::array<Sounds::Entry, 7>& Sounds::CorrectPad() { return table().correctPad; }
const Sounds::Entry& Sounds::FastPad() { return table().fastPad; }
const Sounds::Entry& Sounds::WrongPad() { return table().wrongPad; }
const std::array<Sounds::Entry, 3>& Sounds::MissedPad() { return table().missedPad; }
const Sounds::Entry& Sounds::Countdown() { return table().countdown; }
const Sounds::Entry& Sounds::GameOver() { return table().gameOver; }
const Sounds::Entry& Sounds::TestSFX() { return table().testSFX; }
const std::array<Sounds::Entry, 4>& Sounds::GettingGoldStar() { return table().gettingGoldStar; }
const Sounds::Entry& Sounds::AchievementRecord() { return table().achievementRecord; }
const std::array<Sounds::Entry, 3>& Sounds::AchievementExp() { return table().achievementExp; }
const Sounds::Keyed& Sounds::AchievementLine() { return table().achievementLine; }
const Sounds::Keyed& Sounds::AchievementEmptyLine() { return table().achievementEmptyLine; }

const std::vector<Sounds::Entry>& Sounds::SoundList() {
    // Called for its effect alone: before the first use of the table the list would still be
    // empty.
    table();
    return state().soundList;
}

void Sounds::Init() {
    std::vector<std::shared_ptr<AbstractLoader>> loaders;
    for (const Entry& entry : SoundList()) loaders.push_back(entry->_loader);
    AbstractLoader::Load(loaders, [] {
        // Taking an object from an empty pool makes the loader create one, and freeing it puts it
        // in the pool, so a later first play finds it ready. An entry that yields no object is
        // skipped, and loaded still becomes true.
        for (const Entry& entry : state().soundList)
            if (Sound sound = entry->createSound()) entry->freeSound(std::move(sound));
        state().loaded = true;
    });
}

bool Sounds::Loaded() { return state().loaded; }

void Sounds::UseSettings(const IEffectSettings* settings) { state().settings = settings; }

// Clears both owners of the entries. The next accessor call builds a new table, whose entries have
// empty pools until Init runs again or a play returns its object.
void Sounds::Reset() {
    state().table.reset();
    state().soundList.clear();
    state().loaded = false;
    state().settings = nullptr;
}

Sounds::Sound Sounds::createSound() {
    // The object returned last is reused first. It leaves the pool while in use, so overlapping
    // plays of one entry get separate objects.
    if (!_freeSounds.empty()) {
        Sound sound = std::move(_freeSounds.back());
        _freeSounds.pop_back();
        return sound;
    }
    return _loader->createSound();
}

void Sounds::freeSound(Sound sound) {
    // Null is dropped here, so the pool holds no null and a null from createSound means that the
    // loader gave none.
    if (sound) _freeSounds.push_back(std::move(sound));
}

std::shared_ptr<Channel> Sounds::playSndOnce(double startPos, double volume, double panning,
                                             std::function<void()> onComplete) {
    const IEffectSettings* settings = state().settings;
    if (settings && !settings->sound()) return nullptr;
    // The factors multiply: volume 0.5 at effect volume 0.4 passes 0.2 on, and an entry with
    // default volume 0.3 then plays at 0.06.
    double effectVolume = settings ? settings->soundVolume() : 1;
    return playOnce(startPos, volume * effectVolume, panning, std::move(onComplete));
}

std::shared_ptr<Channel> Sounds::playOnce(double startPos, double volume, double panning,
                                          std::function<void()> onComplete) {
    // Tested before createSound, so that without audio no object is taken out of the pool.
    platform::IAudio* audio = SoundLoader::Audio();
    if (!audio) return nullptr;
    double finalVolume = volume * _defaultVolume;
    Sound sound = createSound();
    if (!sound) return nullptr;
    // One flag shared by the end callback and the Channel: whichever sets it first returns the
    // object, and the other leaves the pool alone.
    auto returned = std::make_shared<bool>(false);
    auto onEnd = [self = shared_from_this(), sound, returned, onComplete = std::move(onComplete)] {
        if (!*returned) {
            *returned = true;
            self->freeSound(sound);
        }
        // Runs after the object is back, so a replay of this entry started from here can reuse it.
        // It stands outside the flag test and does not depend on who returned the object.
        if (onComplete) onComplete();
    };
    platform::ChannelHandle handle = audio->play(sound, startPos, 0, finalVolume, panning, std::move(onEnd));
    if (!handle.valid()) {
        freeSound(sound);   // not played: the object is still ready
        return nullptr;
    }
    auto channel = std::make_shared<SoundChannel>(*audio, handle);
    // The handle gets the default volume, not finalVolume. A later setVolume(1) on an entry of 0.3
    // therefore sets 0.3, whatever volume the play began with.
    return std::make_shared<Channel>(channel, sound, shared_from_this(), _defaultVolume, returned);
}

std::shared_ptr<LoopedSound> Sounds::playSndForever(double volume, double panning, double fadeInDurationSeconds) {
    const IEffectSettings* settings = state().settings;
    if (settings && !settings->sound()) return nullptr;
    double effectVolume = settings ? settings->soundVolume() : 1;
    return playForever(volume * effectVolume, panning, fadeInDurationSeconds);
}

std::shared_ptr<LoopedSound> Sounds::playForever(double volume, double panning, double fadeInDurationSeconds) {
    platform::IAudio* audio = SoundLoader::Audio();
    if (!audio) return nullptr;
    double finalVolume = volume * _defaultVolume;
    Sound sound = createSound();
    if (!sound) return nullptr;
    bool fadeIn = fadeInDurationSeconds > 0;
    // A fade-in starts silent and the tween below raises it to finalVolume; without one the loop
    // starts at finalVolume at once.
    platform::ChannelHandle handle = audio->play(sound, 0, FOREVER, fadeIn ? 0 : finalVolume, panning);
    std::shared_ptr<SoundChannel> channel;
    // With an invalid handle channel stays null, but a LoopedSound is still returned; its stop is
    // then what puts the object back into the pool.
    if (handle.valid()) channel = std::make_shared<SoundChannel>(*audio, handle);
    if (channel && fadeIn) {
        TweenProperties properties;
        properties.set("volume", finalVolume);
        Tween::to(channel, fadeInDurationSeconds, properties);
    }
    // Weak, unlike the pointer a Channel holds: a loop handle does not keep its entry alive. If
    // the entry is gone, its pool is gone too and there is nothing to return to.
    std::weak_ptr<Sounds> entry = weak_from_this();
    return std::make_shared<LoopedSound>(
        sound, channel,
        [entry, sound] {
            if (auto self = entry.lock()) self->freeSound(sound);
        },
        _defaultVolume);
}

} // namespace quadrel

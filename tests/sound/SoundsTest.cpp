/*
 * Checks the sound table against a recording audio, which keeps the volume, start, pan and loop
 * count of each play and ends a sound when a test tells it to. A play takes a sound object from
 * its entry's pool, or decodes a new one when the pool is empty, and the object goes back when the
 * sound ends or is stopped. Fades are tweens, so they advance when run() steps frames. The table,
 * the settings, the stores and the loaders' audio are shared by the whole process, which is why
 * the fixture sets them up and resets them around each test.
 */
#include "sound/Sounds.h"

#include "stores/Settings.h"
#include "loader/ContentServer.h"
#include "loader/OfflineSoundTable.h"
#include "loader/SoundLoader.h"
#include "platform/Stores.h"
#include "sound/Channel.h"
#include "sound/LoopedSound.h"
#include "sound/SoundChannel.h"
#include "support/RecordingAudio.h"
#include "support/TweenHarness.h"
#include "tween/Tween.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace quadrel {
namespace {

using platform::RecordingAudio;

class SoundsTest : public testing::Test {
protected:
    SoundsTest() {
        platform::Stores::useMemory();
        SoundLoader::SetAudio(&audio);
    }
    ~SoundsTest() override {
        // The table is reset while the audio still exists, and then the loaders let go of it; the
        // member itself is destroyed after this body.
        Sounds::Reset();
        Settings::Reset();
        SoundLoader::SetAudio(nullptr);
    }

    // Loads the settings from a stored record.
    static void settings(const std::string& record) {
        // The record has to be in the store before Init reads it. Its third field switches effects
        // on or off and its fourth is their volume.
        platform::Stores::open("quadrel/settings")->set("data", record);
        Settings::Init({});
        Sounds::UseSettings(Settings::Instance());
    }
    // The channel must belong to a play the audio has recorded, as the result of find is
    // dereferenced unchecked. Tests keep the reference across frames and read the changing volume
    // through it.
    const RecordingAudio::Play& play(const std::shared_ptr<SoundChannel>& channel) const {
        return *audio.find(channel->handle());
    }
    // Steps frames of ms until seconds have passed.
    void run(double seconds, double ms = 50) {
        // The small margin keeps rounding from adding a frame: 0.25 s at 50 ms gives five frames,
        // at t = 0 to 200. A time that is no multiple of ms is rounded up to a whole frame.
        for (double t = 0; t < seconds * 1000 - 1e-9; t += ms) tweens.frame(ms);
    }

    TweenHarness tweens;
    RecordingAudio audio;
};

TEST_F(SoundsTest, TableHas43EntriesOverThe40BuiltInFiles) {
    struct Row {
        const char* file;
        double volume;
    };
    // Compared by index, so the order counts. One file stands here twice and another three times:
    // 43 - 1 - 2 = 40 different files.
    const Row rows[] = {
        {"New-Pads-1.mp3", 1}, {"New-Pads-2.mp3", 1}, {"New-Pads-3.mp3", 1}, {"New-Pads-4.mp3", 1},
        {"New-Pads-5.mp3", 1}, {"Pad-Falling-On-Table.mp3", 0.3}, {"Pad-Falling-In-Water.mp3", 0.3},
        {"Set-Pad-In-Figure.mp3", 0.3}, {"Stylus-Fan.mp3", 1}, {"Successful-Ending.mp3", 1},
        {"music-main.mp3", 0.2}, {"music-main.mp3", 0.2}, {"Correct-Pad-1.mp3", 1}, {"Correct-Pad-2.mp3", 1},
        {"Correct-Pad-3.mp3", 1}, {"Correct-Pad-4.mp3", 1}, {"Correct-Pad-5.mp3", 1}, {"Correct-Pad-6.mp3", 1},
        {"Correct-Pad-7.mp3", 1}, {"Fastpad-Effect.mp3", 1}, {"Wrong-Pad.mp3", 1}, {"Pad-Missed-1.mp3", 1},
        {"Pad-Missed-1.mp3", 1}, {"Pad-Missed-1.mp3", 1}, {"Countdown-01.mp3", 1}, {"Game-Over-01.mp3", 1},
        {"SFX-Volume.mp3", 1}, {"Getting-Gold-Star-01.mp3", 1}, {"Getting-Gold-Star-02.mp3", 1},
        {"Getting-Gold-Star-03.mp3", 1}, {"Getting-Gold-Star-04.mp3", 1}, {"Achievement-record.mp3", 1},
        {"Achievement-Exp1.mp3", 1}, {"Achievement-Exp2.mp3", 1}, {"Achievement-Exp3.mp3", 1},
        {"Achievement-score.mp3", 1}, {"Achievement-pads.mp3", 1}, {"Achievement-4stars.mp3", 1},
        {"Achievement-gstars.mp3", 1}, {"Achievement-score0.mp3", 1}, {"Achievement-pads0.mp3", 1},
        {"Achievement-4stars0.mp3", 1}, {"Achievement-gstars0.mp3", 1},
    };
    const auto& list = Sounds::SoundList();
    // Stops the test on a mismatch, because the loop below indexes rows by the length of the list.
    ASSERT_EQ(list.size(), std::size(rows));
    std::set<std::string> addresses;
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(rows[i].file);
        EXPECT_EQ(list[i]->loader().url(), "http://127.0.0.1:9/Media_/" + std::string(rows[i].file));
        EXPECT_EQ(list[i]->defaultVolume(), rows[i].volume);
        EXPECT_TRUE(list[i]->loader().loaded());
        addresses.insert(list[i]->loader().url());
    }
    // Equal sets prove both directions: no entry plays a file outside the offline table, and no
    // file in that table goes unused.
    std::set<std::string> builtIn;
    for (auto file : OfflineSoundTable::Files()) builtIn.insert(ContentServer::MediaAddress(file));
    EXPECT_EQ(addresses, builtIn);

    // The named fields are the list's entries.
    EXPECT_EQ(Sounds::NewPads()[0], list[0]);
    EXPECT_EQ(Sounds::PadCollision(), list[5]);
    EXPECT_EQ(Sounds::MusicGame(), list[11]);
    // Both play the same file but are separate entries, each with a pool of its own.
    EXPECT_NE(Sounds::MusicMain(), Sounds::MusicGame());
    EXPECT_EQ(Sounds::CorrectPad()[6], list[18]);
    EXPECT_EQ(Sounds::TestSFX(), list[26]);
    EXPECT_EQ(Sounds::AchievementLine().at("stars4")->loader().url(), ContentServer::MediaAddress("Achievement-4stars.mp3"));
    EXPECT_EQ(Sounds::AchievementEmptyLine().at("gstars"), list[42]);
    EXPECT_FALSE(Sounds::RANDOM_GAME_MUSIC);
}

TEST_F(SoundsTest, InitLeavesOneSoundObjectInEveryPool) {
    EXPECT_FALSE(Sounds::Loaded());
    Sounds::Init();
    EXPECT_TRUE(Sounds::Loaded());
    for (const auto& entry : Sounds::SoundList()) EXPECT_EQ(entry->freeSounds().size(), 1u);
    // One decode per entry, not per file: entries that share a file do not share the decoded
    // object.
    EXPECT_EQ(audio.decodeCount(), 43u);
    Sounds::WrongPad()->playOnce();
    // The play used the object Init had put in the pool, so nothing was decoded again.
    EXPECT_EQ(audio.decodeCount(), 43u);
}

TEST_F(SoundsTest, PlaysHonourTheSettingsAndTheDefaultVolume) {
    struct Case {
        const char* name;
        const char* record;
        std::function<bool()> play;   // true when it handed back a handle
        bool played;
        double volume;
        double startMs = 0;
        double pan = 0;
        int loops = 0;
    };
    // The playSnd calls apply the settings: call volume 0.5, effect volume 0.8 and default volume
    // 0.3 multiply to 0.12. The plain calls leave the settings out, and 0.5 * 0.3 gives 0.15 even
    // with effects off.
    const Case cases[] = {
        {"effect at effect volume", "1/1/1/0.8", [] { return !!Sounds::PadCollision()->playSndOnce(0, 0.5); }, true,
         0.5 * 0.8 * 0.3},
        {"effect with sound off", "1/1/0/0.8", [] { return !!Sounds::PadCollision()->playSndOnce(0, 0.5); }, false, 0},
        {"plain play ignores the settings", "1/1/0/0.8", [] { return !!Sounds::PadCollision()->playOnce(0, 0.5); },
         true, 0.5 * 0.3},
        {"start position and panning", "1/1/1/1", [] { return !!Sounds::Countdown()->playSndOnce(250, 1, -0.5); },
         true, 1, 250, -0.5},
        {"looped effect", "1/1/1/0.8", [] { return !!Sounds::Stylus()->playSndForever(0.5); }, true, 0.4, 0, 0,
         Sounds::FOREVER},
        {"looped effect with sound off", "1/1/0/1", [] { return !!Sounds::Stylus()->playSndForever(); }, false, 0},
        {"plain loop ignores the settings", "0/0.5/0/0.1", [] { return !!Sounds::MusicMain()->playForever(0.5, 0.25); },
         true, 0.5 * 0.2, 0, 0.25, Sounds::FOREVER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old settings and store go first, so that the record of this case is the one Init
        // loads.
        Settings::Reset();
        platform::Stores::useMemory();
        settings(c.record);
        // The recording runs on through all the cases, so new plays are counted from here.
        size_t before = audio.plays().size();
        EXPECT_EQ(c.play(), c.played);
        ASSERT_EQ(audio.plays().size(), before + (c.played ? 1 : 0));
        if (!c.played) continue;
        const auto& p = audio.plays().back();
        EXPECT_DOUBLE_EQ(p.startVolume, c.volume);
        EXPECT_EQ(p.startMs, c.startMs);
        EXPECT_EQ(p.pan, c.pan);
        EXPECT_EQ(p.loops, c.loops);
    }
}

TEST_F(SoundsTest, EffectsFollowOnlyTheSettingsTheTableIsHanded) {
    settings("1/1/0/0.5");  // effects off in the settings record, but not handed to the table yet
    // The helper has already handed the settings over; this takes them back. Settings::Instance()
    // still has effects off, which shows that the table does not consult it by itself.
    Sounds::UseSettings(nullptr);
    ASSERT_TRUE(Sounds::PadCollision()->playSndOnce(0, 0.5)) << "no settings: every effect plays";
    EXPECT_DOUBLE_EQ(audio.plays().back().startVolume, 0.5 * 0.3) << "at its own volume";
    Sounds::UseSettings(Settings::Instance());
    EXPECT_FALSE(Sounds::PadCollision()->playSndOnce(0, 0.5)) << "the settings handed switch effects off";
    Sounds::Reset();
    EXPECT_TRUE(Sounds::PadCollision()->playSndOnce(0, 0.5)) << "a reset forgets the settings";
}

TEST_F(SoundsTest, PoolGrowsToTheLargestOverlapAndNoFurther) {
    // Init has not run, so the pool is empty and each of the three overlapping plays has to decode
    // an object.
    const auto& entry = Sounds::WrongPad();
    std::vector<std::shared_ptr<Channel>> channels;
    for (int i = 0; i < 3; ++i) channels.push_back(entry->playOnce());
    EXPECT_EQ(audio.decodeCount(), 3u);
    EXPECT_TRUE(entry->freeSounds().empty());
    for (auto& c : channels) audio.finish(c->channel()->handle());
    EXPECT_EQ(entry->freeSounds().size(), 3u);

    // Dropping the handles costs nothing: the objects are already back in the pool for the second
    // round.
    channels.clear();
    for (int i = 0; i < 3; ++i) channels.push_back(entry->playOnce());
    EXPECT_EQ(audio.decodeCount(), 3u);
    std::set<const platform::SoundData*> objects;
    for (auto& c : channels) objects.insert(play(c->channel()).sound.get());
    EXPECT_EQ(objects.size(), 3u);   // three distinct objects play at once
}

TEST_F(SoundsTest, ASoundObjectReturnsToItsPoolOnce) {
    struct Case {
        const char* name;
        std::function<void(RecordingAudio&, Channel&)> run;
    };
    const Case cases[] = {
        {"natural end", [](RecordingAudio& a, Channel& c) { a.finish(c.channel()->handle()); }},
        {"stop twice", [](RecordingAudio&, Channel& c) { c.stop(); c.stop(); }},
        {"end, then stop", [](RecordingAudio& a, Channel& c) { a.finish(c.channel()->handle()); c.stop(); }},
        {"stop, then end", [](RecordingAudio& a, Channel& c) { c.stop(); a.finish(c.channel()->handle()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with an empty pool, so a size of 1 below means the object came back
        // exactly once; a second return would make it 2.
        Sounds::Reset();
        int completed = 0;
        auto channel = Sounds::FastPad()->playOnce(0, 1, 0, [&] { ++completed; });
        ASSERT_TRUE(channel);
        c.run(audio, *channel);
        EXPECT_EQ(Sounds::FastPad()->freeSounds().size(), 1u);
        EXPECT_FALSE(play(channel->channel()).running());
        // The expectation is read from the case's name, so a case that stops the sound first must
        // have a name beginning with "stop".
        EXPECT_EQ(completed, std::string(c.name).starts_with("stop") ? 0 : 1);   // only a natural end completes
    }
}

TEST_F(SoundsTest, AHandleThatIsDroppedStillGivesItsObjectBackAtTheEnd) {
    // The returned handle is thrown away at once. The play goes on without it, and the end
    // reported by the audio brings the object back.
    Sounds::GameOver()->playOnce();
    ASSERT_EQ(audio.running(), 1u);
    audio.finish(audio.plays().back().handle);
    EXPECT_EQ(Sounds::GameOver()->freeSounds().size(), 1u);
}

TEST_F(SoundsTest, LoopFadesInFromSilence) {
    // The third argument is the length of the fade-in in seconds; the volume climbs from 0 to the
    // 0.8 asked for.
    auto looped = Sounds::Stylus()->playForever(0.8, 0, 0.5);
    ASSERT_TRUE(looped && looped->channel());
    const auto& p = play(looped->channel());
    EXPECT_EQ(p.startVolume, 0);
    run(0.25);
    // 1 - (1 - 0.5)^2 = 0.75 of the way, so the volume is 0.6.
    EXPECT_NEAR(p.volume, 0.8 * 0.75, 1e-9);   // quadratic ease-out at half time
    run(0.25);
    EXPECT_NEAR(p.volume, 0.8, 1e-9);
    EXPECT_TRUE(p.running());
}

TEST_F(SoundsTest, FadeOutStopsOnceAtSilence) {
    struct Case {
        const char* name;
        bool endsDuringFade;
    };
    for (const Case& c : {Case{"fade to the end", false}, Case{"sound ends during the fade", true}}) {
        SCOPED_TRACE(c.name);
        Sounds::Reset();
        auto channel = Sounds::WrongPad()->playOnce();
        const auto& p = play(channel->channel());
        channel->fadeOut(0.5);
        run(0.25);
        // The same ease downwards: three quarters of the way from 1 to 0 leaves 0.25.
        EXPECT_NEAR(p.volume, 0.25, 1e-9);
        // The object goes back to the pool here, and the rest of the fade must not return it a
        // second time.
        if (c.endsDuringFade) audio.finish(channel->channel()->handle());
        run(0.25);
        EXPECT_FALSE(p.running());
        EXPECT_EQ(Sounds::WrongPad()->freeSounds().size(), 1u);
        // Runs on past the end of the fade to catch a late second return.
        run(0.5);
        EXPECT_EQ(Sounds::WrongPad()->freeSounds().size(), 1u);
        EXPECT_EQ(Tween::ListedCount(), 0u);
    }
}

TEST_F(SoundsTest, StopWithoutKillingTweensLeavesTheFadeRunning) {
    auto channel = Sounds::WrongPad()->playOnce();
    channel->fadeOut(1);
    run(0.5);
    // The object returns at once, but the tween stays attached to the channel with half a second
    // to go. When it reaches its end, the pool must still hold one object.
    channel->stop(false);
    EXPECT_EQ(Sounds::WrongPad()->freeSounds().size(), 1u);
    EXPECT_EQ(Tween::getTweensOf(channel->channel()).size(), 1u);
    run(0.5);
    EXPECT_EQ(Tween::ListedCount(), 0u);
    EXPECT_EQ(Sounds::WrongPad()->freeSounds().size(), 1u);

    // A plain stop ends the fade at once.
    auto other = Sounds::WrongPad()->playOnce();
    other->fadeOut(1);
    other->stop();
    EXPECT_TRUE(Tween::getTweensOf(other->channel()).empty());
    EXPECT_EQ(Sounds::WrongPad()->freeSounds().size(), 1u);
}

TEST_F(SoundsTest, FadesGoOnWhileTheApplicationIsDeactivated) {
    auto looped = Sounds::MusicMain()->playForever(1);
    looped->fadeOut(0.5);
    // The fade has already begun when the application is deactivated, and it still has to reach
    // its end and stop the music.
    tweens.app.onDeactivate();
    run(0.5);
    EXPECT_FALSE(play(looped->channel()).running());
    EXPECT_EQ(Sounds::MusicMain()->freeSounds().size(), 1u);
}

TEST_F(SoundsTest, LoopedSoundStopsOnceAndFollowsItsVolume) {
    auto looped = Sounds::Stylus()->playForever();
    const auto& p = play(looped->channel());
    looped->setVolume(0.5);
    EXPECT_EQ(p.volume, 0.5);
    looped->stop();
    looped->stop();
    // Fading a loop that has already stopped must neither start it again nor return its object
    // twice; the run below lasts twice the fade.
    looped->fadeOut(0.5);
    run(1);
    EXPECT_FALSE(p.running());
    EXPECT_EQ(Sounds::Stylus()->freeSounds().size(), 1u);

    auto collision = Sounds::PadCollision()->playOnce();
    // The entry's default volume still applies to a later change: 0.5 * 0.3 = 0.15.
    collision->setVolume(0.5);
    EXPECT_DOUBLE_EQ(play(collision->channel()).volume, 0.15);   // the settings are not applied
}

TEST_F(SoundsTest, PositionFollowsThePlay) {
    auto channel = Sounds::Countdown()->playOnce(300);
    EXPECT_EQ(channel->position(), 300);
    // The recording audio is moved by hand, which shows that the position is read from the audio
    // and not kept from the start of the play.
    audio.setPosition(channel->channel()->handle(), 640);
    EXPECT_EQ(channel->position(), 640);
}

TEST_F(SoundsTest, WithoutAFreeChannelNothingPlaysAndNothingIsLost) {
    audio.channelLimit = 0;
    EXPECT_EQ(Sounds::WrongPad()->playOnce(), nullptr);
    // The object decoded for the refused play goes into the pool instead of being lost.
    EXPECT_EQ(Sounds::WrongPad()->freeSounds().size(), 1u);

    // A loop without a channel is a handle whose operations leave the channel alone.
    auto looped = Sounds::Stylus()->playForever(1, 0, 0.5);
    ASSERT_TRUE(looped);
    EXPECT_EQ(looped->channel(), nullptr);
    looped->setVolume(0.5);
    looped->fadeOut(0.5);
    EXPECT_EQ(Sounds::Stylus()->freeSounds().size(), 1u);
    // Neither the fade-in asked for at the start nor the fade-out creates a tween when there is no
    // channel to act on.
    EXPECT_EQ(Tween::ListedCount(), 0u);
}

TEST_F(SoundsTest, AnEntryThatCannotBeDecodedPlaysNothing) {
    audio.decodeError = "no MPEG frames";
    EXPECT_EQ(Sounds::Ending()->playOnce(), nullptr);
    // Unlike a loop that finds no free channel, a loop without a decoded sound gives no handle at
    // all.
    EXPECT_EQ(Sounds::Ending()->playForever(), nullptr);
    Sounds::Init();
    // Loaded means that Init has run through, not that each pool holds an object: this one is
    // still empty.
    EXPECT_TRUE(Sounds::Loaded());
    EXPECT_TRUE(Sounds::Ending()->freeSounds().empty());
    EXPECT_TRUE(audio.plays().empty());
}

TEST_F(SoundsTest, MissedPadChosenAtRandomAlwaysPlaysTheSameClip) {
    // Collects the addresses of the clip bytes, so a single element proves that the three entries
    // share one buffer and not just equal contents.
    std::set<const uint8_t*> clips;
    for (const auto& entry : Sounds::MissedPad()) {
        EXPECT_EQ(entry->loader().url(), ContentServer::MediaAddress("Pad-Missed-1.mp3"));
        clips.insert(entry->loader().content().data());
        EXPECT_TRUE(entry->playSndOnce());
    }
    EXPECT_EQ(clips.size(), 1u);
    EXPECT_EQ(audio.plays().size(), 3u);
}

} // namespace
} // namespace quadrel

/*
 * Exercises an audio player that either mixes on an SDL device in real time or stays silent and
 * times its plays by the clock it is given. Clips are decoded from an mp3 fixture, play() returns
 * a handle made of a channel and a generation, and end callbacks travel through a MainQueue, so
 * they run when the test drains it. Device tests wait with drainUntil; silent ones move a
 * ManualClock, call update() and drain. The last test holds the recording fake to the same handle
 * rules.
 */
#include "platform/SdlAudio.h"

#include "support/DrainUntil.h"
#include "support/RecordingAudio.h"
#include "support/TestFiles.h"
#include "support/TestNames.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

using platform::ChannelHandle;
using platform::drainUntil;
using platform::IAudio;
using platform::MainQueue;
using platform::ManualClock;
using platform::RecordingAudio;
using platform::SdlAudio;
using platform::SoundData;
using platform::SystemClock;

namespace {

// 1.5 s sine sweep, mono, 64 kbit/s (tools/make-test-clip.sh).
const std::vector<uint8_t>& sweepBytes() {
    // Read from disk at the first call and shared by the tests from then on; a test that needs
    // altered bytes makes its own copy.
    static const std::vector<uint8_t> bytes =
        platform::TestFiles::readBytes(platform::TestFiles::source("tests/fixtures/audio/sweep.mp3"));
    return bytes;
}

// Holds the mixer still while it lives: the open audio device runs no callback, so what a
// test reads right after a play is the play's start, however late the test thread runs.
class MixerHeld {
public:
    MixerHeld() {
        // SDL reports an id that is not open as stopped, so the first id with another status,
        // playing or paused, is the open device.
        for (SDL_AudioDeviceID id = 1; id < 32 && !_id; ++id)
            if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) _id = id;
        // SDL does not run a device's callback while this lock is held, and the same thread may
        // take it again, so play() still works in the meantime. Waiting for a play to move on or
        // end does not: release the hold first.
        if (_id) SDL_LockAudioDevice(_id);
    }
    ~MixerHeld() {
        if (_id) SDL_UnlockAudioDevice(_id);
    }
    // False if no open device was found. The tests assert it, because a hold on nothing would let
    // the mixer run on unnoticed.
    bool held() const { return _id != 0; }
private:
    SDL_AudioDeviceID _id = 0;
};

// Environment variable set for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // Copied into a string, since setenv may invalidate the pointer that getenv gave. An unset
        // variable leaves _old empty, which the destructor tells apart from one set to an empty
        // value.
        if (const char* old = std::getenv(name)) _old = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (_old) setenv(_name, _old->c_str(), 1);
        else unsetenv(_name);
    }
private:
    // Kept as a pointer, so the name has to outlive the object, as a string literal does.
    const char* _name;
    std::optional<std::string> _old;
};

const char* modeName(SdlAudio::Mode mode) { return mode == SdlAudio::Mode::Device ? "device" : "silent"; }

} // namespace

// --- Decoding, in both modes ---------------------------------------------------

class AudioDecode : public testing::TestWithParam<SdlAudio::Mode> {
protected:
    SystemClock clock;
    MainQueue queue;
};

TEST_P(AudioDecode, FixtureDecodesToItsLength) {
    SdlAudio audio(clock, queue, GetParam());
    // A device-mode audio turns silent when another one holds the mixer, so without this check the
    // device run could test the silent mode twice.
    ASSERT_EQ(audio.silent(), GetParam() == SdlAudio::Mode::Silent);
    std::string error;
    auto clip = audio.decode(sweepBytes(), &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_NEAR(clip->durationMs(), 1500, 60) << "the sweep is 1.5 s long";
    EXPECT_EQ(clip->bytes().size(), sweepBytes().size()) << "the clip stays compressed";
    EXPECT_EQ(audio.cachedClips(), 0u) << "nothing is decoded before the clip is played";
}

TEST_P(AudioDecode, BytesThatAreNoClipAreRefusedWithAReason) {
    std::vector<uint8_t> noise(4096);
    uint32_t x = 12345;
    // A small generator with a fixed start gives the same noise on each run. The unsigned product
    // wraps, and the top byte is the one used.
    for (auto& b : noise) b = static_cast<uint8_t>((x = x * 1103515245u + 12345u) >> 24);
    std::string text = "this is a page of text, not a sound";
    // Stops right after the "fmt " tag, so the file is recognisable as a wav but has neither a
    // format nor samples.
    std::vector<uint8_t> riff = {'R', 'I', 'F', 'F', 0x10, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    std::vector<uint8_t> header(sweepBytes().begin(), sweepBytes().begin() + 3);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"text", std::vector<uint8_t>(text.begin(), text.end())},
        {"noise", noise},
        {"wav header only", riff},
        {"three bytes of an mp3", header},
    };
    SdlAudio audio(clock, queue, GetParam());
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(audio.decode(c.bytes, &error), nullptr) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST_P(AudioDecode, ClipsLongerThanTenMinutesAreRefused) {
    // The sweep's audio frames without its leading length header, over and
    // over: a stream of some 11 minutes that says nothing of its length.
    const auto& clip = sweepBytes();
    // 0xFF 0xFB opens an MPEG-1 Layer III frame. The search starts four bytes in, so a frame right
    // at the beginning of the file is passed over.
    size_t frames = 4;
    while (frames + 1 < clip.size() && !(clip[frames] == 0xFF && clip[frames + 1] == 0xFB)) ++frames;
    // The search also stops at the end of the bytes, and then nothing was found.
    ASSERT_LT(frames + 1, clip.size());
    std::vector<uint8_t> longClip;
    // 440 times 1.5 s is 660 s, 11 minutes, just past the limit.
    for (int i = 0; i < 440; ++i) longClip.insert(longClip.end(), clip.begin() + frames, clip.end());
    SdlAudio audio(clock, queue, GetParam());
    std::string error;
    EXPECT_EQ(audio.decode(longClip, &error), nullptr);
    EXPECT_NE(error.find("too long"), std::string::npos) << error;
    // The counterpart: one copy and three more, joined in the same way, are accepted. So the long
    // stream is refused for its length and not for being pieced together.
    std::vector<uint8_t> shortClip(clip.begin() + frames, clip.end());
    for (int i = 0; i < 3; ++i) shortClip.insert(shortClip.end(), clip.begin() + frames, clip.end());
    auto ok = audio.decode(shortClip, &error);
    ASSERT_TRUE(ok) << error;
    EXPECT_NEAR(ok->durationMs(), 4 * 1500, 200) << "the same frames, four times, make a clip of about 6 s";
}

INSTANTIATE_TEST_SUITE_P(Modes, AudioDecode, testing::Values(SdlAudio::Mode::Device, SdlAudio::Mode::Silent),
                         platform::TestNames::by(modeName));

TEST(AudioDecodeModes, DeviceAndSilentTimeAClipAlike) {
    SystemClock clock;
    MainQueue queue;
    double deviceMs = 0;
    {
        SdlAudio audio(clock, queue);
        auto clip = audio.decode(sweepBytes(), nullptr);
        ASSERT_TRUE(clip);
        deviceMs = clip->durationMs();
    }
    SdlAudio silent(clock, queue, SdlAudio::Mode::Silent);
    auto clip = silent.decode(sweepBytes(), nullptr);
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->durationMs(), deviceMs, 30);
}

// --- Playing on the device (dummy driver in the tests, real time) ---------------

// Every case twice: the clip's samples decoded at its play, and streamed from its bytes as it plays.
class DeviceAudio : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // With a limit of 0 ms the 1.5 s clip counts as long, so it is streamed instead of being
        // decoded whole.
        if (GetParam()) audio.setStreamLongerThanMs(0);
        clip = audio.decode(sweepBytes(), nullptr);
        ASSERT_TRUE(clip);
        // If an audio from elsewhere still held the mixer, this one would be silent and the test
        // would not touch the device.
        ASSERT_FALSE(audio.silent());
    }
    // Plays the last milliseconds of the clip and waits for that play's end: the mixer has run on
    // past everything before, so an end still to come from an earlier play would be here by now.
    void mixOnce() {
        bool ended = false;
        audio.play(clip, clip->durationMs() - 10, 0, 0.1, 0, [&] { ended = true; });
        ASSERT_TRUE(drainUntil(queue, [&] { return ended; })) << "the mixer stopped";
    }

    SystemClock clock;
    MainQueue queue;
    // Built from clock and queue, so it must be declared after them. Members go in reverse order,
    // which also lets the audio go while both still exist.
    SdlAudio audio{clock, queue};
    std::shared_ptr<const SoundData> clip;
};

TEST_P(DeviceAudio, PlayAdvancesFromItsStartAndEndsOnce) {
    int ends = 0;
    ChannelHandle h;
    double first = 0;
    {
        MixerHeld still;
        ASSERT_TRUE(still.held());
        h = audio.play(clip, 1000, 0, 1, 0, [&] { ++ends; });
        ASSERT_TRUE(h.valid());
        EXPECT_TRUE(audio.playing(h));
        first = audio.positionMs(h);
    }
    EXPECT_GE(first, 1000) << "starts at its start position";
    EXPECT_LT(first, 1200);
    // The wait also ends on an end event, so a play that stops too early fails at the next line
    // with its message and does not sit out the time limit.
    ASSERT_TRUE(drainUntil(queue, [&] { return audio.positionMs(h) > first + 100 || ends > 0; }));
    EXPECT_EQ(ends, 0) << "ended before it played on from " << first;
    ASSERT_TRUE(drainUntil(queue, [&] { return ends > 0; })) << "no end event";
    EXPECT_FALSE(audio.playing(h));
    EXPECT_EQ(audio.positionMs(h), 0) << "an ended play's handle is stale";
    // A second end event might arrive late, so the mixer has to run on before the count is checked
    // again.
    mixOnce();
    EXPECT_EQ(ends, 1);
}

TEST_P(DeviceAudio, LaterStartEndsSooner) {
    std::vector<int> order;
    audio.play(clip, 0, 0, 1, 0, [&] { order.push_back(0); });
    // Started second but with only about 200 ms left to play, against 1500 ms for the first.
    audio.play(clip, 1300, 0, 1, 0, [&] { order.push_back(1300); });
    ASSERT_TRUE(drainUntil(queue, [&] { return !order.empty(); }));
    EXPECT_EQ(order.front(), 1300) << "the play from 1300 ms ends about 1.3 s before the one from 0";
}

TEST_P(DeviceAudio, StartOutsideTheClip) {
    // A negative start and NaN count as 0. A start past the end, infinity included, still gives a
    // valid handle and reports its end.
    struct Case {
        double startMs;
        bool endsAtOnce;
    } cases[] = {{-50, false}, {std::nan(""), false}, {99999, true}, {std::numeric_limits<double>::infinity(), true}};
    for (const auto& c : cases) {
        int ends = 0;
        ChannelHandle h;
        double position = 0;
        {
            MixerHeld still;
            ASSERT_TRUE(still.held());
            h = audio.play(clip, c.startMs, 0, 1, 0, [&] { ++ends; });
            position = audio.positionMs(h);
        }
        ASSERT_TRUE(h.valid()) << c.startMs;
        if (c.endsAtOnce) {
            EXPECT_TRUE(drainUntil(queue, [&] { return ends == 1; })) << c.startMs;
        } else {
            EXPECT_LT(position, 100) << c.startMs << " plays from the clip's start";
            audio.stop(h);
        }
    }
}

TEST_P(DeviceAudio, LoopsAfterAStartPositionGoOnFromZeroThenEnd) {
    int ends = 0;
    double startMs = clip->durationMs() - 100;
    ChannelHandle h = audio.play(clip, startMs, 1, 1, 0, [&] { ++ends; });
    // The play starts near 1400 ms, so a position below 500 means that it has wrapped to 0. An
    // ended play reads 0 too, hence the check of ends right after.
    ASSERT_TRUE(drainUntil(queue, [&] { return audio.positionMs(h) < 500 || ends > 0; }));
    EXPECT_EQ(ends, 0) << "ended before its second pass";
    EXPECT_TRUE(audio.playing(h));
    // The second pass plays the whole clip, not again the part after the start: its position
    // gets near the clip's end before the play ends.
    double highest = 0;
    ASSERT_TRUE(drainUntil(queue, [&] {
        highest = std::max(highest, audio.positionMs(h));
        return ends > 0;
    })) << "one loop, then the end";
    // The position is sampled only when the wait polls, so the highest one seen may fall well
    // short of the true end; 600 ms allows for that.
    EXPECT_GT(highest, clip->durationMs() - 600) << "the loop plays the whole clip, not the part after the start";
    EXPECT_EQ(ends, 1);
}

TEST_P(DeviceAudio, EndlessLoopWrapsToZeroAndStopGivesNoEnd) {
    int ends = 0;
    ChannelHandle h = audio.play(clip, 0, -1, 0.5, 0, [&] { ++ends; });
    double highest = 0;
    bool wrapped = drainUntil(queue, [&] {
        double p = audio.positionMs(h);
        // A low position alone could be the first pass, so it counts as a wrap once the play was
        // seen within 300 ms of the clip's end. A play that had ended would read 0 and look the
        // same, which the playing() check below rules out.
        if (highest > clip->durationMs() - 300 && p < 300) return true;
        highest = std::max(highest, p);
        return false;
    });
    EXPECT_TRUE(wrapped) << "highest position " << highest;
    EXPECT_TRUE(audio.playing(h));
    audio.stop(h);
    EXPECT_FALSE(audio.playing(h));
    // Gives an end event of the stopped play time to show up before ends is checked.
    mixOnce();
    EXPECT_EQ(ends, 0) << "an endless play has no end, and a stopped one reports none";
}

TEST_P(DeviceAudio, StaleHandlesDoNotReachTheChannelsNextPlay) {
    ChannelHandle old = audio.play(clip, 0, 0, 1, 0);
    audio.stop(old);
    ChannelHandle next = audio.play(clip, 0, 0, 0.4, 0.2);
    ASSERT_EQ(next.channel, old.channel) << "the free channel is used again";
    // The channel number is the same for both plays, so the generation is all that keeps the old
    // handle away from the new play.
    ASSERT_NE(next.generation, old.generation);
    // An old play's handle, an empty one, and one whose channel does not exist. The last carries a
    // real generation, so the channel number has to be refused by itself.
    const ChannelHandle stale[] = {old, ChannelHandle{}, ChannelHandle{9999, old.generation}};
    for (const auto& h : stale) {
        audio.stop(h);
        // 1 and -1 differ from the 0.4 and 0.2 of the running play, so a call that got through
        // would show at the end.
        audio.setVolume(h, 1);
        audio.setPan(h, -1);
        EXPECT_FALSE(audio.playing(h));
        EXPECT_EQ(audio.positionMs(h), 0);
        EXPECT_EQ(audio.volume(h), 0);
    }
    EXPECT_TRUE(audio.playing(next));
    EXPECT_DOUBLE_EQ(audio.volume(next), 0.4);
    EXPECT_DOUBLE_EQ(audio.pan(next), 0.2);
}

TEST_P(DeviceAudio, ChannelsGrowWhenAllArePlaying) {
    std::vector<ChannelHandle> handles;
    // Each play takes 1.5 s, so the first ones still hold their channels while the later ones
    // start.
    for (int i = 0; i < 40; ++i) handles.push_back(audio.play(clip, 0, 0, 0.1, 0));
    for (size_t i = 0; i < handles.size(); ++i) {
        ASSERT_TRUE(handles[i].valid()) << i;
        for (size_t j = 0; j < i; ++j) ASSERT_NE(handles[i].channel, handles[j].channel);
    }
    EXPECT_GE(audio.channelCount(), 40);
    for (auto h : handles) EXPECT_TRUE(audio.playing(h));
}

INSTANTIATE_TEST_SUITE_P(, DeviceAudio, testing::Values(false, true),
                         platform::TestNames::by([](bool streamed) { return streamed ? "Streamed" : "Decoded"; }));

// A short clip is decoded at its first play and its samples serve the next plays; clips played later push
// the oldest out of the cache, which holds no more than its bound; a streamed clip is never decoded whole.
TEST(AudioDevice, DecodedClipsAreCachedWithinTheirBoundAndStreamedOnesNotAtAll) {
    SystemClock clock;
    MainQueue queue;
    SdlAudio audio(clock, queue);
    ASSERT_FALSE(audio.silent());
    auto clip = audio.decode(sweepBytes(), nullptr);
    ASSERT_TRUE(clip);
    EXPECT_EQ(audio.cachedClips(), 0u);
    // play() itself decodes the clip, so stopping it at once still leaves the samples in the
    // cache.
    audio.stop(audio.play(clip, 0, 0, 1, 0));
    EXPECT_EQ(audio.cachedClips(), 1u);
    const size_t oneClip = audio.cachedClipBytes();
    // 1.5 s at 44100 frames of two channels and two bytes each is 264600 bytes; a tenth either way
    // is allowed.
    EXPECT_NEAR(double(oneClip), 1.5 * 44100 * 4, 0.1 * 1.5 * 44100 * 4) << "1.5 s of 16-bit stereo";
    audio.stop(audio.play(clip, 500, 0, 1, 0));
    EXPECT_EQ(audio.cachedClips(), 1u) << "the second play used the samples of the first";

    // The same clip in bytes of its own, over and over: more than the cache can hold.
    const size_t copies = SdlAudio::CLIP_CACHE_BYTES / oneClip + 4;
    std::vector<std::vector<uint8_t>> others(copies, sweepBytes());
    for (const auto& bytes : others) {
        auto other = audio.decode(bytes, nullptr);
        ASSERT_TRUE(other);
        ChannelHandle h = audio.play(other, 0, 0, 1, 0);
        ASSERT_TRUE(h.valid());
        audio.stop(h);
        EXPECT_LE(audio.cachedClipBytes(), SdlAudio::CLIP_CACHE_BYTES);
    }
    EXPECT_LT(audio.cachedClips(), copies) << "the oldest clips were let go";

    // The 1.5 s clip is now over the limit, while the plays above were decoded under the default
    // one.
    audio.setStreamLongerThanMs(1000);
    const size_t before = audio.cachedClips();
    std::vector<uint8_t> streamedBytes = sweepBytes();
    auto streamed = audio.decode(streamedBytes, nullptr);
    ASSERT_TRUE(streamed);
    int ends = 0;
    ChannelHandle h = audio.play(streamed, 1200, 0, 1, 0, [&] { ++ends; });
    ASSERT_TRUE(h.valid());
    ASSERT_TRUE(drainUntil(queue, [&] { return ends > 0; })) << "the streamed play ends";
    EXPECT_EQ(audio.cachedClips(), before) << "nothing of the streamed clip was kept";
}

TEST(AudioDevice, EndStillQueuedWhenTheAudioGoesAway) {
    SystemClock clock;
    MainQueue queue;
    int ends = 0;
    {
        SdlAudio audio(clock, queue);
        auto clip = audio.decode(sweepBytes(), nullptr);
        ASSERT_TRUE(clip);
        // The start lies past the clip's end, so play() posts the end at once and it sits in the
        // queue without any help from the mixer.
        audio.play(clip, 99999, 0, 1, 0, [&] { ++ends; });
        EXPECT_EQ(queue.pending(), 1u);
    }
    // The queued task outlives the audio, so it has to find out that the audio is gone before
    // using anything of it.
    queue.drain();   // must not reach the audio that posted it
    EXPECT_EQ(ends, 0);
}

TEST(AudioDevice, FallsBackToTheDummyDriverWithoutADevice) {
    // Must come before the audio, because SDL reads this variable when its audio subsystem starts.
    // Being declared first, it is also undone last, after the audio has closed.
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    SystemClock clock;
    MainQueue queue;
    SdlAudio audio(clock, queue);
    EXPECT_FALSE(audio.silent());
    EXPECT_EQ(audio.driverName(), "dummy");
    EXPECT_TRUE(audio.decode(sweepBytes(), nullptr)) << "clips still decode to samples";
}

TEST(AudioDevice, OnlyOneAudioHoldsTheMixer) {
    SystemClock clock;
    MainQueue queue;
    SdlAudio first(clock, queue);
    // While first lives, a second audio does not fail but works as a silent one, so first must
    // stay in scope up to the checks.
    SdlAudio second(clock, queue);
    EXPECT_FALSE(first.silent());
    EXPECT_TRUE(second.silent());
}

// --- Silent audio, timed on a manual clock -------------------------------------

class SilentAudio : public testing::Test {
protected:
    void SetUp() override {
        clip = audio.decode(sweepBytes(), nullptr);
        ASSERT_TRUE(clip);
        d = clip->durationMs();
    }
    // Moves the clock and delivers what came due.
    void advance(double ms) {
        // The order matters: update() finds the plays that ended at the new time and drain() runs
        // their callbacks. Draining first would leave those ends waiting until the next call.
        clock.advance(ms);
        audio.update();
        queue.drain();
    }
    // Starts at 5000 and not at 0, so a position taken from the clock's absolute time would show
    // as wrong.
    ManualClock clock{5000};
    MainQueue queue;
    SdlAudio audio{clock, queue, SdlAudio::Mode::Silent};
    std::shared_ptr<const SoundData> clip;
    double d = 0;
};

TEST_F(SilentAudio, PositionAndEndFollowTheClock) {
    struct Case {
        const char* name;
        double startMs;
        int loops;
        double advanceMs;
        double positionMs;   // expected while still playing
        bool ended;
    };
    // The second pass case starts 100 ms before the end and advances 300, which leaves it 200 ms
    // into the next pass. One loop lasts 100 + d in all, and ten endless passes and 250 ms read as
    // 250. A play has ended when its position reaches d exactly; 1 ms earlier it still plays.
    const Case cases[] = {
        {"from 0", 0, 0, 500, 500, false},
        {"from inside", 1000, 0, 300, 1300, false},
        {"runs out", 1000, 0, d - 1000, 0, true},
        {"just before the end", 1000, 0, d - 1001, d - 1, false},
        {"second pass starts at 0", d - 100, 1, 300, 200, false},
        {"one loop, then the end", d - 100, 1, 100 + d, 0, true},
        {"endless", 0, -1, 10 * d + 250, 250, false},
        {"starts past the end", d + 5000, 0, 0, 0, true},
    };
    for (const auto& c : cases) {
        int ends = 0;
        ChannelHandle h = audio.play(clip, c.startMs, c.loops, 1, 0, [&] { ++ends; });
        ASSERT_TRUE(h.valid()) << c.name;
        advance(c.advanceMs);
        EXPECT_EQ(ends, c.ended ? 1 : 0) << c.name;
        EXPECT_EQ(audio.playing(h), !c.ended) << c.name;
        // An ended play's position reads 0 whatever the clock says, so it is compared only while
        // the play runs.
        if (!c.ended) {
            EXPECT_NEAR(audio.positionMs(h), c.positionMs, 1e-6) << c.name;
        }
        advance(0);
        EXPECT_LE(ends, 1) << c.name << ": the end is reported once";
        // Frees the channel for the next row; for a play that has ended the handle is stale and
        // nothing happens.
        audio.stop(h);
    }
}

TEST_F(SilentAudio, StopBeforeTheEndReportsNothing) {
    int ends = 0;
    ChannelHandle h = audio.play(clip, 0, 0, 1, 0, [&] { ++ends; });
    advance(100);
    audio.stop(h);
    // Goes past the moment at which the play would have ended had it not been stopped.
    advance(d);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(audio.positionMs(h), 0);
}

TEST_F(SilentAudio, EndCallbackCanPlayAgain) {
    ChannelHandle again;
    ChannelHandle first = audio.play(clip, d - 10, 0, 1, 0, [&] { again = audio.play(clip, 0, 0, 1, 0); });
    advance(10);
    // The callback has started another play by now, and the old handle must read as ended even if
    // that play took over its channel.
    EXPECT_FALSE(audio.playing(first));
    ASSERT_TRUE(audio.playing(again));
    // The new play starts at the time the clock already shows, so none of the 10 ms counts for it.
    EXPECT_NEAR(audio.positionMs(again), 0, 1e-6);
}

TEST_F(SilentAudio, VolumeAndPanAreKeptInRange) {
    // The same input goes in as volume and as pan, which have different ranges: volume is held to
    // 0 to 1 and pan to -1 to 1, so -3 becomes 0 and -1. NaN becomes 0 for both.
    struct Case {
        double in, volume, pan;
    } cases[] = {{0.25, 0.25, 0.25}, {2, 1, 1}, {-3, 0, -1}, {std::nan(""), 0, 0}};
    for (const auto& c : cases) {
        ChannelHandle h = audio.play(clip, 0, 0, c.in, c.in);
        EXPECT_DOUBLE_EQ(audio.volume(h), c.volume) << c.in;
        EXPECT_DOUBLE_EQ(audio.pan(h), c.pan) << c.in;
        // Setting 0.5 first makes a setter that ignores out-of-range input visible, since the
        // value would stay at 0.5 instead of moving to the limit.
        audio.setVolume(h, 0.5);
        audio.setVolume(h, c.in);
        audio.setPan(h, 0.5);
        audio.setPan(h, c.in);
        EXPECT_DOUBLE_EQ(audio.volume(h), c.volume) << c.in;
        EXPECT_DOUBLE_EQ(audio.pan(h), c.pan) << c.in;
        audio.stop(h);
    }
}

TEST_F(SilentAudio, NoChannelOnceAllArePlaying) {
    // Endless plays hold their channels for as long as the test needs them. The next play gets an
    // invalid handle; no running play is cut off to make room.
    for (int i = 0; i < SdlAudio::MAX_CHANNELS; ++i) ASSERT_TRUE(audio.play(clip, 0, -1, 1, 0).valid()) << i;
    EXPECT_FALSE(audio.play(clip, 0, 0, 1, 0).valid());
    EXPECT_FALSE(audio.play(nullptr, 0, 0, 1, 0).valid());
}

// --- The recording fake keeps the same handle rules ----------------------------

TEST(RecordingAudio, HandlesGoStaleAsOnTheDevice) {
    RecordingAudio audio;
    auto clip = audio.decode(std::vector<uint8_t>{1}, nullptr);
    int ends = 0;
    ChannelHandle a = audio.play(clip, 200, 0, 0.5, -0.5, [&] { ++ends; });
    ChannelHandle b = audio.play(clip, 0, 0, 1, 0, [&] { ++ends; });
    EXPECT_EQ(audio.positionMs(a), 200);
    audio.finish(a);
    // The first finish() made the handle stale, so the second must not report the end again.
    audio.finish(a);
    audio.stop(b);
    audio.finish(b);
    EXPECT_EQ(ends, 1) << "one natural end, nothing after stop";
    for (auto h : {a, b, ChannelHandle{}}) {
        audio.setVolume(h, 1);
        EXPECT_FALSE(audio.playing(h));
        EXPECT_EQ(audio.volume(h), 0);
    }
    // The record keeps both plays in the order they were started, also after they have ended.
    ASSERT_EQ(audio.plays().size(), 2u);
    EXPECT_DOUBLE_EQ(audio.plays()[0].volume, 0.5) << "a stale setVolume changes nothing";
    // Once this text is set, decode() fails and hands the text back, even for bytes it accepted
    // before.
    audio.decodeError = "broken";
    std::string error;
    EXPECT_EQ(audio.decode(std::vector<uint8_t>{1}, &error), nullptr);
    EXPECT_EQ(error, "broken");
}

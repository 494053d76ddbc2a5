// Every built-in clip decoded and played on the real audio (SDL's dummy
// driver in the tests, which keeps time like a device).
#include "sound/Sounds.h"

#include "loader/SoundLoader.h"
#include "platform/Clock.h"
#include "platform/MainQueue.h"
#include "platform/SdlAudio.h"
#include "platform/SoundData.h"
#include "platform/Stores.h"
#include "stores/Settings.h"
#include "sound/Channel.h"
#include "sound/LoopedSound.h"
#include "sound/SoundChannel.h"
#include "support/DrainUntil.h"
#include "support/TweenHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace quadrel {
namespace {

// The loaders play on the fixture's audio, which outlives the sound table: a failed
// assertion leaves neither the table nor the loaders pointing at a dead device.
class SoundsPlayback : public testing::Test {
protected:
    SoundsPlayback() {
        platform::Stores::useMemory();
        SoundLoader::SetAudio(&audio);
    }
    ~SoundsPlayback() override {
        Sounds::Reset();
        SoundLoader::SetAudio(nullptr);
    }

    TweenHarness tweens;
    platform::SystemClock clock;
    platform::MainQueue queue;
    platform::SdlAudio audio{clock, queue};
};

TEST_F(SoundsPlayback, EveryBuiltInClipDecodesAndPlays) {
    ASSERT_FALSE(audio.silent());

    Sounds::Init();
    ASSERT_TRUE(Sounds::Loaded());
    std::vector<std::shared_ptr<Channel>> channels;
    for (const auto& entry : Sounds::SoundList()) {
        SCOPED_TRACE(entry->loader().url());
        ASSERT_EQ(entry->freeSounds().size(), 1u);
        double ms = entry->freeSounds()[0]->durationMs();
        EXPECT_GT(ms, 50);
        if (entry == Sounds::MusicMain()) {
            EXPECT_GE(ms, 60000);
        }
        auto channel = entry->playOnce(0, 0.01);
        ASSERT_TRUE(channel);
        EXPECT_TRUE(channel->channel()->playing());
        channels.push_back(channel);
    }

    // A short knock ends by itself and its object comes back; the others are stopped.
    const auto& knock = Sounds::PadCollision();
    EXPECT_TRUE(knock->freeSounds().empty());
    EXPECT_TRUE(platform::drainUntil(queue, [&] { return knock->freeSounds().size() == 1; }));
    for (auto& channel : channels) channel->stop();
    for (const auto& entry : Sounds::SoundList()) EXPECT_EQ(entry->freeSounds().size(), 1u);

    // A loop runs on past the end of its clip until stopped: its position comes round to the
    // start again (goes back) and it still plays.
    auto looped = knock->playForever(0.01);
    ASSERT_TRUE(looped && looped->channel());
    EXPECT_TRUE(knock->freeSounds().empty());
    double last = 0;
    EXPECT_TRUE(platform::drainUntil(queue, [&] {
        const double now = looped->channel()->positionMs();
        const bool cameRound = now < last;
        last = now;
        return cameRound || !looped->channel()->playing();
    })) << "the loop never came round to its start";
    EXPECT_TRUE(looped->channel()->playing());
    looped->stop();
    EXPECT_FALSE(looped->channel()->playing());
    EXPECT_EQ(knock->freeSounds().size(), 1u);
}

} // namespace
} // namespace quadrel

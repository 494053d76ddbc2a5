// A won game on the real parts (view, screen, players and stages) counts its
// four-star chains in the star tally the mode's owner handed the mode.
#include <gtest/gtest.h>

#include "modes/StackSearchMode.h"
#include "platform/Stores.h"
#include "support/CountingStarTally.h"
#include "support/PlayedGame.h"
#include "support/SoakPlayer.h"
#include "view/Quadrel3DFrameLoop.h"
#include "view/Quadrel3DSetup.h"

namespace quadrel {
namespace {

TEST(ModeStars, AWonGamesFourStarChainsAreCountedInTheTallyTheModeWasHanded) {
    platform::Stores::useMemory();
    PlayedGame g;
    CountingStarTally stars;
    StackSearchMode mode;
    mode.countStarsIn(stars);
    g.view.setup().setDefaultSettings(true);  // one player with the default settings: the chains are counted
    ASSERT_TRUE(g.start("Fixture+Flat+ring-4-4-1-12", mode)) << g.errors();
    int misses = 0;
    ASSERT_EQ(SoakPlayer::playToTheEnd(g, SoakPlayer::Play::TapResting, misses), "") << g.errors();
    ASSERT_TRUE(g.view.frameLoop().finished());
    const int32_t chains = mode.actAchievement(0, "stars4");
    ASSERT_GT(chains, 0) << "the game this test needs: one with four-star chains";
    EXPECT_EQ(stars.fourStars, chains);
}

} // namespace
} // namespace quadrel

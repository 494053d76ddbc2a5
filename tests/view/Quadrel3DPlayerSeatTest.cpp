// A game player seen through the seat that the game view's placement and end
// of game use: its number, its stages, its conveyor group, swaps, its end and
// the receiver of its points are the player's own.
#include "view/Quadrel3DPlayerSeat.h"

#include "view/IConveyor.h"
#include "view/Quadrel3D.h"
#include "view/Player.h"
#include "figure/PadOwner.h"
#include "support/FakeGameMode.h"
#include "gfx/NullDevice.h"
#include "support/PadHarness.h"

#include <gtest/gtest.h>

namespace quadrel {
namespace {

TEST(Quadrel3DPlayerSeat, AnswersWithThePlayersOwnStagesGroupAndScore) {
    gfx::NullDevice device;
    PadHarness h{device};
    FakeGameMode mode;
    auto player = std::make_shared<Player>(mode, 0, h.game(), 1);
    Quadrel3DPlayerSeat seat(player);

    EXPECT_EQ(&seat.player(), static_cast<IPlayer*>(player.get()));
    EXPECT_EQ(seat.player().index(), 1u);
    EXPECT_EQ(seat.band(), mode.bandStage.get());
    EXPECT_EQ(seat.conveyor(), mode.conveyorStage.get());
    EXPECT_EQ(seat.floor(), mode.floorStage.get());
    EXPECT_EQ(seat.scoreReceiver(), std::static_pointer_cast<IScoreReceiver>(player));

    auto pad = std::make_shared<PadObject>(player.get());
    seat.addConveyorPad(pad);
    EXPECT_TRUE(player->groupConveyor().contains(pad.get()));
    auto other = std::make_shared<PadObject>(player.get());
    seat.replacePad(pad, other);
    EXPECT_TRUE(player->groupConveyor().contains(other.get())) << "the swap reaches the player's groups";
    EXPECT_FALSE(player->groupConveyor().contains(pad.get()));

    EXPECT_FALSE(seat.finished());
    seat.onFinished(true);
    EXPECT_TRUE(seat.finished());
    EXPECT_EQ(mode.bandStage->count("onFinished"), 1u) << "and the player's stages end";
}

} // namespace
} // namespace quadrel

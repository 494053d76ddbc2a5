// What every pad stage shares: the answers of an operation that does not act,
// the random choice of a pad, a screen point moved to a depth along the
// camera ray, pad replacement in parallel lists, "pad not found", and the
// pass-through stage that keeps nothing.
#include "stages/ConveyorBase.h"
#include "stages/EmptyConveyor.h"

#include "figure/ISpecial.h"
#include "view/Quadrel3D.h"
#include "figure/PadObj.h"
#include "figure/PadObject.h"
#include "physics/Energy.h"
#include "platform/Random.h"
#include "support/StageFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace quadrel {
namespace {

// These tests need a pad that carries some special; none of them reads the values returned here.
class Special : public ISpecial {
public:
    double actTime() const override { return 0; }
    double lifeTime() const override { return 12; }
    uint32_t color() const override { return 0xFF0000; }
};

class ConveyorBaseTest : public testing::Test, public StageFixture {
protected:
    // Deals n pads over the cells from index 1 on and wraps round, so cell 0 gets none and several
    // pads can share a cell: with 3 cells the indices run 1, 2, 1, 2. The figure needs at least
    // two cells, as with one the modulo would divide by zero.
    PadList pads(const std::shared_ptr<PaddedObject>& figure, size_t n) {
        PadList list;
        for (size_t i = 0; i < n; ++i) list.push_back(pad(figure, 1 + i % (figure->cells().size() - 1)));
        return list;
    }
};

TEST_F(ConveyorBaseTest, ARandomChoiceNeverTakesTheLastOfAHundredOrMore) {
    auto figure = boxRow(3);
    const PadList many = pads(figure, 150);
    platform::Random rng(7);
    std::set<size_t> chosen;
    // IndexOf turns the chosen pad back into its position. With 150 pads the largest product stays
    // below 0.99 * 150 = 148.5, so 148 is the highest index and 149 cannot come.
    for (int k = 0; k < 20000; ++k) chosen.insert(*ConveyorBase::IndexOf(many, ConveyorBase::ChooseRandom(many, false, rng)));
    EXPECT_EQ(chosen.count(149), 0u);
    EXPECT_EQ(*chosen.rbegin(), 148u);

    const PadList fewer(many.begin(), many.begin() + 99);
    chosen.clear();
    // Here 0.99 * 99 = 98.01, so index 98 needs a draw above 98 / 98.01, about one in 9800. The
    // 20000 draws bring it roughly twice, which means another seed or a smaller loop could miss it
    // and fail the size check.
    for (int k = 0; k < 20000; ++k) chosen.insert(*ConveyorBase::IndexOf(fewer, ConveyorBase::ChooseRandom(fewer, false, rng)));
    EXPECT_EQ(chosen.size(), 99u) << "among 99 every pad can come";
}

TEST_F(ConveyorBaseTest, ARandomChoiceSkipsPadsWithASpecialWhenAskedAndIsNoneWithoutCandidates) {
    auto figure = boxRow(3);
    PadList two = pads(figure, 2);
    two[0]->setSpecial(std::make_shared<Special>());
    platform::Random rng(1);
    // With the filter on, two[0] is out of the running and every draw must land on the one pad
    // left.
    for (int k = 0; k < 50; ++k) EXPECT_EQ(ConveyorBase::ChooseRandom(two, true, rng), two[1]);
    two[1]->setSpecial(std::make_shared<Special>());
    EXPECT_EQ(ConveyorBase::ChooseRandom(two, true, rng), nullptr);
    EXPECT_EQ(ConveyorBase::ChooseRandom({}, false, rng), nullptr);
}

TEST_F(ConveyorBaseTest, ARandomChoiceIsTheIntegerPartOfRTimesNinetyNineHundredthsOfN) {
    auto figure = boxRow(3);
    const PadList ten = pads(figure, 10);
    // Two generators with the same seed run in step only while ChooseRandom takes exactly one
    // number per call; a second draw inside it would shift a against b. A draw of 0.5 gives 4.95
    // and so index 4.
    platform::Random a(99), b(99);
    for (int k = 0; k < 100; ++k) {
        const auto expected = static_cast<size_t>(b.next() * 0.99 * 10);
        EXPECT_EQ(ConveyorBase::ChooseRandom(ten, false, a), ten[expected]);
    }
}

TEST_F(ConveyorBaseTest, AScreenPointMovesAlongTheCameraRayToTheDepth) {
    const glm::dvec3 camera(0, 350, 0);
    // From the camera to the point z grows by 100, so reaching 5000 stretches the ray 50 times: x
    // = 10 * 50 and y = 350 - 10 * 50.
    const glm::dvec3 p = ConveyorBase::AtDepth(camera, {10, 340, 100}, 5000);
    EXPECT_DOUBLE_EQ(p.z, 5000);
    EXPECT_DOUBLE_EQ(p.x, 500);
    EXPECT_DOUBLE_EQ(p.y, 350 - 500);
    // A ray along the depth plane has no point at another depth: the point stays.
    EXPECT_EQ(ConveyorBase::AtDepth(camera, {10, 20, 0}, 5000), glm::dvec3(10, 20, 0));

    // Through the host: the view's centre pixel lies on the camera's line of sight.
    ConveyorBase stage(host);
    const glm::dvec3 centre = stage.screenPointAt(0, 0, {true, true, true, true}, 4500);
    const glm::dvec3 sight = ConveyorBase::AtDepth(host->cameraPosition(), {0, -140, 5000}, 4500);
    EXPECT_NEAR(centre.x, sight.x, 1e-2);
    EXPECT_NEAR(centre.y, sight.y, 1e-2);
    EXPECT_DOUBLE_EQ(centre.z, 4500);
}

TEST_F(ConveyorBaseTest, ReplacingAPadKeepsItsIndexAndMissesSilently) {
    auto figure = boxRow(4);
    PadList list = pads(figure, 3);
    const auto old = list[1];
    const auto other = pad(figure, 3);
    // The replacement goes into the slot of the old pad. Lists that run parallel to this one stay
    // matched by index only because of that.
    EXPECT_TRUE(ConveyorBase::ReplaceIn(list, old, other));
    EXPECT_EQ(list[1], other);
    EXPECT_FALSE(ConveyorBase::IndexOf(list, old));
    EXPECT_FALSE(ConveyorBase::ReplaceIn(list, old, other)) << "a pad not held changes nothing";
    EXPECT_EQ(list.size(), 3u);
}

TEST_F(ConveyorBaseTest, PadNotFoundGoesToTheErrorLogOnce) {
    ConveyorBase stage(host);
    stage.padNotFound();
    EXPECT_EQ(host->log, (std::vector<std::string>{"pad not found"}));
}

TEST_F(ConveyorBaseTest, OperationsThatDoNotActAnswerNoneFalseOrAZeroVector) {
    auto figure = boxRow(2);
    ConveyorBase stage(host);
    const auto p = pad(figure, 1);
    EXPECT_EQ(stage.choosePad(true, false), nullptr);
    EXPECT_EQ(stage.dropNextPad(), nullptr);
    EXPECT_FALSE(stage.contains(p));
    EXPECT_FALSE(stage.canAlign());
    EXPECT_FALSE(stage.canSort());
    EXPECT_EQ(stage.getRandomPosition(), glm::dvec4(0.0));
    EXPECT_TRUE(stage.getAllPads().empty());
    EXPECT_TRUE(stage.tick(33, 1000, false).empty());
    // addClipPlanes takes both rectangles by reference; the base leaves them as they are, while a
    // floor row shortens the second.
    Rectangle clip{0, 0, 800, 600}, center{100, 100, 600, 400};
    stage.addClipPlanes(clip, center);
    EXPECT_EQ(clip.width, 800);
    EXPECT_EQ(center.x, 100);
}

TEST_F(ConveyorBaseTest, ThePassThroughStageHandsBackTheVeryListVisibleAndPushed) {
    auto figure = boxRow(4);
    PadList list = pads(figure, 3);
    // Hidden first, so that the visibility check below proves addPads shows the pads.
    for (const auto& p : list) p->setVisible(false);
    EmptyConveyor stage;
    const PadList back = stage.addPads(list, 12, {});
    EXPECT_EQ(back, list);
    for (const auto& p : back) {
        EXPECT_TRUE(p->visible());
        EXPECT_NE(p->energy().velocity(), glm::dvec3(0.0)) << "a random push waits for the physics world";
    }
    EXPECT_TRUE(stage.addPads({}, 0, {}).empty());
    for (const auto& p : list) EXPECT_FALSE(stage.contains(p));
    EXPECT_TRUE(stage.getAllPads().empty());
    EXPECT_TRUE(stage.tick(33, 1000, false).empty());
}

TEST_F(ConveyorBaseTest, ThePassThroughStageIsTheSameAtEveryLevel) {
    auto figure = boxRow(3);
    for (uint32_t level : {0u, 4u}) {
        EmptyConveyor stage;
        stage.setDifficultyLevel(level);
        stage.init();
        // The list is handed back at either level and nothing is kept, so even a long tick has no
        // pad to pass on.
        const PadList list = pads(figure, 2);
        EXPECT_EQ(stage.addPads(list, 0, {}), list) << level;
        EXPECT_TRUE(stage.tick(1000, 5000, false).empty());
    }
}

} // namespace
} // namespace quadrel

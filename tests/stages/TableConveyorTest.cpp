// The drag table: the first hand-over lays the table out with each pad's
// place kept with its cell, a later hand-over sends the pads home in 1.5 s
// with a slow start and end, and grabbing a pad ends its flight.
#include "stages/TableConveyor.h"

#include <gtest/gtest.h>

#include "view/IGameView.h"
#include "view/Quadrel3D.h"
#include "figure/PadObj.h"
#include "figure/PadObject.h"
#include "figure/PaddedObject.h"
#include "support/StageFixture.h"

#include <glm/geometric.hpp>

namespace quadrel {
namespace {

class TableTest : public testing::Test {
protected:
    void load(uint32_t n) {
        figure = fx.boxRow(n);
        ASSERT_TRUE(figure);
        for (size_t i = 1; i < n; ++i) pads.push_back(fx.pad(figure, i));
        table->addPads(pads, 0, std::monostate{});
    }
    void tick(int ms) {
        now += ms;
        table->tick(ms, now, false);
    }

    StageFixture fx;
    std::unique_ptr<TableConveyor> table = std::make_unique<TableConveyor>(
        fx.host, glm::dvec4(Quadrel3D::DROP_POSITION, 1), glm::dvec4(0, 0, IGameView::DIST, 1));
    std::shared_ptr<PaddedObject> figure;
    PadList pads;
    double now = 1000;
};

TEST_F(TableTest, TheFirstHandOverLaysTheTableOutAndKeepsEachPlace) {
    load(6);
    for (const auto& p : pads) {
        ASSERT_TRUE(p->padObj()->tablePos);
        EXPECT_LT(glm::distance(*p->padObj()->tablePos, p->position()), 1e-6);
        EXPECT_GE(p->collisions(), 1) << "marked as landed";
    }
    EXPECT_TRUE(table->flights().empty());
}

TEST_F(TableTest, AReleasedPadFliesHomeInOneAndAHalfSecondsEasedAtBothEnds) {
    load(6);
    const auto pad = pads[2];
    const glm::dvec3 home = *pad->padObj()->tablePos;
    table->pickPad(pad);
    const glm::dvec3 start = home + glm::dvec3(300, 200, -100);
    pad->setPosition(start);
    table->addPads({pad}, 0, std::monostate{});
    ASSERT_EQ(table->flights().size(), 1u);
    const double whole = glm::distance(start, home);
    tick(150);  // a tenth of the flight: u = 0.2, eased 0.004
    EXPECT_NEAR(glm::distance(pad->position(), start) / whole, 0.004, 1e-6);
    tick(600);  // half way
    EXPECT_NEAR(glm::distance(pad->position(), start) / whole, 0.5, 1e-6);
    tick(740);
    EXPECT_FALSE(table->flights().empty()) << "10 ms before the end";
    tick(10);
    EXPECT_LT(glm::distance(pad->position(), home), 1e-6);
    EXPECT_TRUE(table->flights().empty());
}

TEST_F(TableTest, GrabbingAPadInFlightEndsTheFlight) {
    load(4);
    const auto pad = pads[0];
    table->pickPad(pad);
    pad->setPosition(pad->position() + glm::dvec3(100, 0, 0));
    table->addPads({pad}, 0, std::monostate{});
    tick(100);
    table->pickPad(pad);
    EXPECT_TRUE(table->flights().empty());
    EXPECT_FALSE(table->contains(pad));
    table->pickPad(pad);
    EXPECT_EQ(fx.host->log, std::vector<std::string>{"pad not found"});
}

} // namespace
} // namespace quadrel

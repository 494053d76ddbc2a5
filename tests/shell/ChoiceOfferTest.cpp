/*
 * Checks the rules that turn a list of mode ids or a level bit mask into what the choice screens
 * offer, without opening a screen. offerModes answers with indices into ChoiceOffer::Modes(), and
 * the tests pass such index lists on to the pass-through, default and folder-name functions.
 * Folder names are built most specific first, the order in which the lookup test hands its own
 * names to SpecialFolderLookup. The logging test registers its collector only around single calls
 * to the shared TraceSink.
 */
#include "core/TraceSink.h"
#include "shell/ChoiceOffer.h"
#include "shell/SpecialFolderLookup.h"
#include "support/FakeCatalogue.h"

#include <gtest/gtest.h>

namespace quadrel {
namespace {

std::vector<std::string> idsOf(const std::vector<size_t>& offered) {
    std::vector<std::string> ids;
    for (const size_t i : offered) ids.push_back(ChoiceOffer::Modes()[i].id);
    return ids;
}

std::vector<std::string> allIds() {
    std::vector<std::string> ids;
    for (const auto& m : ChoiceOffer::Modes()) ids.push_back(m.id);
    return ids;
}

TEST(ChoiceOfferTest, ModesFollowTheTableAndTwoPlayerModesNeedTouch) {
    // Table places 9, 7 and 1, the reverse of the table order, so the expected order cannot come
    // from the input.
    const std::vector<std::string> given = {"flytocenter", "dualsearch", "stack"};
    EXPECT_EQ(idsOf(ChoiceOffer::offerModes(given, false)), (std::vector<std::string>{"stack", "flytocenter"}));
    EXPECT_EQ(idsOf(ChoiceOffer::offerModes(given, true)),
              (std::vector<std::string>{"stack", "dualsearch", "flytocenter"}));
    EXPECT_TRUE(ChoiceOffer::offerModes({"nosuchmode"}, true).empty());
}

TEST(ChoiceOfferTest, MoreThanEightModesShowEightAndLog) {
    std::vector<std::string> log;
    TraceSink::Register([&](const std::string& m) { log.push_back(m); });
    const auto offered = ChoiceOffer::offerModes(allIds(), true);
    // The collector holds log by reference, so it goes before the first ASSERT that could leave
    // the test.
    TraceSink::Unregister();
    ASSERT_EQ(offered.size(), ChoiceOffer::MODE_BUTTONS);
    // "dualsearch" has table index 7, the eighth place: the cut drops indices 8 and 9.
    EXPECT_EQ(idsOf(offered).back(), "dualsearch");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("10 modes"), std::string::npos) << log[0];

    log.clear();
    TraceSink::Register([&](const std::string& m) { log.push_back(m); });
    EXPECT_EQ(ChoiceOffer::offerModes(allIds(), false).size(), 8u) << "eight one-player modes fit";
    TraceSink::Unregister();
    EXPECT_TRUE(log.empty());
}

TEST(ChoiceOfferTest, PassThroughTakesTheFirstOneOfferedMode) {
    // The result is the table index, 6, not the position 0 in the offer.
    EXPECT_EQ(ChoiceOffer::passThroughMode(ChoiceOffer::offerModes({"tablesearch"}, false), false), 6);
    EXPECT_EQ(ChoiceOffer::passThroughMode(ChoiceOffer::offerModes({"dualrelaxed"}, true), true), 8);
    EXPECT_EQ(ChoiceOffer::passThroughMode({}, true), -1);
}

TEST(ChoiceOfferTest, SpecialFolderNames) {
    EXPECT_EQ(ChoiceOffer::modesFolderNames(ChoiceOffer::offerModes({"stacksearch", "conveyor"}, false)),
              (std::vector<std::string>{"modes.ini-conveyor-stacksearch", "modes.ini"}));
    // Bits 0, 2 and 4 name the levels. A name with the levels but no mode ranks before one with
    // the mode alone.
    EXPECT_EQ(ChoiceOffer::levelsFolderNames(0b10101, "stack"),
              (std::vector<std::string>{"levels.ini-verysimple-normal-veryhard@stack",
                                        "levels.ini-verysimple-normal-veryhard", "levels.ini@stack",
                                        "levels.ini"}));
    EXPECT_EQ(ChoiceOffer::levelsFolderNames(0, "stack")[1], "levels.ini-normal") << "no level: the names of normal";
}

TEST(ChoiceOfferTest, SinglePlayerDefaultsKeepTheDefaultOnePlayerModeAndEveryTwoPlayerMode) {
    const auto offered = ChoiceOffer::offerModes({"gameover", "gameoverone", "dualsearch", "dualrelaxed"}, true);
    // The offer is {2, 3, 7, 8}; only index 2 goes, a one-player mode that is not the default.
    EXPECT_EQ(ChoiceOffer::keepSinglePlayerDefault(offered, "gameoverone"), (std::vector<size_t>{3, 7, 8}));
    EXPECT_EQ(ChoiceOffer::keepSinglePlayerDefault(offered, "stack"), (std::vector<size_t>{7, 8}))
        << "a default that is not offered leaves no one-player mode";
}

TEST(ChoiceOfferTest, LevelCountAndHighestUseOnlyTheFiveLevelBits) {
    EXPECT_EQ(ChoiceOffer::levelCount(0), 0);
    EXPECT_EQ(ChoiceOffer::highestLevel(0), 0);
    // The high bits are masked off, leaving bits 2 and 3: two levels, the highest with index 3.
    EXPECT_EQ(ChoiceOffer::levelCount(0b01100 | 0xFFFFFF00u), 2);
    EXPECT_EQ(ChoiceOffer::highestLevel(0b01100 | 0xFFFFFF00u), 3);
    EXPECT_EQ(ChoiceOffer::Levels()[4].id, std::string("veryhard"));
}

TEST(SpecialFolderLookupTest, NearerFolderWinsAndWithinOneTheMoreSpecificName) {
    auto top = std::make_shared<CatalogueFolder>("top");
    auto topSpecific = top->addFolder("modes.ini-a");
    auto mid = top->addFolder("mid");
    auto midGeneral = mid->addFolder("modes.ini");
    auto leaf = mid->addFolder("leaf");
    leaf->addObject("leaf+x");
    const std::vector<std::string> names = {"modes.ini-a", "modes.ini"};

    // leaf holds neither name, and mid matches "modes.ini" before top is reached.
    auto found = SpecialFolderLookup::find(leaf.get(), names);
    EXPECT_EQ(found.folder, midGeneral) << "a nearer folder wins over a more specific name farther up";
    EXPECT_EQ(found.holder, mid.get());

    auto midSpecific = mid->addFolder("modes.ini-a");
    EXPECT_EQ(SpecialFolderLookup::find(leaf.get(), names).folder, midSpecific);
    EXPECT_EQ(SpecialFolderLookup::find(top.get(), names).folder, topSpecific);
    EXPECT_EQ(SpecialFolderLookup::find(leaf.get(), {"levels.ini"}).folder, nullptr);
}

} // namespace
} // namespace quadrel

/*
 * Runs StartOffer over a table of cases and checks which levels, modes and default mode it offers
 * for one catalogue object. Each case sets the object's condition, its defaults and its stored
 * result before it builds the offer, because the constructor takes both the object and the
 * results. The object's defaults narrow the offer when it has a condition and no result yet.
 */
#include "stores/Results.h"
#include "platform/MemoryStore.h"
#include "shell/StartOffer.h"
#include "support/FakeCatalogue.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>

namespace quadrel {
namespace {

class OfferObject : public CatalogueObject {
public:
    OfferObject() : CatalogueObject("top+obj") {}
    uint32_t gameAvailableDiffLevels() const override { return 0b00111; }
    std::vector<std::string> gameAvailableModes() const override { return {"stack", "conveyor"}; }
    int32_t gameDefaultDiffLevel() const override { return defLevel; }
    std::string gameDefaultMode() const override { return defMode; }
    int32_t defLevel = 1;
    std::string defMode = "conveyor";
};

struct OfferCase {
    const char* name;
    bool conditioned, finished;
    int32_t defLevel;
    const char* defMode;
    uint32_t levels;
    size_t modes;
};

class StartOfferTest : public ::testing::TestWithParam<OfferCase> {};

TEST_P(StartOfferTest, DefaultsOnlyForAnUnfinishedObjectWithConditions) {
    const auto& c = GetParam();
    Results results(std::make_shared<platform::MemoryStore>("quadrel/results"));
    OfferObject obj;
    if (c.conditioned) obj.enabled = std::make_shared<FakeCondition>(true);
    // An experience of 0 is enough to count as finished. The key has to equal the string
    // OfferObject passes to its base.
    if (c.finished) results.setExperience("top+obj", 0);
    obj.defLevel = c.defLevel;
    obj.defMode = c.defMode;
    const StartOffer offer(obj, results);
    EXPECT_EQ(offer.levels(), c.levels);
    EXPECT_EQ(offer.modes().size(), c.modes);
    EXPECT_EQ(offer.defaultMode(), std::string(*c.defMode ? c.defMode : "stack"));
}

// Default level 1 becomes the mask 1 << 1 = 0b010. Level 40 has no bit in a 32-bit mask, so all
// three levels stay on offer while the mode is still narrowed to one.
INSTANTIATE_TEST_SUITE_P(Offers, StartOfferTest,
                         ::testing::Values(OfferCase{"NoConditions", false, false, 1, "conveyor", 0b111, 2},
                                           OfferCase{"ConditionedUnfinished", true, false, 1, "conveyor", 0b010, 1},
                                           OfferCase{"ConditionedFinished", true, true, 1, "conveyor", 0b111, 2},
                                           OfferCase{"NoDefaults", true, false, -1, "", 0b111, 2},
                                           OfferCase{"HugeDefaultLevel", true, false, 40, "conveyor", 0b111, 1}),
                         platform::TestNames());

} // namespace
} // namespace quadrel
